#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace furrow {

class World;

// The button the keyboard and the gamepad work. Only buttons a click could reach now take the
// focus (clickable, and topmost at their middle, so not under a panel), and the items of a
// scrolling list that lie outside its view: focus on one scrolls the list to it. Arrows and
// the d-pad move it to the nearest such button that way, Tab to the next in reading order;
// Enter (or A) presses it; Escape (or B) presses the screen's button marked `cancel`. The focus
// stays on its button while that can be reached; a button marked `defaultFocus` takes it when
// it becomes reachable while the focused one cannot be (its panel opened over it), or when
// nothing is focused.
class UiFocus {
 public:
  enum class Direction { Left, Right, Up, Down };

  // Once a frame: drops a focus no click could reach and hands it to a newly reachable
  // default button.
  void Update(World& world);
  Button* focused() const { return focused_.Get(); }
  // A panel waits for a choice (a default button is reachable): keys work it, not the vehicle.
  bool PanelOpen() const { return !defaults_.empty(); }

  void Move(World& world, Direction direction);
  void Next(World& world, bool backwards);
  // False when nothing focused could be clicked.
  bool Press();
  // False when the screen has no reachable `cancel` button.
  bool Cancel(World& world);

  // In reading order: top to bottom, then left to right.
  static std::vector<Button*> Reachable(World& world);

 private:
  Ref<Button> focused_{"UiFocus.focused"};
  void Focus(Button* button);

  std::vector<Ref<Button>> defaults_;  // reachable default buttons seen at the last update
};

}  // namespace furrow
