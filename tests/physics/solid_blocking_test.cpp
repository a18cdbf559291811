#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/physics_world.h"
#include "physics_support.h"

namespace furrow::physics_test {
namespace {

constexpr double kStep = 0.02;

// A static solid box standing on the ground.
GameObject& Wall(World& world, const std::string& name, Vector3 centre, Vector3 size,
                 float yawDegrees = 0) {
  GameObject& go = world.CreateObject(name);
  go.transform().SetPositionAndRotation(centre, Quaternion::Euler(0, yawDegrees, 0));
  AddBox(go, size, false);
  return go;
}

// A body the size of a tractor with a trigger tool behind it, as vehicles are built.
struct Vehicle {
  Vehicle(World& world, Vector3 at, float yawDegrees) {
    GameObject& go = world.CreateObject("tractor");
    go.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yawDegrees, 0));
    body = &go.AddComponent<Rigidbody>();
    hull = &AddBox(go, {2.4f, 2.6f, 4.6f}, false, {0, 1.3f, 0});
    GameObject& tool = world.CreateObject("tool", &go.transform());
    tool.transform().SetLocalPosition({0, 0.5f, -3.4f});
    AddBox(tool, {2.6f, 0.4f, 0.8f}, true);
    object = &go;
  }
  Vector3 position() const { return object->transform().position(); }
  // Keeps pushing at `speed` along `heading` (as a held throttle would) for `seconds`.
  void Push(World& world, Vector3 velocity, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
      body->velocity = velocity;
      world.RunFrame();
    }
  }
  GameObject* object;
  Rigidbody* body;
  BoxCollider* hull;
};

bool OverlapsAnySolid(World& world, const Collider& hull) {
  for (Collider* c : world.physics().OverlapBox(
           hull.WorldShape().centre, hull.WorldShape().halfExtents, hull.transform().rotation()))
    if (c != &hull && !c->isTrigger && !c->attachedRigidbody()) return true;
  return false;
}

TEST(SolidColliders, AWallStopsAVehicleDrivenStraightAtIt) {
  World world(FixedStep(kStep));
  Wall(world, "wall", {0, 1, 10}, {20, 2, 0.3f});
  Vehicle v(world, {0, 0, 0}, 0);
  v.Push(world, {0, 0, 14}, 2);
  // The nose rests against the wall's near face (z = 9.85), the speed is gone.
  EXPECT_NEAR(v.position().z + 2.3f, 9.85f, 0.01f);
  EXPECT_NEAR(v.position().x, 0, 1e-4f);
  EXPECT_LT(v.body->velocity.Length(), 14 * 0.5f);
  v.body->velocity = {};
  world.RunFrame();
  EXPECT_FALSE(OverlapsAnySolid(world, *v.hull));
}

TEST(SolidColliders, AVehicleDrivenAtAnAngleSlidesAlongTheWall) {
  World world(FixedStep(kStep));
  Wall(world, "wall", {0, 1, 10}, {200, 2, 0.3f});
  // Heading 30 degrees off the wall's face: the part across the wall is taken away.
  Vector3 velocity = Quaternion::Euler(0, 30, 0) * Vector3{0, 0, 10};
  Vehicle v(world, {0, 0, 0}, 0);
  for (int i = 0; i < 200; ++i) {
    v.body->velocity = velocity;
    world.RunFrame();
    ASSERT_FALSE(OverlapsAnySolid(world, *v.hull)) << "frame " << i;
    ASSERT_LT(v.position().z, 10 - 0.15f - 2.3f + 0.01f);
  }
  // Along the wall at the full sideways speed (5 m/s for 4 s) and against it.
  EXPECT_NEAR(v.position().x, 20, 0.05f);
  EXPECT_NEAR(v.position().z + 2.3f, 9.85f, 0.01f);
  EXPECT_NEAR(v.body->velocity.x, 5, 0.01f);
  EXPECT_NEAR(v.body->velocity.z, 0, 0.01f);
}

