// The services a front end reads instead of naming game scripts: the current viewpoint, the
// controlled vehicle and named actions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/controlled_vehicle.h"
#include "engine/core/current_camera.h"
#include "engine/core/log.h"
#include "engine/core/named_actions.h"
#include "engine/core/world.h"

namespace furrow {
namespace {

// Holds the view at its priority while enabled, as the game's camera scripts do.
class ClaimingCamera : public Behaviour {
 public:
  CameraPriority priority = CameraPriority::Following;
  void OnEnable() override { world().camera().Claim(*this, priority); }
  void OnDisable() override { world().camera().Release(*this); }
};

class Services : public ::testing::Test {
 protected:
  GameObject& Camera(const char* name, CameraPriority priority) {
    GameObject& object = world.CreateObject(name);
    // Inactive while the component is added: on an active object OnEnable would run inside
    // AddComponent and claim the view with the default priority, before the wanted one is
    // assigned.
    object.SetActive(false);
    object.AddComponent<ClaimingCamera>().priority = priority;
    object.SetActive(true);
    return object;
  }
  World world;
};

TEST_F(Services, TheViewIsTheStrongestLiveClaimThenTheMainCameraRoot) {
  EXPECT_EQ(world.camera().Viewpoint(), nullptr);
  GameObject& main = world.CreateObject("MainCamera");
  EXPECT_EQ(world.camera().Viewpoint(), &main);

  GameObject& follow = Camera("Follow", CameraPriority::Following);
  GameObject& cutScene = Camera("CutScene", CameraPriority::CutScene);
  GameObject& later = Camera("LaterFollow", CameraPriority::Following);
  EXPECT_EQ(world.camera().Viewpoint(), &cutScene);  // stronger, though not the latest

  cutScene.SetActive(false);
  EXPECT_EQ(world.camera().Viewpoint(), &later);  // the latest among equals
  // Disabling the component alone gives up the claim just as deactivating its object does, since
  // both reach OnDisable.
  later.GetComponent<ClaimingCamera>()->SetEnabled(false);
  EXPECT_EQ(world.camera().Viewpoint(), &follow);
  world.Destroy(follow);  // outside a frame: at once
  // With no claim left the view falls back to the object named MainCamera, which itself claims
  // nothing; once inactive it no longer counts either.
  EXPECT_EQ(world.camera().Viewpoint(), &main);
  main.SetActive(false);
  EXPECT_EQ(world.camera().Viewpoint(), nullptr);
}

TEST_F(Services, TheControlsGoWhereTheyWereHandedUntilTheirGiverTakesThemBack) {
  Behaviour& giver = world.CreateObject("Camera").AddComponent<Behaviour>();
  Behaviour& other = world.CreateObject("Other").AddComponent<Behaviour>();
  GameObject& car = world.CreateObject("Car");
  Behaviour& vehicle = car.AddComponent<Behaviour>();
  ControlledVehicle& controls = world.controlledVehicle();
  EXPECT_EQ(controls.Get<Behaviour>(), nullptr);

  controls.Set(giver, &vehicle);
  EXPECT_EQ(controls.Get<Behaviour>(), &vehicle);
  EXPECT_EQ(controls.Get<ClaimingCamera>(), nullptr);  // not of that type
  controls.Release(other);                             // not the giver: kept
  EXPECT_EQ(controls.Get<Behaviour>(), &vehicle);
  controls.Release(giver);
  EXPECT_EQ(controls.Get<Behaviour>(), nullptr);

  // Handed over again because the giver has just taken the controls back. This time the vehicle
  // goes while its giver lives on, and Get must answer null, not a dangling pointer.
  controls.Set(giver, &vehicle);
  world.Destroy(car);
  EXPECT_EQ(controls.Get<Behaviour>(), nullptr);
}

TEST_F(Services, ANamedActionRunsGuardedAndGoesWithItsOwner) {
  ScopedLogCapture log;
  GameObject& level = world.CreateObject("Level");
  Behaviour& owner = level.AddComponent<Behaviour>();
  int runs = 0;
  world.actions().Set("pause", owner, [&] { ++runs; });
  EXPECT_TRUE(world.actions().Run("pause"));
  EXPECT_EQ(runs, 1);
  // The result tells whether an action of that name exists, not whether it succeeded: the throwing
  // action below still answers true.
  EXPECT_FALSE(world.actions().Run("quit"));

  // Setting the name again puts the new action in place of the counter. Its exception must end up
  // as an error line and not reach the caller of Run.
  world.actions().Set("pause", owner, [] { throw std::runtime_error("no pause panel"); });
  EXPECT_TRUE(world.actions().Run("pause"));
  EXPECT_TRUE(log->ContainsError("no pause panel"));

  // Outside a frame the object goes at once, so the name is already unknown on the next line
  // without a frame being run.
  world.Destroy(level);
  EXPECT_FALSE(world.actions().Run("pause"));
}

}  // namespace
}  // namespace furrow
