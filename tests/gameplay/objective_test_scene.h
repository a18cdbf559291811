/*
 * Builds a small scene from JSON text and gives tests short access to its parts. SceneObjects
 * writes the fixed objects and splices in the caller's level children and extra roots; Step writes
 * one such level child. ChainScene wraps that text in a scene description, builds it into its own
 * world and runs the first frame, after which tests move the tractor by setting its position and
 * let frames deliver the trigger events. The JSON refers to objects by absolute path, so renaming
 * one means changing the references and the accessors too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "gameplay/objective_controller.h"
#include "vehicle/driving_camera.h"
#include "vehicle/vehicle_controller.h"

namespace objective_test {

// The level controller is disabled so that only its helpers run, not the level start-up.
// The tractor carries every tool (each with a working part) and every load; its first child
// stands in for the level-end camera.
inline std::string SceneObjects(const std::string& levelChildren, const std::string& moreRoots) {
  // Both arguments are JSON fragments without enclosing brackets: objects separated by commas.
  // `levelChildren` lands inside the children array of "Level" and may be empty. `moreRoots`
  // follows "Level" in the outer array, and its leading comma is added only when there is
  // something to add, since a trailing comma would not be valid JSON.
  return R"([
  {"name": "GameManager", "components": [{"type": "AudioSource"}, {"type": "GameManger",
    "enabled": false, "currentPlayer": "/Tractor", "vehicleCanvas": "/VehicleCanvas",
    "vehicleCamera": "/VehicleCamera", "gameCompletePanel": "/Canvas/CompletePanel",
    "coinsOnEachLevel": [250], "coinsTextOnLevelCompletion": "/Canvas/CompletePanel/Coins",
    "objectivePanel": "/Canvas/ObjectivePanel", "objectiveText": "/Canvas/ObjectivePanel/Text",
    "okayButtonObjectivePanel": "/Canvas/ObjectivePanel/Okay", "fader": "/Canvas/Fader",
    "faderAnimation": "/Canvas/Fader", "ploughingBar": "/Canvas/PloughingBar",
    "fillerImage": "/Canvas/PloughingBar/Fill", "maxValueofPloughToReach": 1}]},
  {"name": "VehicleCanvas"},
  {"name": "VehicleCamera", "components": [{"type": "DrivingCamera", "target": "/Tractor"}]},
  {"name": "Canvas", "children": [
    {"name": "ObjectivePanel", "active": false, "children": [
      {"name": "Text", "components": [{"type": "Text"}]},
      {"name": "Okay", "components": [{"type": "Button"}]}]},
    {"name": "Fader", "active": false,
     "components": [{"type": "Animation", "clips": [{"name": "Fade", "length": 1}]}]},
    {"name": "PloughingBar", "active": false,
     "children": [{"name": "Fill", "components": [{"type": "Image", "fillAmount": 0}]}]},
    {"name": "CompletePanel", "active": false,
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]}]},
  {"name": "Tractor", "tag": "Player", "position": [0, 0, -100], "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [2, 2, 4]}, {"type": "VehicleController"},
    {"type": "Animation", "clips": [{"name": "PloughDown", "length": 0.5},
                                    {"name": "PloughUp", "length": 0.5}]},
    {"type": "AttachedToolsTractor", "trolley": "/Tractor/Trolley", "plainer": "/Tractor/Plainer",
     "seedSpreader": "/Tractor/SeedSpreader", "plougher": "/Tractor/Plougher",
     "sprayer": "/Tractor/Sprayer", "waterSprinkler": "/Tractor/WaterSprinkler",
     "goats": "/Tractor/Goats", "horses": "/Tractor/Horses", "woods": "/Tractor/Woods",
     "grassLogs": "/Tractor/GrassLogs", "cottonLogs": "/Tractor/CottonLogs",
     "milkCans": "/Tractor/MilkCans", "animationObject": "/Tractor"}],
   "children": [
    {"name": "LevelEndCam", "active": false},
    {"name": "Trolley", "active": false},
    {"name": "Plainer", "active": false, "children": [{"name": "Work", "active": false}]},
    {"name": "SeedSpreader", "active": false, "children": [{"name": "Work", "active": false}]},
    {"name": "Plougher", "active": false, "children": [{"name": "Work", "active": false}]},
    {"name": "Sprayer", "active": false, "children": [{"name": "Work", "active": false}]},
    {"name": "WaterSprinkler", "active": false, "children": [{"name": "Work", "active": false}]},
    {"name": "Goats", "active": false}, {"name": "Horses", "active": false},
    {"name": "Woods", "active": false}, {"name": "GrassLogs", "active": false},
    {"name": "CottonLogs", "active": false}, {"name": "MilkCans", "active": false}]},
  {"name": "Level", "children": [)" +
         levelChildren + "]}" + (moreRoots.empty() ? "" : ", " + moreRoots) + "]";
}

// A step at `position` with a 6 x 4 x 6 trigger volume; `fields` are more of its
// ObjectiveController fields, such as R"("nextObjective": "/Level/Step2")".
inline std::string Step(const std::string& name, const std::string& position,
                        const std::string& fields) {
  // `position` is JSON text such as "[0, 0, 40]", which puts the trigger at z = 37 to 43. `fields`
  // comes without a leading comma, as one is added here when it is not empty. The step starts
  // inactive, so something has to activate it before it can react to the tractor. "Fade" must
  // match the clip name on the Fader object in SceneObjects.
  return R"({"name": ")" + name + R"(", "active": false, "position": )" + position +
         R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6]},
    {"type": "ObjectiveController", "faderAnimationName": "Fade")" +
         (fields.empty() ? "" : ", " + fields) + "}]}";
}

// A world on a fixed 20 ms step holding the scene above.
class ChainScene {
 public:
  explicit ChainScene(const std::string& levelChildren, const std::string& moreRoots = "")
      : world_(furrow::WorldOptions{}) {
    // Set before the scene is built and before the first frame, so that all frames last 20 ms, 50
    // to a second of game time, and tests can compare times exactly enough.
    world_.SetClock(std::make_unique<furrow::FixedClock>(0.02));
    furrow::SceneLoader loader("");
    // The array from SceneObjects becomes the "objects" value of a complete scene description; the
    // closing brace added at the end matches the one opened here.
    auto desc = loader.ReadSceneText(R"({"format": 1, "scene": "Chain", "objects": )" +
                                         SceneObjects(levelChildren, moreRoots) + "}",
                                     "chain.json");
    // `desc` is dereferenced without a check, so the fragments passed in have to parse.
    furrow::SceneBuilder(world_).BuildScene(*desc);
    // One frame has already run when a test gets the scene, so its own first RunFrame is the
    // second frame of this world.
    world_.RunFrame();
  }

  furrow::World& world() { return world_; }
  // Finds inactive objects as well, which Active and the tests that switch tools on rely on. An
  // unknown path throws with its name.
  furrow::GameObject& Object(const std::string& path) {
    furrow::GameObject* object = world_.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // Reads the object's own flag and ignores its parents: the okay button can count as active while
  // the panel around it is hidden.
  bool Active(const std::string& path) { return Object(path).activeSelf(); }
  // Inside this class the name hides the free function Step, which writes the JSON; this one
  // fetches the component of a step already built. The step has to be a direct child of "Level"
  // and carry an ObjectiveController.
  ObjectiveController& Step(const std::string& name) {
    return *Object("/Level/" + name).GetComponent<ObjectiveController>();
  }
  // The component is found although it is disabled, so tests can set its flags directly.
  GameManger& Controller() { return *Object("/GameManager").GetComponent<GameManger>(); }
  furrow::GameObject& Tractor() { return Object("/Tractor"); }
  furrow::Rigidbody& Body() { return *Tractor().GetComponent<furrow::Rigidbody>(); }
  furrow::VehicleController& Driving() {
    return *Tractor().GetComponent<furrow::VehicleController>();
  }
  AttachedToolsTractor& Tools() { return *Tractor().GetComponent<AttachedToolsTractor>(); }
  furrow::DrivingCamera& Camera() {
    return *Object("/VehicleCamera").GetComponent<furrow::DrivingCamera>();
  }
  // RunUntil stops 1 ms short of its target when comparing with this value, so that float rounding
  // in the summed 20 ms steps does not cost an extra frame.
  float Now() { return furrow::Time::time(); }

  // Puts the tractor at the object's place (inside its volume); the enter comes with the
  // next frame's physics step. Returns the game time of that frame.
  float DriveInto(const std::string& path) {
    // A jump, not a drive: no inputs are involved and no travel time passes, so the returned time
    // is exactly one frame after the call.
    Tractor().transform().SetPosition(Object(path).transform().position());
    world_.RunFrame();
    return Now();
  }
  // Returns the tractor to the position SceneObjects starts it at; the frame lets the physics step
  // notice that it has left the volume.
  void DriveAway() {
    Tractor().transform().SetPosition({0, 0, -100});
    world_.RunFrame();
  }
  // Runs frames until game time `t`.
  void RunUntil(float t) {
    while (Now() < t - 0.001f) world_.RunFrame();
  }

 private:
  // Owns the objects behind the references handed out above, so those must not be used after the
  // ChainScene is gone.
  furrow::World world_;
};

}  // namespace objective_test
