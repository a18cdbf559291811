#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/player_settings.h"

namespace furrow {

// Where the player's own settings live while the game runs, below the game and the front ends:
// a front end fills it at start and, once a frame, applies and saves what changed
// (changeCount); the game's settings screen reads and changes it. A key the screen is waiting
// for is handed over here too, so the screen names no front end and no front end names it.
class PlayerSettingsHome {
 public:
  const PlayerSettings& settings() const { return settings_; }
  // Counts every Change, so a front end sees one without being called back.
  std::uint64_t changeCount() const { return changes_; }
  void Change(const PlayerSettings& settings);
  // Whether this front end can fill the screen (the window can, the page cannot).
  bool fullScreenOffered() const { return fullScreenOffered_; }
  void OfferFullScreen(bool offered) { fullScreenOffered_ = offered; }

  // The next key or pad button the player presses goes here instead of to the game.
  enum class Device { Key, PadButton };
  struct Pressed {
    Device device;
    std::string name;
  };
  void StartCapture();
  void StopCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  // From a front end: true when the press was captured (the game must not see it).
  bool Offer(Device device, std::string_view name);
  // The captured press, once.
  std::optional<Pressed> TakeCaptured();

 private:
  PlayerSettings settings_;
  std::uint64_t changes_ = 0;
  bool fullScreenOffered_ = false;
  bool capturing_ = false;
  std::optional<Pressed> captured_;
};

}  // namespace furrow
