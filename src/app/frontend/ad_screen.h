#pragma once

#include "engine/core/game_object.h"
#include "platform/ads/ad_types.h"

namespace furrow {

// The phone screen the ad network lays its banners out on, in dp, and where a banner lands on
// the UI canvas, which is letterboxed into the same screen. The menus are laid out for screens
// `kHeight` dp tall, as wide as their shape makes them.
struct AdScreen {
  static constexpr int kHeight = 540;
  int width = 960;
  int height = kHeight;

  // The screen of a window's shape.
  static AdScreen OfWindow(int windowWidth, int windowHeight);
  // A rectangle in dp to canvas units; it may reach past the canvas into the bars beside it.
  UiRect ToCanvas(const AdRect& dp) const;
  float CanvasUnitsPerDp() const;
};

}  // namespace furrow
