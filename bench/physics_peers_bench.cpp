// The physics step of bench/physics_bench.cpp's field (BM_StepDrivingOverTheField/0) done by
// two well-known libraries as they are meant to be used, beside ours in the same run: Box2D
// (the ground plane, sensor fixtures on one static body, a dynamic body driven by its
// velocity) and Bullet's collision world (static objects without contact response, each broad
// phase, only the moving objects' bounds refreshed).
// Built with each library where its Debian package is installed (libbox2d-dev,
// libbullet-dev); otherwise its cases are skipped, saying so.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/trigger_field.h"

#if FURROW_HAVE_BOX2D
#include <box2d/box2d.h>
#endif
#if FURROW_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace furrow {
namespace {

using namespace trigger_field;

constexpr float kHeadingRadians = kHeadingDegrees * kDegToRad;

// Ours, built as physics_bench builds it but without the cells' scripts (the peers have none).
void BM_OursStepDrivingOverTheField(benchmark::State& state) {
  World world;
  GameObject& field = world.CreateObject("Field");
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      GameObject& cell = world.CreateObject("Cell", &field.transform());
      cell.transform().SetLocalPosition({column * kSpacing, 0, row * kSpacing});
      auto& box = cell.AddComponent<BoxCollider>();
      box.SetSize({kSpacing, kCellHeight, kSpacing});
      box.isTrigger = true;
    }
  GameObject& vehicle = world.CreateObject("Tractor");
  auto& body = vehicle.AddComponent<Rigidbody>();
  vehicle.AddComponent<BoxCollider>().SetSize(kBodySize);
  GameObject& tool = world.CreateObject("Plougher", &vehicle.transform());
  tool.transform().SetLocalPosition(kToolOffset);
  auto& toolBox = tool.AddComponent<BoxCollider>();
  toolBox.SetSize(kToolSize);
  toolBox.isTrigger = true;
  const Quaternion heading = Quaternion::Euler(0, kHeadingDegrees, 0);
  vehicle.transform().SetPositionAndRotation(kStart, heading);
  PhysicsWorld& physics = world.physics();
  const Vector3 velocity = heading * Vector3::Forward() * kSpeed;
  for (auto _ : state) {
    body.velocity = velocity;
    physics.Step(kStep);
    if (vehicle.transform().position().z > kFarSide)
      vehicle.transform().SetPositionAndRotation(kStart, heading);
  }
}
BENCHMARK(BM_OursStepDrivingOverTheField);

#if FURROW_HAVE_BOX2D
// The ground plane as Box2D's: our x and z are its x and y; turning from +z towards +x is its
// clockwise, so the angle is negative.
void BM_Box2dStepDrivingOverTheField(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  struct Events : b2ContactListener {
    void BeginContact(b2Contact*) override { ++heard; }
    void EndContact(b2Contact*) override { ++heard; }
    long heard = 0;
  } events;
  world.SetContactListener(&events);
  b2PolygonShape cellShape;
  cellShape.SetAsBox(kSpacing / 2, kSpacing / 2);
  b2FixtureDef cellFixture;
  cellFixture.shape = &cellShape;
  cellFixture.isSensor = true;
  // One static body holds the field: each body is visited every step.
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      cellShape.SetAsBox(kSpacing / 2, kSpacing / 2, b2Vec2(column * kSpacing, row * kSpacing), 0);
      ground->CreateFixture(&cellFixture);
    }
  b2BodyDef vehicleDef;
  vehicleDef.type = b2_dynamicBody;
  const b2Vec2 start(kStart.x, kStart.z);
  vehicleDef.position = start;
  vehicleDef.angle = -kHeadingRadians;
  b2Body* vehicle = world.CreateBody(&vehicleDef);
  b2PolygonShape bodyShape;
  bodyShape.SetAsBox(kBodySize.x / 2, kBodySize.z / 2);
  vehicle->CreateFixture(&bodyShape, 1);
  b2PolygonShape toolShape;
  toolShape.SetAsBox(kToolSize.x / 2, kToolSize.z / 2, b2Vec2(kToolOffset.x, kToolOffset.z), 0);
  b2FixtureDef toolFixture;
  toolFixture.shape = &toolShape;
  toolFixture.isSensor = true;
  vehicle->CreateFixture(&toolFixture);
  const b2Vec2 velocity(std::sin(kHeadingRadians) * kSpeed, std::cos(kHeadingRadians) * kSpeed);
  for (auto _ : state) {
    vehicle->SetLinearVelocity(velocity);
    vehicle->SetAngularVelocity(0);
    world.Step(kStep, 8, 3);
    if (vehicle->GetPosition().y > kFarSide) vehicle->SetTransform(start, -kHeadingRadians);
  }
  state.counters["events_per_step"] =
      static_cast<double>(events.heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Box2dStepDrivingOverTheField);
