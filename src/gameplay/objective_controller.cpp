/*
 * Drives one step of a level through start-up, trigger and hand-over. Enabling the step fits the
 * vehicle, after an optional opening cut-scene. The player's entry into the trigger brakes the
 * vehicle and starts a fade, and AfterFaderWork then refits it and schedules
 * CheckForNextObjective, which picks one of four continuations. Vehicle, camera and panels are
 * reached through GameManger::instance and the tools through AttachedToolsTractor::instance, so
 * successive steps act on the same objects and must undo each other's braking.
 */
#include "gameplay/objective_controller.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/prefs.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "progress/preffs_manager.h"
#include "vehicle/driving_camera.h"
#include "vehicle/on_screen_pedal.h"
#include "vehicle/vehicle_controller.h"

namespace {

// Dereferences instance without a test, so FitAtStart and OnTriggerEnter check it first; the
// delayed steps that follow the trigger rely on it still being set.
GameManger& Controller() { return *GameManger::instance; }

furrow::GameObject& Vehicle() { return *Controller().currentPlayer; }

// Looks the component up afresh on each call, so a changed currentPlayer is followed; the text in
// what names the missing part in the exception.
template <class T>
T& VehiclePart(const char* what) {
  T* part = Vehicle().GetComponent<T>();
  if (!part) throw furrow::MissingReference(what);
  return *part;
}

furrow::Rigidbody& VehicleBody() {
  return VehiclePart<furrow::Rigidbody>("Rigidbody of GameManger.currentPlayer");
}

furrow::VehicleController& VehicleDriving() {
  return VehiclePart<furrow::VehicleController>("VehicleController of GameManger.currentPlayer");
}

furrow::DrivingCamera& Camera() {
  auto* camera = Controller().vehicleCamera->GetComponent<furrow::DrivingCamera>();
  if (!camera) throw furrow::MissingReference("DrivingCamera of GameManger.vehicleCamera");
  return *camera;
}

void Enable(const furrow::Ref<furrow::GameObject>& object) { object->SetActive(true); }

using ToolSlot = furrow::Ref<furrow::GameObject> AttachedToolsTractor::*;
using NeededSlot = std::pair<bool, ToolSlot>;

// Only the first flagged entry of a priority table counts.
template <std::size_t N>
ToolSlot FirstNeeded(const NeededSlot (&slots)[N]) {
  for (const auto& [needed, slot] : slots)
    if (needed) return slot;
  // A null member pointer stands for no flag set: FitTool and FitLoad then return without asking
  // for the tractor, so a step that needs nothing logs no error.
  return nullptr;
}

}  // namespace

void ObjectiveController::Describe(furrow::TypeBuilder<ObjectiveController>& type) {
  using C = ObjectiveController;
  type.Field("isHarvestorUnloadingCutScene", &C::isHarvestorUnloadingCutScene)
      .Field("harvestorCutSceneTime", &C::harvestorCutSceneTime)
      .Field("harvestorSpawnPoint", &C::harvestorSpawnPoint)
      .Field("harvestorCutScene", &C::harvestorCutScene)
      .Field("initialCutScene", &C::initialCutScene)
      .Field("timeToWaitForFirstCutScene", &C::timeToWaitForFirstCutScene)
      .Field("isLastObjective", &C::isLastObjective)
      .Field("nextObjective", &C::nextObjective)
      .Field("neededAtStart", &C::neededAtStart)
      .Field("dummyTrollysNeeded", &C::dummyTrollysNeeded)
      .Field("needPlainer", &C::needPlainer)
      .Field("needSeedSpreader", &C::needSeedSpreader)
      .Field("needPlougher", &C::needPlougher)
      .Field("needSprayer", &C::needSprayer)
      .Field("needWaterSprinkler", &C::needWaterSprinkler)
      .Field("needTrolley", &C::needTrolley)
      .Field("needGoats", &C::needGoats)
      .Field("needHorses", &C::needHorses)
      .Field("needWoods", &C::needWoods)
      .Field("needGrassLogs", &C::needGrassLogs)
      .Field("needCottonLogs", &C::needCottonLogs)
      .Field("needMilkCans", &C::needMilkCans)
      .Field("objectiveofThisLevel", &C::objectiveofThisLevel)
      .Field("afterTriggerTransformPoint", &C::afterTriggerTransformPoint)
      .Field("objectToDisable", &C::objectToDisable)
      .Field("faderAnimationName", &C::faderAnimationName)
      .Field("animationTime", &C::animationTime)
      .Field("timeToWait", &C::timeToWait)
      .Field("trolleys", &C::trolleys)
      .Field("isCutSceneAvailable", &C::isCutSceneAvailable)
      .Field("cutScene", &C::cutScene)
      .Field("timeToWaitForCutScene", &C::timeToWaitForCutScene);
  // Invoke refers to these methods by string, so a name here and the one at its Invoke call must
  // be changed together, odd spellings included.
  type.Method("AfterFirstCutScene", &C::AfterFirstCutScene)
      .Method("SetCamera", &C::SetCamera)
      .Method("SetKinematicTrue", &C::SetKinematicTrue)
      .Method("AfterFaderWork", &C::AfterFaderWork)
      .Method("OffAttachables", &C::OffAttachables)
      .Method("AfterHarvestorCutScene", &C::AfterHarvestorCutScene)
      .Method("CheckForNextObjective", &C::CheckForNextObjective)
      .Method("AfterCutScene", &C::AfterCutScene)
      .Method("CheckForNext", &C::CheckForNext)
      .Method("SetKinemtaicFalse", &C::SetKinemtaicFalse);
}

