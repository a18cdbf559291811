#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics_shape.h"

namespace furrow {

// The shortest push on the ground plane (x, z) that takes `moving` out of `solid`, a little
// beyond touching; nullopt when the two do not overlap. Bodies drive on the ground, so solids
// only ever push sideways. A box is seen from above as a rectangle (exact for boxes turned
// about the vertical only; a tilted box counts as the rectangle around its footprint).
std::optional<Vector3> GroundPush(const PhysicsShape& moving, const PhysicsShape& solid);

}  // namespace furrow
