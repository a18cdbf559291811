// One physics step of a level: a field of resting trigger cells and the player's vehicle with
// two colliders (its body and the tool behind it) driving over them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace furrow {
namespace {

// Stands in for the scripts on field cells: it notes what it hears.
class CellScript : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
  long heard = 0;
};

struct Level {
  static constexpr int kRows = 50;
  static constexpr int kColumns = 100;
  static constexpr float kSpacing = 2;

  Level() {
    GameObject& field = world.CreateObject("Field");
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        GameObject& cell = world.CreateObject(
            "Cell_" + std::to_string(row) + "_" + std::to_string(column), &field.transform());
        cell.transform().SetLocalPosition({column * kSpacing, 0, row * kSpacing});
        auto& box = cell.AddComponent<BoxCollider>();
        box.SetSize({kSpacing, 0.5f, kSpacing});
        box.isTrigger = true;
        cell.AddComponent<CellScript>();
      }
    vehicle = &world.CreateObject("Tractor");
    body = &vehicle->AddComponent<Rigidbody>();
    vehicle->AddComponent<BoxCollider>().SetSize({2.5f, 2, 4.5f});
    GameObject& tool = world.CreateObject("Plougher", &vehicle->transform());
    tool.transform().SetLocalPosition({0, -0.5f, -3.5f});
    auto& toolBox = tool.AddComponent<BoxCollider>();
    toolBox.SetSize({3, 0.5f, 1});
    toolBox.isTrigger = true;
    Restart();
  }
  void Restart() {
    vehicle->transform().SetPositionAndRotation({kColumns * kSpacing / 2, 0.5f, 0},
                                                Quaternion::Euler(0, 20, 0));
  }

  World world;
  GameObject* vehicle;
  Rigidbody* body;
};

constexpr float kStep = 1.0f / 60.0f;

void BM_StepDrivingOverTheField(benchmark::State& state) {
  Level level;
  PhysicsWorld& physics = level.world.physics();
  Vector3 heading = Quaternion::Euler(0, 20, 0) * Vector3::Forward();
  for (auto _ : state) {
    level.body->velocity = heading * 12;
    physics.Step(kStep);
    if (level.vehicle->transform().position().z > Level::kRows * Level::kSpacing) level.Restart();
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_StepDrivingOverTheField);

void BM_StepStandingInTheField(benchmark::State& state) {
  Level level;
  level.vehicle->transform().SetPosition({50, 0.5f, 50});
  PhysicsWorld& physics = level.world.physics();
  for (auto _ : state) physics.Step(kStep);
}
BENCHMARK(BM_StepStandingInTheField);

}  // namespace
}  // namespace furrow
