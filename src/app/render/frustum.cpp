#include "app/render/frustum.h"

#include <cmath>

namespace furrow {

Frustum::Frustum(const Mat4& m) {
  // A point is inside when -w <= x, y, z <= w in clip space: each bound is row 3 plus or
  // minus row 0, 1 or 2 of the matrix.
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      float* p = planes_[axis * 2 + side];
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m[c * 4 + 3] + sign * m[c * 4 + axis];
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (length > 0)
        for (int c = 0; c < 4; ++c) p[c] /= length;
    }
}

bool Frustum::MayHold(const float centre[3], float radius) const {
  for (const auto& p : planes_)
    if (p[0] * centre[0] + p[1] * centre[1] + p[2] * centre[2] + p[3] < -radius) return false;
  return true;
}

float BoundingRadius(const float model[16]) {
  // The unit shapes fit in the cube of side 1; its corners reach half of each axis' length.
  float sum = 0;
  for (int column = 0; column < 3; ++column) {
    const float* a = model + column * 4;
    sum += std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  }
  return sum / 2;
}

}  // namespace furrow
