#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace furrow {

// A scrolling list: a drag moves the rectangles of `content` and everything below it along
// the allowed axes, but only while the component is enabled and active (a disabled list
// leaves only what is in view reachable).
class ScrollRect : public Behaviour {
 public:
  static void Describe(TypeBuilder<ScrollRect>& type);

  Ref<Transform> content;
  bool horizontal = false;
  bool vertical = true;

  // A drag by (dx, dy) screen pixels; returns whether the content moved.
  bool ScrollBy(float dx, float dy);
};

}  // namespace furrow
