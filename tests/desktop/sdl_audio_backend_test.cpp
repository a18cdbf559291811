#include "app/desktop/sdl_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace furrow {
namespace {

// Without a sound card SDL's dummy driver still runs the device's thread, which pulls the mix:
// a short click started on the game's side is played out and dropped.
TEST(SdlAudioBackendTest, TheDevicePullsTheMix) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioBackend backend;
  SoundStart click;
  click.voice = 1;
  click.clip = "button_click";
  click.volume = 1;
  backend.Start(click);
  EXPECT_EQ(backend.voiceCount(), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (backend.voiceCount() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(backend.voiceCount(), 0) << "SDL's thread never played the click";
}

}  // namespace
}  // namespace furrow
