#include "app/render/frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace furrow {
namespace {

// A camera at the origin looking along +z, 60 degrees high, 16:9, seeing from 0.3 to 100 m.
TEST(Frustum, KeepsWhatMayBeSeenAndDropsWhatLiesWhollyOutside) {
  const CameraPose camera{{0, 0, 0}, Quaternion::Euler(0, 0, 0)};
  const Frustum view(Multiply(Perspective(60, 16.0f / 9, 0.3f, 100), View(camera)));
  struct Case {
    float centre[3];
    float radius;
    bool kept;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.5f, true},    // straight ahead
      {{0, 0, -10}, 0.5f, false},  // behind
      {{0, 0, -0.5f}, 1, true},    // around the eye, reaching in front
      {{40, 0, 10}, 1, false},     // far off to the right
      {{11, 0, 10}, 1, true},      // at the right edge, partly in view
      {{0, 30, 10}, 1, false},     // high above
      {{0, 0, 101.5f}, 1, false},  // beyond the far plane
      {{0, 0, 100.5f}, 1, true},   // across it
  };
  for (const Case& c : cases)
    EXPECT_EQ(view.MayHold(c.centre, c.radius), c.kept)
        << c.centre[0] << " " << c.centre[1] << " " << c.centre[2] << " r " << c.radius;
}

TEST(Frustum, BoundingRadiusHoldsTheStretchedTurnedUnitShape) {
  const Mat4 model = Model({5, 1, 2}, Quaternion::Euler(0, 45, 0), {2, 1, 4});
  const float radius = BoundingRadius(model.data());
  // The unit cube's corners, placed, lie within the ball about the placed centre.
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        float p[3];
        for (int r = 0; r < 3; ++r)
          p[r] = model[r] * x + model[4 + r] * y + model[8 + r] * z;  // from the centre
        EXPECT_LE(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), radius + 1e-4f);
      }
}

}  // namespace
}  // namespace furrow
