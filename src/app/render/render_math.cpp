/*
 * Builds the projection, view, model and normal matrices that the renderer hands to its shaders.
 * Element (row, column) lies at column * 4 + row, and vectors are multiplied on the right. A clip
 * matrix is therefore projection times view, with the view applied first.
 */
#include "app/render/render_math.h"

#include <cmath>

namespace furrow {

Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      m[c * 4 + r] = sum;
    }
  return m;
}

Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  float f = 1.0f / std::tan(fovYDegrees * kDegToRad / 2);
  Mat4 m{};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (farZ + nearZ) / (nearZ - farZ);
  // Depth -nearZ lands on -1 and -farZ on 1 after the division by w, which m[11] sets to the
  // distance ahead of the eye.
  m[11] = -1;
  m[14] = 2 * farZ * nearZ / (nearZ - farZ);
  return m;
}

namespace {

// An eye at `eye` with right `r`, up `u`, looking along `f`; GL's eye looks along -z.
Mat4 EyeAxes(Vector3 r, Vector3 u, Vector3 f, Vector3 eye) {
  // The axes form the rows, and the last column moves the eye to the origin: a point 10 ahead gets
  // z = -10.
  return {r.x,
          u.x,
          -f.x,
          0,
          r.y,
          u.y,
          -f.y,
          0,
          r.z,
          u.z,
          -f.z,
          0,
          -Vector3::Dot(r, eye),
          -Vector3::Dot(u, eye),
          Vector3::Dot(f, eye),
          1};
}

}  // namespace

Mat4 View(const CameraPose& camera) {
  return EyeAxes(camera.rotation * Vector3::Right(), camera.rotation * Vector3::Up(),
                 camera.rotation * Vector3::Forward(), camera.position);
}

Mat4 Model(Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 x = rotation * Vector3::Right() * scale.x;
  Vector3 y = rotation * Vector3::Up() * scale.y;
  Vector3 z = rotation * Vector3::Forward() * scale.z;
  return {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
          z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

Mat4 Orthographic(float halfWidth, float nearZ, float farZ) {
  Mat4 m{};
  m[0] = 1 / halfWidth;
  m[5] = 1 / halfWidth;
  m[10] = -2 / (farZ - nearZ);
  m[14] = -(farZ + nearZ) / (farZ - nearZ);
  m[15] = 1;
  return m;
}

Mat4 LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  Vector3 f = (target - eye).Normalized();
  // `up` must not be parallel to the line of sight, or the cross product is zero and gives no
  // right axis.
  Vector3 r = Vector3::Cross(f, up).Normalized();
  return EyeAxes(r, Vector3::Cross(r, f), f, eye);
}

Mat3 NormalMatrix(Quaternion rotation, Vector3 scale) {
  // No scale may be zero; Renderer::Make returns before this for nearly flat shapes. A scale of 2
  // halves the normal's share along that axis.
  Vector3 x = rotation * Vector3::Right() / scale.x;
  Vector3 y = rotation * Vector3::Up() / scale.y;
  Vector3 z = rotation * Vector3::Forward() / scale.z;
  return {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

}  // namespace furrow
