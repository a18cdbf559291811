/*
 * Holds the device state in fields that the setters write and the Device getters read under one
 * non-recursive mutex. Methods that build on another locking accessor take no lock themselves,
 * since locking twice on one thread would deadlock.
 */
#include "platform/device/simulated_device.h"

#include <utility>

#include "platform/device/recording_url_opener.h"

namespace furrow {

SimulatedDevice::SimulatedDevice(std::shared_ptr<UrlOpener> opener)
    : opener_(opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>()) {}

void SimulatedDevice::SetReachability(NetworkReachability reachability) {
  std::lock_guard lock(mutex_);
  reachability_ = reachability;
}

void SimulatedDevice::SetDate(std::optional<LocalDate> date) {
  std::lock_guard lock(mutex_);
  date_ = date;
}

void SimulatedDevice::SetUrlOpener(std::shared_ptr<UrlOpener> opener) {
  std::lock_guard lock(mutex_);
  // A null opener becomes a fresh recorder, so opener_ is never null and OpenURL can call it
  // unchecked.
  opener_ = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

std::shared_ptr<UrlOpener> SimulatedDevice::urlOpener() const {
  std::lock_guard lock(mutex_);
  return opener_;
}

std::vector<SleepTimeout> SimulatedDevice::sleepTimeoutHistory() const {
  std::lock_guard lock(mutex_);
  return sleepTimeouts_;
}

int SimulatedDevice::quitCount() const {
  std::lock_guard lock(mutex_);
  return quitCount_;
}

NetworkReachability SimulatedDevice::reachability() const {
  std::lock_guard lock(mutex_);
  return reachability_;
}

LocalDate SimulatedDevice::Today() const {
  std::lock_guard lock(mutex_);
  return date_ ? *date_ : LocalDate::Today();
}

void SimulatedDevice::SetSleepTimeout(SleepTimeout timeout) {
  std::lock_guard lock(mutex_);
  sleepTimeout_ = timeout;
  // Repeated values are appended too; the initial setting is not in the history.
  sleepTimeouts_.push_back(timeout);
}

SleepTimeout SimulatedDevice::sleepTimeout() const {
  std::lock_guard lock(mutex_);
  return sleepTimeout_;
}

void SimulatedDevice::Quit() {
  std::lock_guard lock(mutex_);
  ++quitCount_;
}

bool SimulatedDevice::quitRequested() const { return quitCount() > 0; }

// urlOpener() returns a shared copy and releases the lock before Open runs, so a slow opener
// blocks no other caller and a concurrent replacement cannot destroy it.
void SimulatedDevice::OpenURL(const std::string& url) { urlOpener()->Open(url); }

void SimulatedDevice::SetTouchScreen(bool touch) {
  std::lock_guard lock(mutex_);
  touchScreen_ = touch;
}

bool SimulatedDevice::touchScreen() const {
  std::lock_guard lock(mutex_);
  return touchScreen_;
}

}  // namespace furrow