void ObjectiveController::OnEnable() {
  if (initialCutScene) {
    initialCutScene->SetActive(true);
    // Sound runs only for the length of the cut-scene here; AfterFirstCutScene pauses it again
    // before the objective is shown.
    world().audio().SetPaused(false);
    Invoke("AfterFirstCutScene", static_cast<float>(timeToWaitForFirstCutScene));
    return;
  }
  FitAtStart(false);
}

void ObjectiveController::AfterFirstCutScene() {
  initialCutScene->SetActive(false);
  world().audio().SetPaused(true);
  FitAtStart(true);
}

// After a cut-scene the trolley camera is set at once instead of delayed, fitted goats are logged,
// and the vehicle's trolley shows even without dummyTrollysNeeded. That trolley does not depend on
// neededAtStart, which gates only the tool and the load.
void ObjectiveController::FitAtStart(bool afterCutScene) {
  if (objectiveofThisLevel && GameManger::instance) {
    GameManger& controller = Controller();
    controller.ShowObjectivePanel();
    controller.EmptyObjectiveField();
    // Typed by the controller, so the text goes on after this step has ended.
    controller.StartCoroutine(controller.ShowObjective(*objectiveofThisLevel), "ShowObjective");
  }
  if (neededAtStart) {
    FitTool(afterCutScene ? TrolleyCamera::AtOnce : TrolleyCamera::Delayed);
    FitLoad(afterCutScene);
  }
  if ((afterCutScene || dummyTrollysNeeded) && !trolleys.empty()) ShowVehicleTrolley();
}

// Table order is the priority: with needPlougher and needTrolley both set, only the plougher is
// enabled and the camera stays as it is.
void ObjectiveController::FitTool(TrolleyCamera camera) {
  const NeededSlot tools[] = {
      {needPlougher, &AttachedToolsTractor::plougher},
      {needPlainer, &AttachedToolsTractor::plainer},
      {needSeedSpreader, &AttachedToolsTractor::seedSpreader},
      {needSprayer, &AttachedToolsTractor::sprayer},
      {needWaterSprinkler, &AttachedToolsTractor::waterSprinkler},
      {needTrolley, &AttachedToolsTractor::trolley},
  };
  const ToolSlot slot = FirstNeeded(tools);
  AttachedToolsTractor* tractor = slot ? TractorFor("tool") : nullptr;
  if (!tractor) return;
  Enable(tractor->*slot);
  // DrivingGuide reads currentlyAttachedTool to tell whether a tool is raised. A trolley is not
  // recorded there, so the previous value stays; it changes the camera instead.
  if (slot != &AttachedToolsTractor::trolley) {
    tractor->currentlyAttachedTool = (tractor->*slot).Get();
  } else if (camera == TrolleyCamera::Delayed) {
    Invoke("SetCamera", 1);
  } else {
    SetTrolleyCamera();
  }
}

// Works like FitTool with its own table, so one tool and one load can be fitted together, but
// never two loads in one call.
void ObjectiveController::FitLoad(bool logGoats) {
  const NeededSlot loads[] = {
      {needGoats, &AttachedToolsTractor::goats},
      {needHorses, &AttachedToolsTractor::horses},
      {needWoods, &AttachedToolsTractor::woods},
      {needGrassLogs, &AttachedToolsTractor::grassLogs},
      {needCottonLogs, &AttachedToolsTractor::cottonLogs},
      {needMilkCans, &AttachedToolsTractor::milkCans},
  };
  const ToolSlot slot = FirstNeeded(loads);
  AttachedToolsTractor* tractor = slot ? TractorFor("load") : nullptr;
  if (!tractor) return;
  if (logGoats && slot == &AttachedToolsTractor::goats) furrow::Log::Error("I need goats...");
  Enable(tractor->*slot);
}

