#pragma once

#include <vector>

namespace furrow {

class Button;
class GameObject;
class ScrollRect;
class World;

// Which UI object a pointer at a canvas point reaches. Walking from the top of the drawing
// order, the first object under the point (and inside its clip, UiClipOf) that catches pointers
// decides: a Button, a visible Image that catches them, a Slider or an on-screen pedal. Text does
// not catch, so a button's label passes the click to its button; a panel catches, so a click on a
// modal panel does not reach the buttons under it.
class UiHitTest {
 public:
  // The catching object under (x, y), or null.
  static GameObject* TargetAt(World& world, float x, float y);
  // The button a click at (x, y) presses: the target's own button or its nearest ancestor's,
  // when clickable; otherwise null.
  static Button* ButtonAt(World& world, float x, float y);
  // The same over a drawing order already collected (UiOrder::Collect), for many points.
  static GameObject* TargetAt(const std::vector<GameObject*>& order, float x, float y);
  static Button* ButtonAt(const std::vector<GameObject*>& order, float x, float y);
  // The enabled scrolling list a drag or the wheel at (x, y) moves: the target's or its
  // nearest ancestor's; otherwise null.
  static ScrollRect* ScrollAt(World& world, float x, float y);
};

}  // namespace furrow
