/*
 * Shifts a whole subtree of rectangles by one drag, walking it with an explicit stack from the
 * content down, after a barred axis has been set to zero.
 */
#include "engine/scroll_rect.h"

#include <vector>

#include "engine/game_object.h"

namespace furrow {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical);
}

bool ScrollRect::ScrollBy(float dx, float dy) {
  if (!isActiveAndEnabled() || !content) return false;
  float mx = horizontal ? dx : 0, my = vertical ? dy : 0;
  if (mx == 0 && my == 0) return false;
  std::vector<Transform*> stack{content.Get()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // An object without a rectangle is passed over, yet its children are still visited.
    if (auto& r = t->gameObject().rect) {
      r->x += mx;
      r->y += my;
    }
    for (Transform* child : t->children()) stack.push_back(child);
  }
  return true;
}

}  // namespace furrow
