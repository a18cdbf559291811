#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AudioClip;
class Text;
}  // namespace furrow

// Types `Statement` into a label letter by letter, one click a letter, once per start of its
// object. The click plays on the audio source of the same object.
class T_Text : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<T_Text>& type);

  std::string Statement;
  furrow::Ref<furrow::Text> MyText;
  furrow::AudioClip* clip = nullptr;

  void Start() override;
  void ButtonClick();

 private:
  furrow::Routine TypeStatement();

  bool reportedSilence_ = false;
};
