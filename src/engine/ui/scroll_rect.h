#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A scrolling list: a drag moves the rectangles of `content` and everything below it along
// the allowed axes, but only while the component is enabled and active (a disabled list
// leaves only what is in view reachable). When the list's object has a rectangle (its view),
// the content stops at its ends: it never leaves a gap inside the view.
class ScrollRect : public Behaviour {
 public:
  static void Describe(TypeBuilder<ScrollRect>& type);

  Ref<Transform> content;
  bool horizontal = false;
  bool vertical = true;

  // A drag by (dx, dy) screen pixels; returns whether the content moved.
  bool ScrollBy(float dx, float dy);
  // A page along the allowed axis, for arrow buttons: 1 shows what lies right of (or below)
  // the view, -1 what lies left of (or above) it.
  void ScrollPage(int direction);
};

}  // namespace furrow
