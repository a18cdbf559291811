#include "app/frontend/frame_stepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace furrow {
namespace {

// A body that turns and speeds up every frame, so that any difference in steps shows.
struct Drive {
  explicit Drive(World& world) {
    GameObject& go = world.CreateObject("car");
    body = &go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>();
    transform = &go.transform();
    world.RunFrame();  // wakes it
  }
  void Push() {
    body->velocity = body->velocity + transform->forward() * 0.5f;
    body->angularVelocity = {0, 0.7f, 0};
  }
  Rigidbody* body;
  Transform* transform;
};

WorldOptions FixedStepWorld() {
  WorldOptions options;
  options.clock = std::make_unique<FixedClock>(FrameStepper::kStep);
  return options;
}

TEST(FrameStepper, WindowFramesOfAnyLengthRunTheStepsAFixedStepRunWould) {
  // Window frames of a 60 Hz display with a stall of 0.25 s among them.
  std::vector<double> frames;
  for (int i = 0; i < 40; ++i) frames.push_back(1.0 / 60);
  frames.push_back(0.25);
  for (int i = 0; i < 40; ++i) frames.push_back(1.0 / 60);

  World window(FixedStepWorld());
  Drive windowCar(window);
  FrameStepper stepper(window);
  int steps = 0;
  for (double seconds : frames) {
    int ran = stepper.Advance(seconds, [&] { windowCar.Push(); });
    EXPECT_LE(ran, seconds > 0.1 ? FrameStepper::kMaxStepsPerFrame : 1);
    steps += ran;
  }
  // 40/60 + 0.25 + 40/60 s: 79 whole steps, as a headless run counts them.
  EXPECT_EQ(steps, 79);

  World headless(FixedStepWorld());
  Drive headlessCar(headless);
  for (int i = 0; i < steps; ++i) {
    headlessCar.Push();
    headless.RunFrame();
  }
  EXPECT_EQ(windowCar.transform->position(), headlessCar.transform->position());
  EXPECT_EQ(windowCar.transform->rotation(), headlessCar.transform->rotation());
  EXPECT_EQ(window.time().time, headless.time().time);
}

TEST(FrameStepper, AStallOfTheWallClocksLongestFrameRunsTwelveStepsAndKeepsTheRest) {
  World world(FixedStepWorld());
  FrameStepper stepper(world);
  EXPECT_EQ(stepper.Advance(0.25, nullptr), 12);  // 0.24 s run, 0.01 s kept
  EXPECT_EQ(stepper.Advance(0.01, nullptr), 1);
  // Longer than the stepper takes at once: the rest is dropped rather than caught up.
  EXPECT_EQ(stepper.Advance(1.0, nullptr), FrameStepper::kMaxStepsPerFrame);
  EXPECT_EQ(stepper.Advance(0.0, nullptr), 0);
  EXPECT_EQ(stepper.Advance(-1.0, nullptr), 0);
  EXPECT_EQ(world.time().frameCount, 25);
}

}  // namespace
}  // namespace furrow
