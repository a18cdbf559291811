#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Animation;
class Collider;
class GameObject;
}  // namespace furrow

// The tools and loads a tractor carries as hidden children; lowers the recorded tool at a
// field boundary, raises it on leaving, and slows the tractor in speed-reducer zones.
class AttachedToolsTractor : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<AttachedToolsTractor>& type);

  // The spawned tractor's component: the first created while none is live.
  static inline furrow::Ref<AttachedToolsTractor> instance{"AttachedToolsTractor.instance"};

  furrow::Ref<furrow::GameObject> trolley;
  furrow::Ref<furrow::GameObject> plainer;
  furrow::Ref<furrow::GameObject> seedSpreader;
  furrow::Ref<furrow::GameObject> plougher;
  furrow::Ref<furrow::GameObject> sprayer;
  furrow::Ref<furrow::GameObject> waterSprinkler;
  furrow::Ref<furrow::GameObject> goats;
  furrow::Ref<furrow::GameObject> horses;
  furrow::Ref<furrow::GameObject> woods;
  furrow::Ref<furrow::GameObject> grassLogs;
  furrow::Ref<furrow::GameObject> cottonLogs;
  furrow::Ref<furrow::GameObject> milkCans;
  // The tool last fitted by the objective chain; never the trolley or a load.
  furrow::Ref<furrow::GameObject> currentlyAttachedTool{
      "AttachedToolsTractor.currentlyAttachedTool"};
  furrow::Ref<furrow::Animation> animationObject;
  std::string downAnimationName = "PloughDown";
  std::string UpAnimationName = "PloughUp";

  void Awake() override;
  void OnTriggerEnter(furrow::Collider& other) override;
  void OnTriggerExit(furrow::Collider& other) override;

 private:
  // The recorded tool's first child; logged and null when the tool has none.
  furrow::GameObject* WorkingPart() const;
};
