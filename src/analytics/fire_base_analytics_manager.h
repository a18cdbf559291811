#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

// Sends named events to the analytics SDK. Kept across scene loads; the scenes' buttons and
// animation events call the event operations, nothing in the game code does.
class FireBaseAnalyticsManager : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<FireBaseAnalyticsManager>& type);

  // The newest sender; a scene that brings another one takes the registration over.
  static inline furrow::Ref<FireBaseAnalyticsManager> instance{"FireBaseAnalyticsManager.instance"};

  void Awake() override;
  // Starts the SDK's dependency check; its completion (on the SDK's thread) only logs.
  void Start() override;

  // Sends `text` as the event name; a failed send is logged, never passed on.
  void CustomAnalytics(const std::string& text);
  // "LevelStart N" and "LevelComplete N" for the level being played (N from 1), in either mode.
  void LevelStartAnalyticsWheatMode();
  void LevelCompleteAnalyticsWheatMode();
  void LevelStartAnalyticsPumpkinMode();
  void LevelCompleteAnalyticsPumpkinMode();
  void PauseAnalytics();
  void ResumeAnalytics();
  void BackToMainMenuAnalytics();
};
