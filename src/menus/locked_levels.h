#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace furrow

// Makes the level selection's locked levels look locked and answer a tap: while a level's
// button cannot be clicked its lock shows and its tap catcher (a button over it) is live; a
// tap says which level opens it, for a few seconds. The list's page buttons can be clicked only
// while the list scrolls (not on the first run).
class LockedLevels : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<LockedLevels>& type);

  std::vector<furrow::Ref<furrow::Button>> levels;
  std::vector<furrow::Ref<furrow::GameObject>> locks;
  std::vector<furrow::Ref<furrow::GameObject>> tapCatchers;
  furrow::Ref<furrow::Text> message{"LockedLevels.message"};
  furrow::Ref<furrow::ScrollRect> list{"LockedLevels.list"};
  std::vector<furrow::Ref<furrow::Button>> pageButtons;
  float messageSeconds = 2.5f;

  void LateUpdate() override;
  // A tap on locked level `index` (0 for level 01).
  void SayLocked(int index);
  void HideMessage();
};