TEST(SolidColliders, ThinWallsAndPostsHoldAtTheLongestFrame) {
  // 0.1 s frames at 30 m/s: 3 m a step against a wall 5 cm thick and a post of 10 cm.
  World world(FixedStep(0.1));
  Wall(world, "wall", {0, 1, 10}, {20, 2, 0.05f});
  GameObject& post = world.CreateObject("post");
  post.transform().SetPosition({20, 1, 10});
  AddSphere(post, 0.1f, false);
  Vehicle straight(world, {0, 0, 0}, 0);
  Vehicle atPost(world, {20, 0, 0}, 0);
  for (int i = 0; i < 20; ++i) {
    straight.body->velocity = atPost.body->velocity = {0, 0, 30};
    world.RunFrame();
  }
  EXPECT_LT(straight.position().z, 10 - 2.3f);
  EXPECT_LT(atPost.position().z, 10 - 2.3f);
}

TEST(SolidColliders, ACornerHoldsAVehicleWithoutShakingItThrough) {
  World world(FixedStep(kStep));
  Wall(world, "north", {0, 1, 10}, {20, 2, 0.3f});
  Wall(world, "east", {10, 1, 0}, {0.3f, 2, 20});
  Vehicle v(world, {0, 0, 0}, 45);
  Vector3 velocity = Quaternion::Euler(0, 45, 0) * Vector3{0, 0, 12};
  for (int i = 0; i < 300; ++i) {
    v.body->velocity = velocity;
    v.body->angularVelocity = {0, i % 50 < 25 ? 1.5f : -1.5f, 0};  // turning in the corner
    world.RunFrame();
    ASSERT_FALSE(OverlapsAnySolid(world, *v.hull)) << "frame " << i;
  }
  EXPECT_LT(v.position().x, 10);
  EXPECT_LT(v.position().z, 10);
  EXPECT_GT(v.position().x + v.position().z, 10);  // it did reach the corner
}

// In a lane hardly wider than the body a turn cannot be made: the body still drives on along
// it, where refusing the whole move would hold it on the spot.
TEST(SolidColliders, ATurnTheSolidsForbidLeavesTheBodySlidingOn) {
  World world(FixedStep(kStep));
  Wall(world, "west", {-1.35f, 1, 0}, {0.3f, 2, 40});
  Wall(world, "east", {1.35f, 1, 0}, {0.3f, 2, 40});
  Vehicle v(world, {0, 0, -10}, 0);
  for (int i = 0; i < 100; ++i) {
    v.body->velocity = {0, 0, 5};
    v.body->angularVelocity = {0, 1, 0};
    world.RunFrame();
    ASSERT_FALSE(OverlapsAnySolid(world, *v.hull)) << "frame " << i;
  }
  EXPECT_GT(v.position().z, -10 + 8) << "it went on along the lane";
  EXPECT_NEAR(v.position().x, 0, 0.1f);
}

TEST(SolidColliders, ATriggerBehindAGateIsEnteredThroughItAndNotThroughTheFence) {
  World world(FixedStep(kStep));
  std::vector<std::string> calls;
  // A fence along z = 10 with a 5 m gate at x in [-2.5, 2.5], a field trigger behind it.
  Wall(world, "fenceWest", {-12.5f, 1, 10}, {20, 2, 0.3f});
  Wall(world, "fenceEast", {12.5f, 1, 10}, {20, 2, 0.3f});
  GameObject& field = world.CreateObject("field");
  field.transform().SetPosition({0, 0.5f, 20});
  AddBox(field, {40, 1, 16}, true);
  field.AddComponent<Recorder>().log = &calls;

  Vehicle blocked(world, {-10, 0, 0}, 0);
  blocked.Push(world, {0, 0, 12}, 3);
  EXPECT_EQ(Join(calls), "");
  EXPECT_LT(blocked.position().z, 10 - 2.3f);

  Vehicle through(world, {0, 0, 0}, 0);
  through.Push(world, {0, 0, 12}, 2);
  // Only the vehicle that came through the gate is heard: its hull, then its tool.
  EXPECT_EQ(Join(calls), "field enter tractor; field enter tool");
  EXPECT_GT(through.position().z, 20);
}