#else
void BM_Box2dStepDrivingOverTheField(benchmark::State& state) {
  for (auto _ : state) break;
  state.SkipWithError("Box2D is not installed (Debian: libbox2d-dev); rebuild with it to compare");
}
BENCHMARK(BM_Box2dStepDrivingOverTheField);
#endif

#if FURROW_HAVE_BULLET
// Bullet's collision world: the cells static and without contact response, the vehicle's two
// boxes placed each step and their bounds refreshed (the world's own step would walk every
// object for that), then the broad phase's pairs and the narrow phase, and the overlapping
// pairs read from the dispatcher's manifolds.
void BulletStep(benchmark::State& state, btBroadphaseInterface& broadphase) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btBoxShape cellShape(btVector3(kSpacing / 2, kCellHeight / 2, kSpacing / 2));
  std::vector<std::unique_ptr<btCollisionObject>> cells;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      auto& cell = cells.emplace_back(std::make_unique<btCollisionObject>());
      cell->setCollisionShape(&cellShape);
      btTransform at;
      at.setIdentity();
      at.setOrigin(btVector3(column * kSpacing, 0, row * kSpacing));
      cell->setWorldTransform(at);
      cell->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(cell.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
  btBoxShape bodyShape(btVector3(kBodySize.x / 2, kBodySize.y / 2, kBodySize.z / 2));
  btBoxShape toolShape(btVector3(kToolSize.x / 2, kToolSize.y / 2, kToolSize.z / 2));
  btCollisionObject body, tool;
  body.setCollisionShape(&bodyShape);
  tool.setCollisionShape(&toolShape);
  tool.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world.addCollisionObject(&body);
  world.addCollisionObject(&tool);
  const btQuaternion heading(btVector3(0, 1, 0), kHeadingRadians);
  const btVector3 start(kStart.x, kStart.y, kStart.z);
  const btVector3 velocity = quatRotate(heading, btVector3(0, 0, kSpeed));
  const btVector3 toolOffset(kToolOffset.x, kToolOffset.y, kToolOffset.z);
  btVector3 position = start;
  long overlapping = 0;
  for (auto _ : state) {
    position += velocity * kStep;
    if (position.z() > kFarSide) position = start;
    const btTransform at(heading, position);
    body.setWorldTransform(at);
    tool.setWorldTransform(at * btTransform(btQuaternion::getIdentity(), toolOffset));
    world.updateSingleAabb(&body);
    world.updateSingleAabb(&tool);
    broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                         world.getDispatchInfo(), &dispatcher);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++overlapping;
  }
  state.counters["pairs_per_step"] =
      static_cast<double>(overlapping) / static_cast<double>(state.iterations());
  for (auto& cell : cells) world.removeCollisionObject(cell.get());
  world.removeCollisionObject(&body);
  world.removeCollisionObject(&tool);
}

void BM_BulletDbvtStepDrivingOverTheField(benchmark::State& state) {
  btDbvtBroadphase broadphase;
  BulletStep(state, broadphase);
}
BENCHMARK(BM_BulletDbvtStepDrivingOverTheField);

void BM_BulletSweepStepDrivingOverTheField(benchmark::State& state) {
  btAxisSweep3 broadphase(btVector3(-10, -10, -10),
                          btVector3(kColumns * kSpacing + 10, 10, kRows * kSpacing + 10));
  BulletStep(state, broadphase);
}
BENCHMARK(BM_BulletSweepStepDrivingOverTheField);
#else
void BM_BulletStepDrivingOverTheField(benchmark::State& state) {
  for (auto _ : state) break;
  state.SkipWithError(
      "Bullet is not installed (Debian: libbullet-dev); rebuild with it to compare");
}
BENCHMARK(BM_BulletStepDrivingOverTheField);
#endif

}  // namespace
}  // namespace furrow