AttachedToolsTractor* ObjectiveController::TractorFor(const char* what) const {
  AttachedToolsTractor* tractor = AttachedToolsTractor::instance.Get();
  if (!tractor)
    furrow::Log::Error("ObjectiveController on " + gameObject().Path() + ": a " + what +
                       " is needed but the vehicle has no AttachedToolsTractor");
  return tractor;
}

void ObjectiveController::ShowVehicleTrolley() {
  // The vehicle number comes from the store: anything without a trolley here shows none.
  const int vehicleNumber = furrow::Prefs::GetInt(PreffsManager::tractorNumber);
  // Numbers 0 to 2 are expected to have an entry in trolleys. Number 3 leaves silently here, while
  // number 1 with a single entry passes, fails the size test below (1 >= 1) and is logged.
  if (vehicleNumber < 0 || vehicleNumber > 2) return;
  // Converted only after the negative case is gone, since -1 would turn into a huge index.
  const auto index = static_cast<std::size_t>(vehicleNumber);
  if (index >= trolleys.size() || !trolleys[index]) {
    furrow::Log::Error("ObjectiveController on " + gameObject().Path() +
                       ": trolleys has no entry for vehicle number " +
                       std::to_string(vehicleNumber));
    return;
  }
  trolleys[index]->SetActive(true);
}

void ObjectiveController::SetTrolleyCamera() {
  furrow::DrivingCamera& camera = Camera();
  camera.distance = 15.44f;
  camera.height = 5.9f;
}

void ObjectiveController::SetCamera() {
  SetTrolleyCamera();
  // A trace of the camera's change, not a fault: logged as information, so a clean road
  // writes no error.
  furrow::Log::Info("Cam Set!!");
}

void ObjectiveController::OnTriggerEnter(furrow::Collider& other) {
  // No guard against a second entry: each one repeats the handling.
  if (!other.CompareTag("Player")) return;
  // Without a GameManger there is no vehicle to stop and no fade, so the chain does not go on;
  // only the unloading of a last step is still scheduled.
  if (GameManger::instance) {
    // High drag, zero top speed and no control together bring the vehicle to a stop;
    // ReleaseVehicle is the counterpart that lifts all three.
    VehicleBody().drag = 10;
    furrow::VehicleController& driving = VehicleDriving();
    driving.maxSpeed = 0;
    driving.canControl = false;
    if (furrow::OnScreenPedal::instance) furrow::OnScreenPedal::instance->pressed = false;
    // The freeze is delayed so that the drag can slow the body first; a kinematic body no longer
    // responds to drag.
    Invoke("SetKinematicTrue", 1.5f);
    Controller().PlayFaderAnimation(faderAnimationName);
    Invoke("AfterFaderWork", animationTime);
  }
  if (isLastObjective) Invoke("OffAttachables", 1);
}

void ObjectiveController::SetKinematicTrue() { VehicleBody().isKinematic = true; }

void ObjectiveController::SetKinemtaicFalse() { VehicleBody().isKinematic = false; }

// The need flags apply here whether or not neededAtStart is set, so a step can leave its trigger
// with equipment it did not start with.
void ObjectiveController::AfterFaderWork() {
  // The harvester branch puts the same work off until its cut-scene ends. With animationTime 1,
  // timeToWait 0 and harvestorCutSceneTime 5, CheckForNextObjective comes 1 after the entry on the
  // plain path and 1 + 5 = 6 on this one.
  if (isHarvestorUnloadingCutScene) {
    Enable(harvestorCutScene);
    Controller().HideGUI();
    Invoke("AfterHarvestorCutScene", static_cast<float>(harvestorCutSceneTime));
  } else {
    DisableObjects();
    Invoke("CheckForNextObjective", timeToWait);
    FitTool(TrolleyCamera::AtOnce);
    FitLoad(false);
  }
  Controller().TurnOffFader();
  // The delayed calls above still run with the step disabled.
  gameObject().SetActive(false);
}

void ObjectiveController::AfterHarvestorCutScene() {
  DisableObjects();
  Invoke("CheckForNextObjective", timeToWait);
  FitTool(TrolleyCamera::AtOnce);
  FitLoad(false);
}

