/*
 * Start ties each of four buttons to its own handler, and each handler passes its pair of images
 * to Swap, which activates one image's object and deactivates the other's. Music and sound share
 * no state, and Start leaves the images as it finds them until a press. All four buttons must be
 * set before Start runs, and a pair's images before its buttons are pressed.
 */
#include "menus/sound_setting.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace {

// Sets both states outright instead of toggling, so pressing the same button twice changes nothing
// more.
void Swap(const furrow::Ref<furrow::Image>& shown, const furrow::Ref<furrow::Image>& hidden) {
  shown->gameObject().SetActive(true);
  hidden->gameObject().SetActive(false);
}
}  // namespace

void SoundSetting::Describe(furrow::TypeBuilder<SoundSetting>& type) {
  type.Field("MusicON", &SoundSetting::MusicON)
      .Field("MusicOnImage", &SoundSetting::MusicOnImage)
      .Field("MusicOff", &SoundSetting::MusicOff)
      .Field("MusicOffImage", &SoundSetting::MusicOffImage)
      .Field("SoundON", &SoundSetting::SoundON)
      .Field("SoundOnImage", &SoundSetting::SoundOnImage)
      .Field("SoundOff", &SoundSetting::SoundOff)
      .Field("SoundOffImage", &SoundSetting::SoundOffImage)
      .Method("MusicON_Btn_press", &SoundSetting::MusicON_Btn_press)
      .Method("MusicOff_Btn_press", &SoundSetting::MusicOff_Btn_press)
      .Method("SoundON_Btn_press", &SoundSetting::SoundON_Btn_press)
      .Method("SoundOff_Btn_press", &SoundSetting::SoundOff_Btn_press);
}

void SoundSetting::Start() {
  // The buttons may outlive this component; a dead handle makes the listener do nothing.
  furrow::Ref<SoundSetting> self(this);
  auto bind = [&self](furrow::Button& button, void (SoundSetting::*handler)()) {
    // The listener holds its own copies of self and handler, because it runs after Start has
    // returned and its locals are gone.
    button.onClick.AddListener([self, handler] {
      if (self) (self.Get()->*handler)();
    });
  };
  bind(*MusicON, &SoundSetting::MusicON_Btn_press);
  bind(*MusicOff, &SoundSetting::MusicOff_Btn_press);
  bind(*SoundON, &SoundSetting::SoundON_Btn_press);
  bind(*SoundOff, &SoundSetting::SoundOff_Btn_press);
}

void SoundSetting::MusicON_Btn_press() { Swap(MusicOnImage, MusicOffImage); }
void SoundSetting::MusicOff_Btn_press() { Swap(MusicOffImage, MusicOnImage); }
void SoundSetting::SoundON_Btn_press() { Swap(SoundOnImage, SoundOffImage); }
void SoundSetting::SoundOff_Btn_press() { Swap(SoundOffImage, SoundOnImage); }
