#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_loader.h"
#include "physics_support.h"

namespace furrow::physics_test {
namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

TEST(Rigidbody, VelocityMovesTheBodyAndDragSlowsItEachStep) {
  World world(FixedStep(0.1));
  GameObject& go = world.CreateObject("body");
  auto& body = go.AddComponent<Rigidbody>();
  body.drag = 5;
  body.velocity = {12, 0, 0};
  world.RunFrame();  // v = 12 / (1 + 5 * 0.1) = 8, moved 0.8
  EXPECT_NEAR(body.velocity.x, 8, 1e-5);
  EXPECT_NEAR(go.transform().position().x, 0.8f, 1e-5);
  world.RunFrame();
  EXPECT_NEAR(body.velocity.x, 8.0f / 1.5f, 1e-5);
  EXPECT_NEAR(go.transform().position().x, 0.8f + 0.8f / 1.5f, 1e-5);
}

TEST(Rigidbody, AKinematicBodyIsNotMovedButKeepsItsVelocity) {
  World world;
  GameObject& go = world.CreateObject("body");
  go.transform().SetPosition({1, 2, 3});
  auto& body = go.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.drag = 1;
  body.velocity = {5, 0, 5};
  body.angularVelocity = {0, 3, 0};
  world.RunFrames(10);
  EXPECT_EQ(go.transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(go.transform().rotation(), Quaternion::Identity());
  EXPECT_EQ(body.velocity, (Vector3{5, 0, 5}));
}

TEST(Rigidbody, AngularVelocityTurnsTheBodyAboutItsAxis) {
  World world(FixedStep(0.25));
  GameObject& go = world.CreateObject("body");
  auto& body = go.AddComponent<Rigidbody>();
  body.angularDrag = 0;
  body.angularVelocity = {0, kPi, 0};  // half a turn a second
  world.RunFrames(2);
  Vector3 f = go.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);  // a quarter turn to the right
  EXPECT_NEAR(f.z, 0, 1e-5);
}

class Queries : public ::testing::Test {
 protected:
  // A 4 x 4 field of 1 x 1 trigger cells "c<row><column>", centres at (column, 0, row).
  Queries() {
    field = &world.CreateObject("field");
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column) {
        GameObject& cell = world.CreateObject("c" + std::to_string(row) + std::to_string(column),
                                              &field->transform());
        cell.transform().SetLocalPosition({float(column), 0, float(row)});
        AddBox(cell, {1, 1, 1}, true);
      }
  }
  World world;
  GameObject* field;
};

TEST_F(Queries, APointFindsTheCellsAroundIt) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(world.physics().OverlapPoint({2.2f, 0, 1.1f})), (V{"c12"}));
  EXPECT_EQ(Names(world.physics().OverlapPoint({0.5f, 0, 0.2f})),
            (V{"c00", "c01"}));  // on the face
  EXPECT_EQ(Names(world.physics().OverlapPoint({9, 0, 9})), V{});
  EXPECT_EQ(Names(world.physics().OverlapPoint({2, 0.6f, 1})), V{});  // above the cells
}

TEST_F(Queries, BoxesAndSpheresFindWhatTheyOverlapInRegistrationOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(world.physics().OverlapBox({1.5f, 0, 0}, {0.4f, 1, 0.4f})), (V{"c01", "c02"}));
  // Square on, this box reaches the corner cells around c11; turned 45 degrees it does not.
  EXPECT_EQ(Names(world.physics().OverlapBox({1, 0, 1}, {0.7f, 0.1f, 0.7f})),
            (V{"c00", "c01", "c02", "c10", "c11", "c12", "c20", "c21", "c22"}));
  EXPECT_EQ(
      Names(world.physics().OverlapBox({1, 0, 1}, {0.7f, 0.1f, 0.7f}, Quaternion::Euler(0, 45, 0))),
      (V{"c01", "c10", "c11", "c12", "c21"}));
  EXPECT_EQ(Names(world.physics().OverlapSphere({3, 0, 3}, 0.7f)), (V{"c23", "c32", "c33"}));
}

TEST_F(Queries, TheObjectsScaleRotationAndActivityCount) {
  using V = std::vector<std::string>;
  GameObject& cell = *world.Find("/field/c00");
  cell.transform().SetLocalScale({3, 1, 1});  // now reaches x = 1.5
  EXPECT_EQ(Names(world.physics().OverlapPoint({1.4f, 0, 0})), (V{"c00", "c01"}));
  field->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  // Turned a quarter to the right, the field's rows now run towards +x.
  EXPECT_EQ(Names(world.physics().OverlapPoint({10 + 3, 0, 0})), (V{"c30"}));
  field->SetActive(false);
  EXPECT_EQ(Names(world.physics().OverlapPoint({10 + 3, 0, 0})), V{});
  field->SetActive(true);
  EXPECT_EQ(Names(world.physics().OverlapPoint({10 + 3, 0, 0})), (V{"c30"}));
}

