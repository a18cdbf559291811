#include "engine/physics/physics_shape.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

struct ShapeCase {
  const char* name;
  PhysicsShape a, b;
  bool overlaps;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

PhysicsShape Cube(Vector3 centre, float half, float yawDegrees = 0) {
  return PhysicsShape::Box(centre, {half, half, half}, Quaternion::Euler(0, yawDegrees, 0));
}

class ShapeOverlap : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeOverlap, BothWaysRound) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
  EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeOverlap,
    ::testing::Values(
        ShapeCase{"BoxesApart", Cube({0, 0, 0}, 1), Cube({2.01f, 0, 0}, 1), false},
        ShapeCase{"BoxesTouching", Cube({0, 0, 0}, 1), Cube({2, 0, 0}, 1), false},
        ShapeCase{"BoxesOverlapping", Cube({0, 0, 0}, 1), Cube({1.9f, 0.5f, -0.5f}, 1), true},
        // The turned box's corner reaches sqrt(2) along x; its bounds reach further than that.
        ShapeCase{"TurnedCornerReaches", Cube({0, 0, 0}, 1), Cube({2.4f, 0, 0}, 1, 45), true},
        ShapeCase{"TurnedCornerShort", Cube({0, 0, 0}, 1), Cube({2.45f, 0, 0}, 1, 45), false},
        // Bounds overlap but an edge-edge axis separates them.
        ShapeCase{"TurnedBoxesDiagonal", Cube({0, 0, 0}, 1, 45), Cube({2.2f, 0, 2.2f}, 1, 45),
                  false},
        ShapeCase{"SphereNearBoxCorner", Cube({0, 0, 0}, 1),
                  PhysicsShape::Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        ShapeCase{"SphereOverBoxCorner", Cube({0, 0, 0}, 1),
                  PhysicsShape::Sphere({1.5f, 1.5f, 0}, 0.75f), true},
        ShapeCase{"SphereInsideBox", Cube({0, 0, 0}, 3), PhysicsShape::Sphere({1, 1, 1}, 0.1f),
                  true},
        ShapeCase{"SpheresTouching", PhysicsShape::Sphere({0, 0, 0}, 1),
                  PhysicsShape::Sphere({0, 2, 0}, 1), false},
        ShapeCase{"SpheresOverlapping", PhysicsShape::Sphere({0, 0, 0}, 1),
                  PhysicsShape::Sphere({1, 1, 1}, 1), true},
        ShapeCase{"FlatBoxOverlapsNothing", PhysicsShape::Box({0, 0, 0}, {1, 0, 1}, {}),
                  Cube({0, 0, 0}, 1), false},
        ShapeCase{"PointSphereOverlapsNothing", PhysicsShape::Sphere({0, 0, 0}, 0),
                  Cube({0, 0, 0}, 1), false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// One tester over a row of shapes whose turn and size change from one to the next: what it
// keeps from the previous box must never answer for a different one.
TEST(OverlapTester, AnswersAsOverlapsAlongARowOfChangingShapes) {
  PhysicsShape tool = Cube({0, 0, 0}, 1);
  struct Other {
    PhysicsShape shape;
    bool overlaps;
  };
  const Other row[] = {
      // Bounds overlap every time; only the full test tells these apart.
      {Cube({1.9f, 0, 1.9f}, 1, 45), false},  // turned: a face of it faces the tool
      {Cube({1.9f, 0, 1.9f}, 1), true},       // same place, not turned
      {Cube({2.4f, 0, 0}, 1.5f), true},       // same turn, larger
      {PhysicsShape::Sphere({1.5f, 1.5f, 0}, 0.75f), true},
      {Cube({2.4f, 0, 0}, 1, 45), true},
      {PhysicsShape::Box({0, 0, 0}, {1, 0, 1}, {}), false},  // flat
  };
  OverlapTester tester(tool);
  for (const Other& other : row) {
    EXPECT_EQ(tool.Overlaps(other.shape), other.overlaps);
    EXPECT_EQ(tester.Overlaps(other.shape), other.overlaps);
  }
}

// One tester kept from shape to shape (a body from step to step) over cells of more sizes than
// it keeps the terms of: every answer is the plain test's, bit for bit.
TEST(OverlapTester, KeptAcrossShapesAndSizesAnswersAsOverlaps) {
  OverlapTester tester;
  const PhysicsShape tools[] = {
      PhysicsShape::Box({0, 0, 0}, {1.5f, 0.25f, 0.5f}, Quaternion::Euler(0, 20, 0)),
      PhysicsShape::Box({0.3f, 0, 0}, {1.5f, 0.25f, 0.5f}, Quaternion::Euler(0, 20, 0)),  // moved
      PhysicsShape::Box({0.3f, 0, 0}, {1.5f, 0.25f, 0.9f}, Quaternion::Euler(0, 20, 0)),  // longer
      PhysicsShape::Box({0.3f, 0, 0}, {1.5f, 0.25f, 0.9f}, Quaternion::Euler(0, 35, 0)),  // turned
  };
  int answers = 0, overlapping = 0;
  for (const PhysicsShape& tool : tools) {
    tester.SetShape(tool);
    for (int i = 0; i < 60; ++i) {
      // Six sizes in turn, so sizes come back after the kept ones have been replaced.
      const float half = 0.2f + 0.15f * static_cast<float>(i % 6);
      const PhysicsShape cell = PhysicsShape::Box({-2.0f + 0.07f * static_cast<float>(i), 0, 0.9f},
                                                  {half, 0.05f, half}, {});
      SCOPED_TRACE(i);
      const bool expected = tool.Overlaps(cell);
      EXPECT_EQ(tester.Overlaps(cell), expected);
      ++answers;
      overlapping += expected ? 1 : 0;
    }
  }
  // Both answers come up often enough for the row to tell.
  EXPECT_GT(overlapping, answers / 5);
  EXPECT_LT(overlapping, answers * 4 / 5);
}

}  // namespace
}  // namespace furrow
