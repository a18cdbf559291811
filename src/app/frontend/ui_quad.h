#pragma once

#include "engine/core/math.h"

namespace furrow {

// One rectangle of the UI in canvas units (1920 x 1080, origin top left): filled in its colour,
// or, for a glyph, the part of the glyph atlas between (u0, v0) and (u1, v1) drawn as a
// distance field in its colour. Turned by `angle` radians (clockwise on screen) about the pivot.
struct UiQuad {
  float x = 0, y = 0, width = 0, height = 0;
  Color color;
  bool glyph = false;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float angle = 0, pivotX = 0, pivotY = 0;
};

}  // namespace furrow
