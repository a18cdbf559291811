#pragma once

#include <vector>

#include "app/frontend/sound_mixer.h"

namespace furrow {

// The page's sound: the desktop's mixer played through Web Audio. Browsers keep a page
// silent until the player touches, clicks or types, so the page's side (web/page_library.js)
// makes or resumes its AudioContext on each such gesture and then pulls the mix from here on
// the main thread, where the game runs. Loops started before that (the menu tune) play on
// once it runs; a one-shot started while nothing can be heard is dropped instead of being
// heard late, all at once.
class WebAudioBackend : public SoundMixer {
 public:
  WebAudioBackend();
  ~WebAudioBackend() override;

  void Start(const SoundStart& sound) override;

  // The page's backend while there is one, else nullptr.
  static WebAudioBackend* Current();
  // The next `frames` samples at `rate` samples a second, in a buffer kept until the next pull.
  const float* Pull(int frames, int rate);

 private:
  std::vector<float> buffer_;
};

}  // namespace furrow
