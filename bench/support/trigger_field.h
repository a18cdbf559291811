#pragma once

#include "engine/core/math.h"

namespace furrow::trigger_field {

// The level the physics step benchmarks and their peers share: a field of resting trigger
// cells, and a vehicle (a solid body with a trigger tool behind it) driven across it at a
// slant, back to its start when it leaves the field's far side.
constexpr int kRows = 50;
constexpr int kColumns = 100;
constexpr float kSpacing = 2;  // cells touch: each is kSpacing square
constexpr float kCellHeight = 0.5f;
constexpr Vector3 kBodySize{2.5f, 2, 4.5f};  // full sizes
constexpr Vector3 kToolSize{3, 0.5f, 1};
constexpr Vector3 kToolOffset{0, -0.5f, -3.5f};  // from the body, in its space
constexpr float kHeadingDegrees = 20;            // about the vertical, from +z towards +x
constexpr float kSpeed = 12;                     // metres a second
constexpr float kStep = 1.0f / 60.0f;
constexpr Vector3 kStart{kColumns * kSpacing / 2, 0.5f, 0};
constexpr float kFarSide = kRows * kSpacing;  // z at which the vehicle starts again

}  // namespace furrow::trigger_field
