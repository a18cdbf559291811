#include "app/render/shadow_map.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

// The kept map of still things is drawn again whenever the sun's square changes: driving
// within one step must leave its matrix exactly as it was, and a step further must move it.
TEST(ShadowMapSquare, StaysPutWithinAStepAndMovesPastOne) {
  const Vector3 toLight = Vector3{0.3f, 1, -0.5f}.Normalized();
  const CameraPose start{{10.2f, 4, -3.1f}, Quaternion::Euler(20, 35, 0)};
  const Mat4 square = ShadowMap::LightViewProjection(start, toLight);
  for (const float metres : {0.05f, 0.4f, 1.1f}) {
    CameraPose moved = start;
    moved.position = moved.position + Vector3{metres, 0.3f * metres, -metres} * 0.5f;
    EXPECT_EQ(ShadowMap::LightViewProjection(moved, toLight), square) << metres << " m";
  }
  CameraPose far = start;
  far.position = far.position + Vector3{20, 0, 0};
  EXPECT_NE(ShadowMap::LightViewProjection(far, toLight), square);
}

}  // namespace
}  // namespace furrow
