#pragma once

#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace furrow {

class World;

// A screen the interface is laid out on, in pixels, and the strips at its edges that the
// notch or rounded corners take (the safe-area insets), also in pixels; and how far banners
// reach in from its top and bottom edges, in canvas units.
struct ScreenShape {
  int width = 1920, height = 1080;
  float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
  float bannerTop = 0, bannerBottom = 0;
};

// The interface is laid out on a 16:9 canvas (CanvasFit centres it on the screen). On a screen
// of another shape, each element laid out near an edge keeps its distance from that edge of the
// screen, inside the safe area; one laid out about the middle stays in the middle; one laid
// across the whole canvas widens to the screen's edges (so a popup's backdrop keeps every tap)
// while its children anchor in turn. Each axis is decided on its own, by the element's middle
// against the canvas's thirds (an element inside a sibling, as a dialog's title inside its box,
// goes by that sibling), and a decided element moves with everything under it. The rects
// themselves are moved (the shift applied is kept on each object), so drawing, hit tests and
// every check see the same layout. An element moves towards a screen's edge no nearer than a
// banner there reaches (banners do not push the canvas's own layout inwards).
class ScreenAnchors {
 public:
  // Moves the active interface of `world` to its place on `shape`.
  static void Apply(World& world, const ScreenShape& shape);

  using Shifts = std::vector<std::pair<GameObject*, GameObject::ScreenShift>>;
  // The shifts applied now to the active interface, to put back with Restore.
  static Shifts Current(World& world);
  static void Restore(const Shifts& shifts);
};

}  // namespace furrow