void ObjectiveController::DisableObjects() {
  for (const furrow::Ref<furrow::GameObject>& object : objectToDisable)
    if (object) object->SetActive(false);
}

// Chooses by nextObjective and isCutSceneAvailable. With neither, the vehicle's level-end camera
// is enabled; with only the cut-scene, AfterCutScene follows it; with only a next step, that step
// starts at once; with both, CheckForNext starts it after the cut-scene.
void ObjectiveController::CheckForNextObjective() {
  GameManger& controller = Controller();
  if (!nextObjective && !isCutSceneAvailable) {
    furrow::Transform& vehicle = Vehicle().transform();
    if (vehicle.childCount() == 0) {
      furrow::Log::Error("ObjectiveController on " + gameObject().Path() + ": vehicle " +
                         Vehicle().Path() + " has no level-end camera child");
      return;
    }
    // The camera is found by position, so it has to remain the first child in the vehicle's
    // hierarchy.
    vehicle.GetChild(0)->gameObject().SetActive(true);
  } else if (!nextObjective) {
    controller.vehicleCamera->SetActive(false);
    controller.HideGUI();
    EnableCutScene();
    Invoke("AfterCutScene", static_cast<float>(timeToWaitForCutScene));
  } else if (!isCutSceneAvailable) {
    nextObjective->SetActive(true);
    ReleaseVehicle(true);
    PlaceVehicle(afterTriggerTransformPoint);
  } else {
    EnableCutScene();
    // The vehicle is moved for the cut-scene but not released: the braking from the trigger holds
    // until CheckForNext, which moves it again to afterTriggerTransformPoint.
    PlaceVehicle(harvestorSpawnPoint);
    controller.vehicleCamera->SetActive(false);
    controller.HideGUI();
    Invoke("CheckForNext", static_cast<float>(timeToWaitForCutScene));
  }
}

void ObjectiveController::EnableCutScene() {
  // A missing cut-scene must not stop the chain: its wait still leads on.
  if (cutScene)
    cutScene->SetActive(true);
  else
    furrow::Log::Error("ObjectiveController on " + gameObject().Path() +
                       ": isCutSceneAvailable is set but cutScene is empty");
}

void ObjectiveController::CheckForNext() {
  GameManger& controller = Controller();
  // May be empty, because EnableCutScene only logs that case and the wait runs regardless.
  if (cutScene) cutScene->SetActive(false);
  controller.ShowGUI();
  controller.vehicleCamera->SetActive(true);
  nextObjective->SetActive(true);
  // Control comes back when the player confirms the next objective panel.
  ReleaseVehicle(false);
  PlaceVehicle(afterTriggerTransformPoint);
}

// With no next step the complete panel closes the level, where a step without a cut-scene would
// have enabled the level-end camera.
void ObjectiveController::AfterCutScene() {
  if (cutScene) cutScene->SetActive(false);
  if (!nextObjective)
    Controller().ShowCompletePanel();
  else
    CheckForNextObjective();
}

// Sets fixed driving values, not ones saved before braking: drag goes from 10 to 0.05 and maxSpeed
// from 0 to 50. The current speed is cleared so that the vehicle sets off from rest.
void ObjectiveController::ReleaseVehicle(bool canControl) {
  VehicleBody().drag = 0.05f;
  furrow::VehicleController& driving = VehicleDriving();
  driving.maxSpeed = 50;
  driving.currentSpeed = 0;
  driving.canControl = canControl;
  SetKinemtaicFalse();
}

// An empty point leaves the vehicle where it stands.
void ObjectiveController::PlaceVehicle(const furrow::Ref<furrow::Transform>& point) {
  if (!point) return;
  Vehicle().transform().SetPositionAndRotation(point->position(), point->rotation());
}

// Hides a carried load; the tools and the trolley itself are not touched.
void ObjectiveController::OffAttachables() {
  AttachedToolsTractor* tractor = AttachedToolsTractor::instance.Get();
  if (!tractor) return;
  // Milk cans stay: they are never unloaded here.
  for (const furrow::Ref<furrow::GameObject>* load :
       {&tractor->goats, &tractor->woods, &tractor->horses, &tractor->grassLogs,
        &tractor->cottonLogs}) {
    if (*load && (*load)->activeSelf()) {
      (*load)->SetActive(false);
      // Stops at the first active load in list order: with goats and woods both active, the goats
      // go and the woods stay.
      return;
    }
  }
}
