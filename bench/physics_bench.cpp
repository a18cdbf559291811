// One physics step of a level: a field of resting trigger cells and the player's vehicle with
// two colliders (its solid body and the trigger tool behind it) driving over them, with and
// without solid props (posts along the vehicle's way and scattered over the level).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/trigger_field.h"

namespace furrow {
namespace {

// Stands in for the scripts on field cells: it notes what it hears.
class CellScript : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
  long heard = 0;
};

using namespace trigger_field;

struct Level {
  explicit Level(int solidProps = 0) {
    GameObject& field = world.CreateObject("Field");
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        GameObject& cell = world.CreateObject(
            "Cell_" + std::to_string(row) + "_" + std::to_string(column), &field.transform());
        cell.transform().SetLocalPosition({column * kSpacing, 0, row * kSpacing});
        auto& box = cell.AddComponent<BoxCollider>();
        box.SetSize({kSpacing, kCellHeight, kSpacing});
        box.isTrigger = true;
        cell.AddComponent<CellScript>();
      }
    AddProps(solidProps);
    vehicle = &world.CreateObject("Tractor");
    body = &vehicle->AddComponent<Rigidbody>();
    vehicle->AddComponent<BoxCollider>().SetSize(kBodySize);
    GameObject& tool = world.CreateObject("Plougher", &vehicle->transform());
    tool.transform().SetLocalPosition(kToolOffset);
    auto& toolBox = tool.AddComponent<BoxCollider>();
    toolBox.SetSize(kToolSize);
    toolBox.isTrigger = true;
    Restart();
  }
  // Two thirds stand in rows beside the vehicle's lane, a metre clear of its sides; the rest
  // are scattered beyond the field.
  void AddProps(int count) {
    GameObject& props = world.CreateObject("Props");
    Vector3 heading = Quaternion::Euler(0, kHeadingDegrees, 0) * Vector3::Forward();
    Vector3 side = Vector3::Cross(Vector3::Up(), heading);
    Vector3 start{kColumns * kSpacing / 2, 1, 0};
    int lined = count * 2 / 3;
    for (int i = 0; i < count; ++i) {
      GameObject& prop = world.CreateObject("Prop_" + std::to_string(i), &props.transform());
      Vector3 at =
          i < lined
              ? start + heading * (static_cast<float>(i / 2) * 1.5f) + side * (i % 2 ? 2.3f : -2.3f)
              : Vector3{-20.0f - static_cast<float>(i % 10) * 5, 1, static_cast<float>(i / 10) * 5};
      prop.transform().SetPosition(at);
      prop.AddComponent<BoxCollider>().SetSize({0.3f, 2, 0.3f});
    }
  }
  void Restart() {
    vehicle->transform().SetPositionAndRotation(kStart, Quaternion::Euler(0, kHeadingDegrees, 0));
  }

  World world;
  GameObject* vehicle;
  Rigidbody* body;
};

// Argument: the number of solid props (0: the trigger cells alone).
void BM_StepDrivingOverTheField(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = level.world.physics();
  Vector3 heading = Quaternion::Euler(0, kHeadingDegrees, 0) * Vector3::Forward();
  for (auto _ : state) {
    level.body->velocity = heading * kSpeed;
    physics.Step(kStep);
    if (level.vehicle->transform().position().z > kFarSide) level.Restart();
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_StepDrivingOverTheField)->Arg(0)->Arg(300);

// The vehicle held against a long wall at a slant: every step pushes it out and slides it.
void BM_StepSlidingAlongAWall(benchmark::State& state) {
  Level level(300);
  GameObject& wall = level.world.CreateObject("Wall");
  wall.transform().SetPosition({21.5f, 1, 50});
  wall.AddComponent<BoxCollider>().SetSize({0.3f, 2, 100});
  PhysicsWorld& physics = level.world.physics();
  Vector3 slant = Quaternion::Euler(0, kHeadingDegrees, 0) * Vector3::Forward();
  // Far from the rows of posts, which line the diagonal lane.
  level.vehicle->transform().SetPositionAndRotation({20, 0.5f, 0}, Quaternion::Identity());
  for (auto _ : state) {
    level.body->velocity = slant * 12;
    physics.Step(kStep);
    if (level.vehicle->transform().position().z > 95)
      level.vehicle->transform().SetPosition({20, 0.5f, 0});
  }
}
BENCHMARK(BM_StepSlidingAlongAWall);

void BM_StepStandingInTheField(benchmark::State& state) {
  Level level;
  level.vehicle->transform().SetPosition({50, 0.5f, 50});
  PhysicsWorld& physics = level.world.physics();
  for (auto _ : state) physics.Step(kStep);
}
BENCHMARK(BM_StepStandingInTheField);

}  // namespace
}  // namespace furrow
