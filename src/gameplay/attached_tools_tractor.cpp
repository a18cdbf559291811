/*
 * Reacts to the trigger zones a tractor drives through. Entering a field boundary plays the
 * lowering animation and shows the working part of the recorded tool; leaving plays the raising
 * one and hides the part again. The level controller's setOffOnce flag, set as the field work
 * ends, stops later entries from lowering the tool. Speed zones cap the vehicle's top speed.
 */
#include "gameplay/attached_tools_tractor.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "gameplay/game_manger.h"
#include "vehicle/vehicle_controller.h"

namespace {

// The field work has ended; without a level controller it cannot have.
bool FieldWorkEnded(const furrow::GameObject& tractor) {
  // GameManger sets this flag when it ends the work with a tool still recorded, so re-entering the
  // boundary cannot show the part it has just hidden.
  if (GameManger::instance) return GameManger::instance->setOffOnce;
  furrow::Log::Error("AttachedToolsTractor on " + tractor.Path() +
                     ": no GameManger registered; field boundary handled as before the end");
  return false;
}

}  // namespace

void AttachedToolsTractor::Describe(furrow::TypeBuilder<AttachedToolsTractor>& type) {
  type.Field("trolley", &AttachedToolsTractor::trolley)
      .Field("plainer", &AttachedToolsTractor::plainer)
      .Field("seedSpreader", &AttachedToolsTractor::seedSpreader)
      .Field("plougher", &AttachedToolsTractor::plougher)
      .Field("sprayer", &AttachedToolsTractor::sprayer)
      .Field("waterSprinkler", &AttachedToolsTractor::waterSprinkler)
      .Field("goats", &AttachedToolsTractor::goats)
      .Field("horses", &AttachedToolsTractor::horses)
      .Field("woods", &AttachedToolsTractor::woods)
      .Field("grassLogs", &AttachedToolsTractor::grassLogs)
      .Field("cottonLogs", &AttachedToolsTractor::cottonLogs)
      .Field("milkCans", &AttachedToolsTractor::milkCans)
      .Field("currentlyAttachedTool", &AttachedToolsTractor::currentlyAttachedTool)
      .Field("animationObject", &AttachedToolsTractor::animationObject)
      .Field("downAnimationName", &AttachedToolsTractor::downAnimationName)
      .Field("UpAnimationName", &AttachedToolsTractor::UpAnimationName);
}

void AttachedToolsTractor::Awake() {
  // A second tractor does not take over while the first is live; GameManger reaches the fitted
  // tool through this reference.
  if (!instance) instance = this;
}

void AttachedToolsTractor::OnTriggerEnter(furrow::Collider& other) {
  if (other.CompareTag("PloughFieldBoundary") && !FieldWorkEnded(gameObject())) {
    animationObject->Play(downAnimationName);
    // The animation plays even with no tool recorded; only the part is skipped.
    if (furrow::GameObject* part = WorkingPart()) part->SetActive(true);
  }
  if (other.CompareTag("SpeedReducer")) {
    // Only the limit: leaving the zone keeps it until the next step releases the vehicle.
    if (auto* vehicle = GetComponent<furrow::VehicleController>())
      vehicle->maxSpeed = 20;
    else
      furrow::Log::Error("AttachedToolsTractor on " + gameObject().Path() +
                         ": no VehicleController to slow down");
  }
}

void AttachedToolsTractor::OnTriggerExit(furrow::Collider& other) {
  // Leaving still raises the tool after the field work has ended.
  if (!other.CompareTag("PloughFieldBoundary")) return;
  animationObject->Play(UpAnimationName);
  // Hides the same first child that entering showed, provided the recorded tool has not changed in
  // between.
  if (furrow::GameObject* part = WorkingPart()) part->SetActive(false);
}

furrow::GameObject* AttachedToolsTractor::WorkingPart() const {
  furrow::GameObject* tool = currentlyAttachedTool.Get();
  if (!tool) return nullptr;
  // Checked before GetChild(0), so a tool without children gives a logged null, which both trigger
  // handlers skip.
  if (tool->transform().childCount() == 0) {
    furrow::Log::Error("AttachedToolsTractor: tool " + tool->Path() + " has no working part");
    return nullptr;
  }
  return &tool->transform().GetChild(0)->gameObject();
}
