#pragma once

#include <array>

#include "app/render/scene_camera.h"
#include "engine/core/math.h"

namespace furrow {

// Column-major 4 x 4 and 3 x 3 matrices, as GL reads them.
using Mat4 = std::array<float, 16>;
using Mat3 = std::array<float, 9>;

Mat4 Multiply(const Mat4& a, const Mat4& b);
Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
// The camera's view: the engine looks along +z, GL's eye along -z.
Mat4 View(const CameraPose& camera);
// Places a unit shape: scaled, then turned, then moved.
Mat4 Model(Vector3 position, Quaternion rotation, Vector3 scale);
// A box seen straight along -z: x and y within +-halfWidth, depth from nearZ to farZ.
Mat4 Orthographic(float halfWidth, float nearZ, float farZ);
// Seen from `eye` looking at `target`, `up` roughly up.
Mat4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
// Rotation times inverse scale: keeps normals square to the surfaces of a stretched shape.
Mat3 NormalMatrix(Quaternion rotation, Vector3 scale);

}  // namespace furrow
