#pragma once

#include "app/render/render_math.h"

namespace furrow {

// The six planes of a view's clip space in the world, to leave out of a pass the copies that
// lie wholly outside it before they reach the GL: a software rasteriser runs the vertex
// shader on the calling thread for every copy it is given.
class Frustum {
 public:
  // From a world-to-clip matrix (a camera's or the sun's).
  explicit Frustum(const Mat4& viewProjection);
  // False only when the ball lies wholly outside; near a corner it may say true.
  bool MayHold(const float centre[3], float radius) const;

 private:
  float planes_[6][4];  // inside where dot(xyz, p) + w >= 0; xyz of unit length
};

// A ball holding the unit shape (any of shape_meshes.h) that a model matrix places.
float BoundingRadius(const float model[16]);

}  // namespace furrow
