#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Collider;
class GameObject;
class Transform;
}  // namespace furrow

class AttachedToolsTractor;

// One objective step of a level: types its objective, fits tools and loads, and when the
// player's vehicle drives into its trigger brakes it, fades, ends itself and enables the next
// step. Timed parts are delayed calls by name; they keep running after the step disabled
// itself, which the chain relies on.
class ObjectiveController : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<ObjectiveController>& type);

  bool isHarvestorUnloadingCutScene = false;
  int harvestorCutSceneTime = 0;
  furrow::Ref<furrow::Transform> harvestorSpawnPoint;
  furrow::Ref<furrow::GameObject> harvestorCutScene;
  furrow::Ref<furrow::GameObject> initialCutScene;
  int timeToWaitForFirstCutScene = 0;
  bool isLastObjective = false;
  furrow::Ref<furrow::GameObject> nextObjective;
  bool neededAtStart = false;
  bool dummyTrollysNeeded = false;
  bool needPlainer = false;
  bool needSeedSpreader = false;
  bool needPlougher = false;
  bool needSprayer = false;
  bool needWaterSprinkler = false;
  bool needTrolley = false;
  bool needGoats = false;
  bool needHorses = false;
  bool needWoods = false;
  bool needGrassLogs = false;
  bool needCottonLogs = false;
  bool needMilkCans = false;
  // Unset: the step types nothing; an empty text still opens the panel.
  std::optional<std::string> objectiveofThisLevel;
  furrow::Ref<furrow::Transform> afterTriggerTransformPoint{
      "ObjectiveController.afterTriggerTransformPoint"};
  std::vector<furrow::Ref<furrow::GameObject>> objectToDisable;
  std::string faderAnimationName;
  float animationTime = 1;
  float timeToWait = 0;
  std::vector<furrow::Ref<furrow::GameObject>> trolleys;
  bool isCutSceneAvailable = false;
  furrow::Ref<furrow::GameObject> cutScene;
  int timeToWaitForCutScene = 0;

  void OnEnable() override;
  void OnTriggerEnter(furrow::Collider& other) override;

  // Reached by delayed calls by name.
  void AfterFirstCutScene();
  void SetCamera();
  void SetKinematicTrue();
  void AfterFaderWork();
  void OffAttachables();
  void AfterHarvestorCutScene();
  void CheckForNextObjective();
  void AfterCutScene();
  void CheckForNext();
  void SetKinemtaicFalse();

 private:
  // How a fitted trolley sets the driving camera.
  enum class TrolleyCamera { Delayed, AtOnce };
  // The start-up fitting; after an opening cut-scene it differs in three small ways.
  void FitAtStart(bool afterCutScene);
  void FitTool(TrolleyCamera camera);
  void FitLoad(bool logGoats);
  // The vehicle's tool attachment component; logged when a step needs it and there is none.
  AttachedToolsTractor* TractorFor(const char* what) const;
  void ShowVehicleTrolley();
  void DisableObjects();
  void EnableCutScene();
  void SetTrolleyCamera();
  void ReleaseVehicle(bool canControl);
  void PlaceVehicle(const furrow::Ref<furrow::Transform>& point);
};
