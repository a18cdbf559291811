#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace furrow {
class Button;
class Image;
}  // namespace furrow

// The image-only music and sound switch: each button shows its own image and hides the
// opposite one. Volumes and stored settings are left alone.
class SoundSetting : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<SoundSetting>& type);

  furrow::Ref<furrow::Button> MusicON{"SoundSetting.MusicON"};
  furrow::Ref<furrow::Image> MusicOnImage{"SoundSetting.MusicOnImage"};
  furrow::Ref<furrow::Button> MusicOff{"SoundSetting.MusicOff"};
  furrow::Ref<furrow::Image> MusicOffImage{"SoundSetting.MusicOffImage"};
  furrow::Ref<furrow::Button> SoundON{"SoundSetting.SoundON"};
  furrow::Ref<furrow::Image> SoundOnImage{"SoundSetting.SoundOnImage"};
  furrow::Ref<furrow::Button> SoundOff{"SoundSetting.SoundOff"};
  furrow::Ref<furrow::Image> SoundOffImage{"SoundSetting.SoundOffImage"};

  void Start() override;

  void MusicON_Btn_press();
  void MusicOff_Btn_press();
  void SoundON_Btn_press();
  void SoundOff_Btn_press();
};
