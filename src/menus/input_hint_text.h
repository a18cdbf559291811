#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Says a hint in the words of the player's input: `touchText` on a touch screen ("TAP TO
// PLAY"), `pointerText` with a mouse and keys.
class InputHintText : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<InputHintText>& type);

  std::string touchText;
  std::string pointerText;

  void OnEnable() override;
};
