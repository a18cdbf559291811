#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/frontend/ad_screen.h"
#include "app/frontend/screen_anchors.h"

namespace furrow {

class SimulatedAdNetwork;
class World;

// A screen shape the menus are laid out for.
struct LaidOutShape {
  const char* name;  // "16:9"
  AdScreen screen;
};

// 16:9, 19.5:9 and 4:3.
const std::vector<LaidOutShape>& LaidOutShapes();

// Sets how far the banners showing now on `screen` reach in from the top and bottom of `shape`
// (a finger's margin included), so the interface anchors clear of them.
void AddBannerReach(ScreenShape& shape, const AdScreen& screen, const SimulatedAdNetwork& ads);

// Whether a finger can reach every control without touching an ad: at each laid-out shape, the
// interface anchored to its edges (ScreenAnchors), no button, slider or pedal a tap reaches now,
// nor text drawn now, may come within kMarginDp of a banner showing now. What lies behind a popup
// does not count, nor does anything while a full-screen ad covers the game.
class BannerClearance {
 public:
  static constexpr float kMarginDp = 8;

  // Each fault now, naming the screen (the scene), the element (its path), the banner and the
  // shape.
  static std::vector<std::string> Check(World& world, const SimulatedAdNetwork& ads);

  // Checks now and keeps each fault not seen before, in the order first seen.
  void Look(World& world, const SimulatedAdNetwork& ads);
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<std::string> faults_;
  std::set<std::string> seen_;
};

}  // namespace furrow
