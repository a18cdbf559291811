#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Button;
class Image;
}  // namespace furrow

// The image-only music and sound switch: each button shows its own image and hides the
// opposite one. Volumes and stored settings are left alone.
class SoundSetting : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<SoundSetting>& type);

  furrow::Ref<furrow::Button> MusicON;
  furrow::Ref<furrow::Image> MusicOnImage;
  furrow::Ref<furrow::Button> MusicOff;
  furrow::Ref<furrow::Image> MusicOffImage;
  furrow::Ref<furrow::Button> SoundON;
  furrow::Ref<furrow::Image> SoundOnImage;
  furrow::Ref<furrow::Button> SoundOff;
  furrow::Ref<furrow::Image> SoundOffImage;

  void Start() override;

  void MusicON_Btn_press();
  void MusicOff_Btn_press();
  void SoundON_Btn_press();
  void SoundOff_Btn_press();
};
