#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace furrow {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Method("ScrollPage", &ScrollRect::ScrollPage);
}

namespace {

// How far content [start, start + size) may move within a view [viewStart, viewStart + view):
// a move of `want` clamped so that the content still covers the view (or, when shorter, stays
// at its start).
float Clamp(float want, float start, float size, float viewStart, float view) {
  float most = viewStart - start;                                   // content start to view start
  float least = std::min(most, viewStart + view - (start + size));  // content end to view end
  return std::clamp(want, least, most);
}

}  // namespace

bool ScrollRect::ScrollBy(float dx, float dy) {
  if (!isActiveAndEnabled() || !content) return false;
  float mx = horizontal ? dx : 0, my = vertical ? dy : 0;
  const auto& view = gameObject().rect;
  const auto& list = content->gameObject().rect;
  if (view && list) {
    mx = Clamp(mx, list->x, list->width, view->x, view->width);
    my = Clamp(my, list->y, list->height, view->y, view->height);
  }
  if (mx == 0 && my == 0) return false;
  std::vector<Transform*> stack{content.Get()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (auto& r = t->gameObject().rect) {
      r->x += mx;
      r->y += my;
    }
    for (Transform* child : t->children()) stack.push_back(child);
  }
  return true;
}

void ScrollRect::ScrollPage(int direction) {
  const auto& view = gameObject().rect;
  if (!view || direction == 0) return;
  const float sign = direction > 0 ? -1.0f : 1.0f;  // content moves the other way
  ScrollBy(sign * view->width * 0.75f, sign * view->height * 0.75f);
}

}  // namespace furrow
