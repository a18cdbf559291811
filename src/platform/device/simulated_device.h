#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/url_opener.h"

namespace furrow {

// A device whose state is set by the app and tests, with every change recorded.
class SimulatedDevice : public Device {
 public:
  // Without an opener, URLs go to a RecordingUrlOpener.
  explicit SimulatedDevice(std::shared_ptr<UrlOpener> opener = nullptr);

  void SetReachability(NetworkReachability reachability);
  // Fixes the date; nullopt follows the system clock again.
  void SetDate(std::optional<LocalDate> date);
  void SetUrlOpener(std::shared_ptr<UrlOpener> opener);
  // A phone unless told otherwise: the window has a mouse and keys.
  void SetTouchScreen(bool touch);
  std::shared_ptr<UrlOpener> urlOpener() const;

  std::vector<SleepTimeout> sleepTimeoutHistory() const;
  int quitCount() const;

  NetworkReachability reachability() const override;
  LocalDate Today() const override;
  void SetSleepTimeout(SleepTimeout timeout) override;
  SleepTimeout sleepTimeout() const override;
  void Quit() override;
  bool quitRequested() const override;
  void OpenURL(const std::string& url) override;
  bool touchScreen() const override;

 private:
  mutable std::mutex mutex_;
  NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
  std::optional<LocalDate> date_;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  std::vector<SleepTimeout> sleepTimeouts_;
  int quitCount_ = 0;
  bool touchScreen_ = true;
  std::shared_ptr<UrlOpener> opener_;
};

}  // namespace furrow
