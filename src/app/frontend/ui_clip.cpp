/*
 * Works out where a UI object may show by climbing its ancestors and intersecting the rectangles
 * of those that clip. The painter and the hit test both use the result, so what is cut away on
 * screen cannot be hit either.
 */
#include "app/frontend/ui_clip.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace furrow {

namespace {

bool Clips(const GameObject& object) {
  if (!object.rect) return false;
  if (const Image* image = object.GetComponent<Image>(); image && image->sprite == "mask")
    return true;
  return object.GetComponent<ScrollRect>() != nullptr;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a size of 0, not a negative one, so UiRectContains finds no
  // point inside.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::optional<UiRect> UiClipOf(const GameObject& object) {
  std::optional<UiRect> clip;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& above = t->gameObject();
    if (!Clips(above)) continue;
    clip = clip ? Intersect(*clip, *above.rect) : *above.rect;
  }
  return clip;
}

bool UiRectContains(const UiRect& r, float x, float y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

}  // namespace furrow