// A body's collider is not in the grid: each query works its shape out from the pose, centre
// and size as they stand, so every change counts at once and asking again changes nothing.
TEST_F(Queries, ABodysBoxFollowsItsPoseCentreAndSize) {
  GameObject& cart = world.CreateObject("cart");
  cart.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& bin = world.CreateObject("bin", &cart.transform());
  BoxCollider& box = AddBox(bin, {1, 1, 1}, true);
  cart.transform().SetPosition({20, 0, 0});
  auto at = [this](Vector3 p) { return Names(world.physics().OverlapPoint(p)); };
  using V = std::vector<std::string>;
  EXPECT_EQ(at({20, 0, 0}), (V{"bin"}));
  EXPECT_EQ(at({20, 0, 0}), (V{"bin"}));
  cart.transform().SetPosition({30, 0, 0});  // the parent moves
  EXPECT_EQ(at({20, 0, 0}), V{});
  EXPECT_EQ(at({30, 0, 0}), (V{"bin"}));
  bin.transform().SetLocalScale({4, 1, 1});  // now reaches x = 32
  EXPECT_EQ(at({31.8f, 0, 0}), (V{"bin"}));
  box.SetCentre({0, 0, 2});
  EXPECT_EQ(at({30, 0, 0}), V{});
  EXPECT_EQ(at({30, 0, 2}), (V{"bin"}));
  box.SetSize({1, 1, 6});  // z from -1 to 5 about the object
  EXPECT_EQ(at({30, 0, 0}), (V{"bin"}));
  // Turned a quarter to the right: its z runs along x, from 29 to 35; its x (4 wide) along z.
  cart.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(at({34.5f, 0, 0}), (V{"bin"}));
  EXPECT_EQ(at({30, 0, 3}), V{});
  EXPECT_EQ(at({30, 0, 1.5f}), (V{"bin"}));
}

// Whether a solid stands in a sphere is what OverlapSphere lists, less triggers and the
// ignored body's colliders, with the trigger flag as it stands now.
TEST_F(Queries, ASolidInASphereIsWhatTheListShowsLessTriggersAndTheIgnoredBody) {
  GameObject& fence = world.CreateObject("fence");
  fence.transform().SetPosition({6, 0, 0});
  AddBox(fence, {1, 2, 1}, false);
  GameObject& cart = world.CreateObject("cart");
  cart.transform().SetPosition({0, 0, 6});
  auto& body = cart.AddComponent<Rigidbody>();
  GameObject& bed = world.CreateObject("bed", &cart.transform());
  AddBox(bed, {1, 1, 1}, false);
  struct Case {
    const char* what;
    Vector3 centre;
    float radius;
    const Rigidbody* ignored;
    bool solid;
  };
  const Case cases[] = {
      {"only trigger cells", {1.5f, 0, 1.5f}, 1, nullptr, false},
      {"the fence", {5, 0, 0}, 0.6f, nullptr, true},
      {"short of the fence", {4, 0, 0}, 1.4f, nullptr, false},
      {"the cart's bed", {0, 0, 5}, 0.6f, nullptr, true},
      {"the cart's bed, ignored", {0, 0, 5}, 0.6f, &body, false},
      {"the fence with the cart ignored", {3, 0, 3}, 4, &body, true},
      {"nothing", {20, 0, 20}, 2, nullptr, false},
  };
  for (const Case& c : cases) {
    bool listed = false;
    for (Collider* found : world.physics().OverlapSphere(c.centre, c.radius))
      listed |= !found->isTrigger && (!c.ignored || found->attachedRigidbody() != c.ignored);
    EXPECT_EQ(listed, c.solid) << c.what;
    EXPECT_EQ(world.physics().AnySolidInSphere(c.centre, c.radius, c.ignored), c.solid) << c.what;
  }
  // A cell made solid after it was placed counts at once.
  world.Find("/field/c11")->GetComponent<BoxCollider>()->isTrigger = false;
  EXPECT_TRUE(world.physics().AnySolidInSphere({1.2f, 0, 1.2f}, 0.3f));
}

