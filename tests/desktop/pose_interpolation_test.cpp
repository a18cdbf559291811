#include "app/render/pose_interpolation.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/frontend/frame_stepper.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace furrow {
namespace {

WorldOptions FixedStepWorld() {
  WorldOptions options;
  options.clock = std::make_unique<FixedClock>(FrameStepper::kStep);
  return options;
}

// A drawn body that drives forward and turns at a steady rate, beside a drawn post that stays.
struct Yard {
  Yard() : world(FixedStepWorld()), stepper(world) {
    GameObject& car = world.CreateObject("car");
    car.visual = Visual{};
    body = &car.AddComponent<Rigidbody>();
    body->drag = 0;
    car.AddComponent<BoxCollider>();
    GameObject& postObject = world.CreateObject("post");
    postObject.visual = Visual{};
    postObject.transform().SetPosition({5, 0, 5});
    carObject = &car;
    post = &postObject;
    world.RunFrame();  // wakes them
  }
  // A window frame of `seconds`: the steps due, each after its poses are kept.
  void Frame(double seconds) {
    stepper.Advance(seconds, [&] {
      body->velocity = {0, 0, 4};
      body->angularVelocity = {0, 0.5f, 0};
      poses.Record(world);
    });
    poses.SetBlend(stepper.IntoNextStep());
  }
  World world;
  FrameStepper stepper;
  PoseInterpolation poses;
  Rigidbody* body;
  GameObject* carObject;
  GameObject* post;
};

TEST(PoseInterpolation, AFrameBetweenTwoStepsDrawsPosesBetweenThem) {
  Yard yard;
  yard.Frame(FrameStepper::kStep);  // the car gets going
  yard.Frame(FrameStepper::kStep);  // one step more: kept before it, now after it
  yard.poses.SetBlend(0);
  const PoseInterpolation::Pose before = yard.poses.Of(*yard.carObject);
  const Vector3 after = yard.carObject->transform().position();
  ASSERT_GT(after.z - before.position.z, 0.01f);

  yard.poses.SetBlend(0.25f);
  const PoseInterpolation::Pose quarter = yard.poses.Of(*yard.carObject);
  EXPECT_NEAR(quarter.position.z, before.position.z + 0.25f * (after.z - before.position.z), 1e-5f);
  // The turn is blended too: a quarter of the way round from the kept heading.
  const Quaternion now = yard.carObject->transform().rotation();
  EXPECT_GT(quarter.rotation.y, before.rotation.y);
  EXPECT_LT(quarter.rotation.y, now.y);

  yard.poses.SetBlend(1);
  EXPECT_EQ(yard.poses.Of(*yard.carObject).position.z, after.z);
}

TEST(PoseInterpolation, EveryFrameOfA60HzDisplayDrawsANewPoseWhileTheGameStepsAsBefore) {
  Yard drawn;
  float lastZ = -1;
  for (int frame = 0; frame < 60; ++frame) {
    drawn.Frame(1.0 / 60);
    const float z = drawn.poses.Of(*drawn.carObject).position.z;
    // With 50 steps a second, one frame in six runs no step: it still moves on.
    if (frame > 0) {
      EXPECT_GT(z, lastZ) << "frame " << frame;
    }
    lastZ = z;
    // What stands still is drawn exactly where it stands.
    const Vector3 post = drawn.poses.Of(*drawn.post).position;
    EXPECT_EQ(post.x, 5);
    EXPECT_EQ(post.z, 5);
  }
  // The game itself saw only whole steps: its state is where the steps put it.
  Yard stepped;
  for (int i = 0; i < 50; ++i) stepped.Frame(FrameStepper::kStep);
  EXPECT_EQ(drawn.carObject->transform().position().z, stepped.carObject->transform().position().z);
}

// Only what moved in the step before is kept: the post, still until a step puts it elsewhere,
// is drawn where it is now, as is everything standing still.
TEST(PoseInterpolation, WhatStoodStillBeforeTheStepIsDrawnWhereItIs) {
  Yard yard;
  yard.Frame(FrameStepper::kStep);
  yard.stepper.Advance(FrameStepper::kStep, [&] {
    yard.poses.Record(yard.world);
    yard.post->transform().SetPosition({9, 0, 5});
  });
  yard.poses.SetBlend(0);
  EXPECT_EQ(yard.poses.Of(*yard.post).position.x, 9);
  EXPECT_NE(yard.poses.Of(*yard.carObject).position.z, yard.carObject->transform().position().z)
      << "the moving car is still blended";
}

TEST(PoseInterpolation, SomethingNewSinceTheStepIsDrawnWhereItIs) {
  Yard yard;
  yard.Frame(FrameStepper::kStep);
  GameObject& bale = yard.world.CreateObject("bale");
  bale.visual = Visual{};
  bale.transform().SetPosition({1, 2, 3});
  yard.poses.SetBlend(0.5f);
  EXPECT_EQ(yard.poses.Of(bale).position.y, 2);
}

}  // namespace
}  // namespace furrow
