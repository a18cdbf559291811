#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/ui_quad.h"
#include "app/frontend/ui_text.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace furrow {

class Button;
class NumberTicker;
class SimulatedAdNetwork;
class World;

// What the window adds to the UI model's own state.
struct UiPaintExtras {
  NumberTicker* ticker = nullptr;   // counts the counters up
  std::string notice;               // a line to say, drawn at the bottom centre
  const Button* focused = nullptr;  // drawn with a ring round it
  float wheelDegrees = 0;           // the on-screen steering wheel's turn
  float textScale = 1;              // the player's text size; a label still shrinks to fit
};

// Turns the UI model into quads, back to front: images in their colour (filled in part for a
// fill amount below 1) or as their icon, the selection marker as a frame with a tick, the
// steering wheel and the pedal as drawn shapes, buttons brighter under the pointer and greyed
// when they cannot be clicked, sliders as a track and its filled part, text from the glyph
// atlas, each cut to its clip (a list's view, a mask), then the ad network's banners and its
// full-screen ad on top. No GL here, so it can be tested.
class UiPainter {
 public:
  struct Pointer {
    float x = -1, y = -1;  // canvas units; outside the canvas when the mouse is away
    bool down = false;
  };

  static constexpr Color kSliderTrack{0.216f, 0.278f, 0.31f, 1};  // #37474f
  static constexpr Color kSliderFill{1.0f, 0.792f, 0.157f, 1};    // #ffca28

  static std::vector<UiQuad> Paint(World& world, const Pointer& pointer,
                                   const SimulatedAdNetwork* ads, const UiPaintExtras& extras = {});
  // Text in `rect`, wrapped at spaces, shrunk when it does not fit.
  static void PaintText(std::string_view text, const UiRect& rect, float fontSize, Color color,
                        std::vector<UiQuad>& out, TextAlign align = TextAlign::Center);
  // Where the full-screen ad's close button sits.
  static UiRect AdCloseRect();
};

}  // namespace furrow