TEST(SolidColliders, KinematicAndPlacedBodiesAreNotBlocked) {
  World world(FixedStep(kStep));
  Wall(world, "wall", {0, 1, 10}, {20, 2, 0.3f});
  // A kinematic body carried through the wall by its transform (a cut-scene).
  Vehicle carried(world, {-5, 0, 0}, 0);
  carried.body->isKinematic = true;
  for (int i = 0; i < 100; ++i) {
    carried.object->transform().SetPosition({-5, 0, i * 0.2f});
    world.RunFrame();
  }
  EXPECT_NEAR(carried.position().z, 19.8f, 1e-4f);
  // A driving body placed straddling the wall drives out of it either way, unshoved.
  Vehicle placed(world, {5, 0, 10}, 0);
  world.RunFrame();
  EXPECT_EQ(placed.position(), (Vector3{5, 0, 10}));
  placed.Push(world, {0, 0, 10}, 1);
  EXPECT_NEAR(placed.position().z, 20, 1e-3f);
  // Once clear of it the wall holds again.
  placed.Push(world, {0, 0, -10}, 2);
  EXPECT_NEAR(placed.position().z - 2.3f, 10.15f, 0.01f);
}

// Random solids, boxes and discs, turned every way about the vertical; bodies driven and
// turned at random among them never end a step inside one.
class SolidProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(SolidProperty, NoStepEndsInsideASolid) {
  std::mt19937 rng(GetParam());
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  World world(FixedStep(0.05));
  std::vector<Collider*> solids;
  for (int i = 0; i < 60; ++i) {
    GameObject& go = world.CreateObject("s" + std::to_string(i));
    go.transform().SetPositionAndRotation({uniform(-30, 30), uniform(0, 1.5f), uniform(-30, 30)},
                                          Quaternion::Euler(0, uniform(0, 360), 0));
    if (i % 3 == 0)
      solids.push_back(&AddSphere(go, uniform(0.1f, 2), false));
    else
      solids.push_back(
          &AddBox(go, {uniform(0.05f, 6), uniform(0.5f, 3), uniform(0.05f, 6)}, false));
  }
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> hulls;
  for (int i = 0; i < 6; ++i) {
    GameObject& go = world.CreateObject("b" + std::to_string(i));
    go.transform().SetPosition({uniform(-30, 30), 0, uniform(-30, 30)});
    bodies.push_back(&go.AddComponent<Rigidbody>());
    if (i % 2)
      hulls.push_back(&AddSphere(go, uniform(0.5f, 1.5f), false));
    else
      hulls.push_back(&AddBox(go, {uniform(1, 3), 2, uniform(2, 6)}, false, {0, 1, 0}));
  }
  // Pairs that overlap at the start are free to part; the rest must stay apart.
  auto overlapping = [&](std::size_t b, std::size_t s) {
    return hulls[b]->WorldShape().Overlaps(solids[s]->WorldShape());
  };
  std::vector<std::vector<bool>> free(bodies.size(), std::vector<bool>(solids.size()));
  for (std::size_t b = 0; b < bodies.size(); ++b)
    for (std::size_t s = 0; s < solids.size(); ++s) free[b][s] = overlapping(b, s);
  for (int frame = 0; frame < 400; ++frame) {
    for (Rigidbody* body : bodies) {
      if (frame % 20 == 0) body->velocity = {uniform(-25, 25), 0, uniform(-25, 25)};
      body->angularVelocity = {0, uniform(-3, 3), 0};
    }
    world.RunFrame();
    for (std::size_t b = 0; b < bodies.size(); ++b)
      for (std::size_t s = 0; s < solids.size(); ++s) {
        bool now = overlapping(b, s);
        if (free[b][s]) {
          free[b][s] = now;
          continue;
        }
        ASSERT_FALSE(now) << "seed " << GetParam() << " frame " << frame << " body " << b
                          << " solid " << s;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SolidProperty, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace furrow::physics_test
