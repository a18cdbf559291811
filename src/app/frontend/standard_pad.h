#pragma once

#include <array>

#include "app/frontend/input_router.h"

namespace furrow {

// A gamepad as a browser's Gamepad API reports it in the standard layout (buttons 0 A, 1 B,
// 2 X, 3 Y, 4 and 5 the shoulders, 6 and 7 the left and right triggers, 8 Back, 9 Start, 10 and
// 11 the sticks pressed, 12-15 the d-pad; axis 0 the left stick across), read once a frame and
// handed to the input router as the changes a desktop's pad sends, so the page's pad drives and
// works the menus as the window's does.
class StandardPad {
 public:
  static constexpr int kButtons = 17;
  struct State {
    std::array<float, kButtons> buttons{};  // 0 .. 1; a plain button is 0 or 1
    float leftX = 0;                        // -1 .. 1
  };

  // Tells the router what changed since the last read; a pad gone is read as one let go.
  void Read(const State& now, InputRouter& router);

 private:
  State last_;
};

}  // namespace furrow
