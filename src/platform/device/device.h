#pragma once

#include <memory>
#include <string>

#include "platform/device/local_date.h"

namespace furrow {

enum class NetworkReachability : int { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// How long the screen stays lit without input.
enum class SleepTimeout : int { NeverSleep, SystemSetting };

// The phone around the game: network, clock, screen, app life and links.
class Device {
 public:
  virtual ~Device() = default;

  // The installed device; by default a simulated one (online, today's date, URLs logged).
  static std::shared_ptr<Device> Current();
  // Pass nullptr to go back to the default.
  static void SetCurrent(std::shared_ptr<Device> device);

  virtual NetworkReachability reachability() const = 0;
  virtual LocalDate Today() const = 0;
  virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
  virtual SleepTimeout sleepTimeout() const = 0;
  // Asks the application to end; the front end or runner stops after the frame.
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
  virtual void OpenURL(const std::string& url) = 0;
  // Whether the player plays by touching the screen (a phone) or with a mouse and keys.
  virtual bool touchScreen() const = 0;
};

}  // namespace furrow
