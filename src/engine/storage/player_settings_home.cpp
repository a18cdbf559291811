/*
 * Holds the current settings, and passes one press from Offer, once StartCapture has armed it, to
 * TakeCaptured.
 */
#include "engine/storage/player_settings_home.h"

namespace furrow {

void PlayerSettingsHome::Change(const PlayerSettings& settings) {
  settings_ = settings;
  ++changes_;
}

void PlayerSettingsHome::StartCapture() {
  capturing_ = true;
  captured_.reset();
}

bool PlayerSettingsHome::Offer(Device device, std::string_view name) {
  if (!capturing_) return false;
  capturing_ = false;
  captured_ = Pressed{device, std::string(name)};
  return true;
}

std::optional<PlayerSettingsHome::Pressed> PlayerSettingsHome::TakeCaptured() {
  std::optional<Pressed> taken = std::move(captured_);
  // A moved-from optional still holds a value, so without this a second call would return a press
  // again.
  captured_.reset();
  return taken;
}

}  // namespace furrow