// A thin box along a line of sight: what it passes over or beside is not in it.
TEST_F(Queries, ASolidInABoxCountsOnlyWhatTheTurnedBoxReaches) {
  GameObject& post = world.CreateObject("post");
  post.transform().SetPosition({3, 2, 3});
  AddBox(post, {0.2f, 0.2f, 0.2f}, false);
  const Quaternion diagonal = Quaternion::Euler(0, 45, 0);
  EXPECT_TRUE(world.physics().AnySolidInBox({2, 2, 2}, {0.1f, 0.1f, 2}, diagonal));
  // Square on, the same box runs along z beside the post.
  EXPECT_FALSE(world.physics().AnySolidInBox({2, 2, 2}, {0.1f, 0.1f, 2}, Quaternion::Identity()));
  // Above the post, over the cells.
  EXPECT_FALSE(world.physics().AnySolidInBox({2, 2.5f, 2}, {0.1f, 0.1f, 2}, diagonal));
}

// The grid passes over squares whose colliders all lie below or above a query: one raised
// within its squares, or sharing a square with a lower one, is still found up there.
TEST_F(Queries, AColliderRaisedInItsSquaresIsFoundAtItsNewHeight) {
  GameObject& gate = world.CreateObject("gate");
  gate.transform().SetPosition({1, 0, 1});
  AddBox(gate, {0.5f, 0.5f, 0.5f}, false);
  EXPECT_FALSE(world.physics().AnySolidInSphere({1, 5, 1}, 0.5f));
  gate.transform().SetPosition({1.1f, 5, 1});
  EXPECT_TRUE(world.physics().AnySolidInSphere({1, 5, 1}, 0.5f));
  EXPECT_EQ(Names(world.physics().OverlapSphere({1, 5, 1}, 0.5f)),
            std::vector<std::string>{"gate"});
  gate.transform().SetPosition({1, -5, 1});
  EXPECT_TRUE(world.physics().AnySolidInSphere({1, -5, 1}, 0.5f));
  EXPECT_FALSE(world.physics().AnySolidInSphere({1, 5, 1}, 0.5f));
}

TEST_F(Queries, ManyCellsUnderABigZoneAndAFarGrid) {
  // One trigger far larger than the grid's squares, and one very far away.
  GameObject& big = world.CreateObject("big");
  AddBox(big, {500, 1, 500}, true);
  GameObject& far = world.CreateObject("far");
  far.transform().SetPosition({1e7f, 0, -1e7f});
  AddSphere(far, 1, true);
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(world.physics().OverlapPoint({2.2f, 0, 1.1f})), (V{"c12", "big"}));
  EXPECT_EQ(Names(world.physics().OverlapPoint({1e7f, 0, -1e7f})), (V{"far"}));
  world.physics().SetGridCellSize(0.5f);
  EXPECT_EQ(Names(world.physics().OverlapPoint({2.2f, 0, 1.1f})), (V{"c12", "big"}));
}

TEST(PhysicsScene, FieldsComeFromTheSceneFile) {
  World world;
  SceneLoader loader(world.contentDir());
  auto desc = loader.ReadSceneText(R"({"format": 1, "objects": [
    {"name": "Tractor", "tag": "Player", "position": [0, 0, 0], "components": [
      {"type": "Rigidbody", "drag": 0.05, "isKinematic": true},
      {"type": "BoxCollider", "centre": [0, 1, 0], "size": [2, 2, 4]}]},
    {"name": "Zone", "scale": [2, 2, 2], "position": [20, 0, 0], "components": [
      {"type": "SphereCollider", "isTrigger": true, "radius": 1.5}]}]})",
                                   "physics.json");
  SceneBuilder(world).BuildScene(*desc);
  auto& body = *world.Find("/Tractor")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body.drag, 0.05f);
  EXPECT_TRUE(body.isKinematic);
  auto& box = *world.Find("/Tractor")->GetComponent<BoxCollider>();
  EXPECT_EQ(box.centre(), (Vector3{0, 1, 0}));
  EXPECT_EQ(box.size(), (Vector3{2, 2, 4}));
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_TRUE(box.CompareTag("Player"));
  auto* sphere = world.Find("/Zone")->GetComponent<SphereCollider>();
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(world.physics().OverlapPoint({22.9f, 0, 0})), (V{"Zone"}));  // radius 3
  EXPECT_EQ(Names(world.physics().OverlapPoint({0, 1.9f, 1.9f})), (V{"Tractor"}));
}

}  // namespace
}  // namespace furrow::physics_test
