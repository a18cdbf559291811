/*
 * Builds a group of fence pieces with a FenceGates script on it, runs one frame and checks the
 * gate leaves that appear among the group's children. Each GateCase pairs the pieces with the
 * leaves expected; an empty list marks a gap that must stay open. Expected places are in the
 * group's space while the group stands at {50, 0, 80}, so mixing local and world positions would
 * fail.
 */
#include "gameplay/fence_gates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_loader.h"

namespace {

using furrow::Vector3;

// A fence piece of the group: a box collider the size of its scale.
std::string Piece(const std::string& name, Vector3 at, Vector3 size,
                  const std::string& extra = "") {
  // std::to_string writes plain decimals, 0.6f as 0.600000, which JSON accepts. The extra text is
  // put straight after the components, so it has to bring its own leading comma.
  auto n = [](float v) { return std::to_string(v); };
  return R"({"name": ")" + name + R"(", "position": [)" + n(at.x) + ", " + n(at.y) + ", " +
         n(at.z) + R"(], "scale": [)" + n(size.x) + ", " + n(size.y) + ", " + n(size.z) +
         R"(], "shape": "box", "model": "fence", "components": [{"type": "BoxCollider"}])" + extra +
         "}";
}

struct Leaf {
  Vector3 hinge;    // where it meets its fence, in the group's space
  Vector3 outward;  // the way its free end points
};

// The leaves are compared by index with the group's children, so they must be listed in the order
// the script makes them.
struct GateCase {
  std::string name;
  std::vector<std::string> pieces;
  std::vector<Leaf> leaves;
};

class FenceGatesTest : public ::testing::TestWithParam<GateCase> {};

// The pen's south side (z = -10) with an opening between x = -4 and x = 4.
const std::string kSouthWest = Piece("SouthWest", {-7, 0.6f, -10}, {6, 1.2f, 0.2f});
// A piece's position is its middle: at x = 7 and 6 long, it reaches from 4 to 10.
const std::string kSouthEast = Piece("SouthEast", {7, 0.6f, -10}, {6, 1.2f, 0.2f});

TEST_P(FenceGatesTest, HangsAnOpenLeafOnEachSideOfEachOpening) {
  const GateCase& c = GetParam();
  furrow::World world;
  world.SetClock(std::make_unique<furrow::FixedClock>(0.02));
  std::string children;
  for (const std::string& p : c.pieces) children += (children.empty() ? "" : ", ") + p;
  furrow::SceneLoader loader(FURROW_CONTENT_DIR);
  auto desc = loader.ReadSceneText(
      R"({"format": 2, "objects": [{"name": "Fence", "position": [50, 0, 80], "components": [
          {"type": "FenceGates"}], "children": [)" +
          children + "]}]}",
      "test.json");
  furrow::SceneBuilder(world).BuildScene(*desc);
  world.RunFrame();

  furrow::GameObject& group = *world.Find("/Fence");
  std::vector<furrow::GameObject*> leaves;
  for (furrow::Transform* child : group.transform().children())
    if (child->gameObject().visual && child->gameObject().visual->model == "gate")
      leaves.push_back(&child->gameObject());
  // Stops the test on a wrong count, as the loop indexes both lists.
  ASSERT_EQ(leaves.size(), c.leaves.size());
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const furrow::Transform& t = leaves[i]->transform();
    EXPECT_FALSE(leaves[i]->GetComponent<furrow::Collider>()) << "a gate is a look only";
    // A leaf's length runs along its own x axis, so turning {1, 0, 0} gives the way its free end
    // points. A south leaf of length 3 hinged at z = -10 has its middle at -11.5.
    const Vector3 out = t.localRotation() * Vector3{1, 0, 0};
    EXPECT_NEAR(out.x, c.leaves[i].outward.x, 1e-4f) << "leaf " << i;
    EXPECT_NEAR(out.z, c.leaves[i].outward.z, 1e-4f) << "leaf " << i;
    // Its hinge end, half its length back from its middle, is at the fence's end.
    const Vector3 hinge = t.localPosition() - out * (t.localScale().x / 2);
    EXPECT_NEAR(hinge.x, c.leaves[i].hinge.x, 0.1f) << "leaf " << i;
    EXPECT_NEAR(hinge.z, c.leaves[i].hinge.z, 0.1f) << "leaf " << i;
    // Half the height of 1.2, so the leaf's foot is at the group's ground level.
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.6f);
    EXPECT_FLOAT_EQ(t.localScale().y, 1.2f) << "as tall as the fence";
    EXPECT_LE(t.localScale().x, FenceGates::kLongestLeaf);
  }
}

// The openings that count are 8 wide in the south and 4 in the east. The narrow case leaves 1,
// from -0.5 to 0.5, and the middle piece leaves 1 on either side of it. The turned piece and the
// trigger take SouthEast's place and size, so only the turn or the trigger flag can explain the
// missing leaves.
INSTANTIATE_TEST_SUITE_P(
    Openings, FenceGatesTest,
    ::testing::Values(
        GateCase{"SouthOpeningSwingsSouth",
                 {kSouthWest, kSouthEast},
                 {{{-4, 0, -10}, {0, 0, -1}}, {{4, 0, -10}, {0, 0, -1}}}},
        GateCase{"EastOpeningSwingsEast",
                 {Piece("EastSouth", {12, 0.6f, -6}, {0.2f, 1.2f, 8}),
                  Piece("EastNorth", {12, 0.6f, 6}, {0.2f, 1.2f, 8})},
                 {{{12, 0, -2}, {1, 0, 0}}, {{12, 0, 2}, {1, 0, 0}}}},
        GateCase{"PiecesOnOtherLinesMakeNoOpening",
                 {Piece("South", {-7, 0.6f, -10}, {6, 1.2f, 0.2f}),
                  Piece("North", {7, 0.6f, 10}, {6, 1.2f, 0.2f})},
                 {}},
        GateCase{"AGapTooNarrowForATractorIsNoGateway",
                 {Piece("A", {-3.5f, 0.6f, -10}, {6, 1.2f, 0.2f}),
                  Piece("B", {3.5f, 0.6f, -10}, {6, 1.2f, 0.2f})},
                 {}},
        GateCase{"APieceInTheGapClosesIt",
                 {kSouthWest, kSouthEast, Piece("Middle", {0, 0.6f, -10}, {6, 1.2f, 0.2f})},
                 {}},
        GateCase{"ATurnedPieceIsNoSideOfAGateway",
                 {kSouthWest,
                  Piece("Turned", {7, 0.6f, -10}, {6, 1.2f, 0.2f}, R"(, "rotation": [0, 30, 0])")},
                 {}},
        GateCase{"ATriggerIsNoFence",
                 {kSouthWest,
                  R"({"name": "Zone", "position": [7, 0.6, -10], "scale": [6, 1.2, 0.2],
                      "components": [{"type": "BoxCollider", "isTrigger": true}]})"},
                 {}}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

}  // namespace
