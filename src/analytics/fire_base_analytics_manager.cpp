#include "analytics/fire_base_analytics_manager.h"

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "gameplay/game_manger.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/dependency_status.h"
#include "progress/preffs_manager.h"

namespace {

// The level being played, counted from 1: the stored level the level scene starts (0 for the
// first), widened so that a stored maximum cannot overflow. Both modes play the one road.
std::string LevelName(std::string_view prefix) {
  const long long played = furrow::Prefs::GetInt(PreffsManager::levelNumberCottonMode);
  return std::string(prefix) + std::to_string(played + 1);
}

// The event goes out first; a failing SDK call skips the log line and reaches the caller. An
// event is news, not a fault: its line is logged as information.
void SendLevelEvent(std::string_view prefix) {
  // NEXT on the last level's complete panel goes back to the menu: no level starts.
  const long long played = furrow::Prefs::GetInt(PreffsManager::levelNumberCottonMode);
  if (GameManger::instance &&
      played >= static_cast<long long>(GameManger::instance->gameplayLevels.size()))
    return;
  const std::string name = LevelName(prefix);
  furrow::AnalyticsSdk::Current()->LogEvent(name);
  furrow::Log::Info(name);
}

void SendFixedEvent(const std::string& name) {
  furrow::AnalyticsSdk::Current()->LogEvent(name);
  furrow::Log::Info(name);
}
}  // namespace

void FireBaseAnalyticsManager::Describe(furrow::TypeBuilder<FireBaseAnalyticsManager>& type) {
  // The quoted names are separate from the C++ ones: a renamed method keeps its registered name
  // until the string here is changed too.
  type.Method("CustomAnalytics", &FireBaseAnalyticsManager::CustomAnalytics)
      .Method("LevelStartAnalyticsWheatMode",
              &FireBaseAnalyticsManager::LevelStartAnalyticsWheatMode)
      .Method("LevelCompleteAnalyticsWheatMode",
              &FireBaseAnalyticsManager::LevelCompleteAnalyticsWheatMode)
      .Method("LevelStartAnalyticsPumpkinMode",
              &FireBaseAnalyticsManager::LevelStartAnalyticsPumpkinMode)
      .Method("LevelCompleteAnalyticsPumpkinMode",
              &FireBaseAnalyticsManager::LevelCompleteAnalyticsPumpkinMode)
      .Method("PauseAnalytics", &FireBaseAnalyticsManager::PauseAnalytics)
      .Method("ResumeAnalytics", &FireBaseAnalyticsManager::ResumeAnalytics)
      .Method("BackToMainMenuAnalytics", &FireBaseAnalyticsManager::BackToMainMenuAnalytics);
}

void FireBaseAnalyticsManager::Awake() {
  // Assigned without looking for an earlier sender, so the last Awake to run decides; the earlier
  // object is not destroyed here.
  instance = this;
  furrow::DontDestroyOnLoad(gameObject());
}

void FireBaseAnalyticsManager::Start() {
  // The completion may run after this object is gone, so it captures nothing of it.
  furrow::AnalyticsSdk::Current()->CheckAndFixDependencies([](furrow::DependencyStatus status) {
    if (status == furrow::DependencyStatus::Available)
      furrow::Log::Info("Analytics dependencies are available");
    else
      furrow::Log::Error("Could not resolve all analytics dependencies: " +
                         std::string(furrow::DependencyStatusName(status)));
  });
}

void FireBaseAnalyticsManager::CustomAnalytics(const std::string& text) {
  // The other event operations let a failing SDK call reach their caller; here exceptions derived
  // from std::exception end in the log. The text goes out unchanged, an empty one included.
  try {
    furrow::AnalyticsSdk::Current()->LogEvent(text);
  } catch (const std::exception&) {
    furrow::Log::Error("String Not Sent");
  }
}

void FireBaseAnalyticsManager::LevelStartAnalyticsWheatMode() { SendLevelEvent("LevelStart "); }

void FireBaseAnalyticsManager::LevelCompleteAnalyticsWheatMode() {
  SendLevelEvent("LevelComplete ");
}

void FireBaseAnalyticsManager::LevelStartAnalyticsPumpkinMode() { SendLevelEvent("LevelStart "); }

void FireBaseAnalyticsManager::LevelCompleteAnalyticsPumpkinMode() {
  SendLevelEvent("LevelComplete ");
}

void FireBaseAnalyticsManager::PauseAnalytics() { SendFixedEvent("Game Paused"); }

void FireBaseAnalyticsManager::ResumeAnalytics() { SendFixedEvent("Game Resumed"); }

void FireBaseAnalyticsManager::BackToMainMenuAnalytics() { SendFixedEvent("Back To Main Menu"); }
