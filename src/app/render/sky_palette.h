#pragma once

#include "engine/core/math.h"

namespace furrow {

class Material;

// The colour the 3D view is cleared to for a sky material: the front end has no sky
// pictures, so each sky the scenes name maps to a colour of its own.
class SkyPalette {
 public:
  // A screen without a sky (the menus) gets a dark backdrop; an unknown sky a clear blue.
  static Color For(const Material* sky);
};

}  // namespace furrow
