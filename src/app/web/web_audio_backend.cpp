#include "app/web/web_audio_backend.h"

#include <emscripten.h>

#include <cstddef>

// The page's side: web/page_library.js.
extern "C" {
void furrow_audio_open();
int furrow_audio_live();
}

namespace furrow {

namespace {
WebAudioBackend* current = nullptr;
}  // namespace

WebAudioBackend::WebAudioBackend() {
  current = this;
  furrow_audio_open();
}

WebAudioBackend::~WebAudioBackend() {
  if (current == this) current = nullptr;
}

void WebAudioBackend::Start(const SoundStart& sound) {
  if (!sound.loop && !furrow_audio_live()) return;
  SoundMixer::Start(sound);
}

WebAudioBackend* WebAudioBackend::Current() { return current; }

const float* WebAudioBackend::Pull(int frames, int rate) {
  if (frames < 0) frames = 0;
  if (buffer_.size() < static_cast<std::size_t>(frames)) buffer_.resize(frames);
  if (rate != this->rate()) SetRate(rate);
  Mix(buffer_.data(), frames);
  return buffer_.data();
}

}  // namespace furrow

// For the page's audio node: the next `frames` samples of the game's sounds; null when the game
// has no backend (the node plays silence).
extern "C" EMSCRIPTEN_KEEPALIVE const float* furrow_audio_mix(int frames, int rate) {
  furrow::WebAudioBackend* backend = furrow::WebAudioBackend::Current();
  return backend ? backend->Pull(frames, rate) : nullptr;
}
