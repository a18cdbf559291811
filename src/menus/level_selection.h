#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AudioSource;
class Button;
class GameObject;
class ScrollRect;
}  // namespace furrow

// The level selection screen: shows the chosen mode's level buttons, unlocks them up to the
// player's progress, guides a first-time player and starts the chosen level.
class LevelSelection : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<LevelSelection>& type);

  std::vector<furrow::Ref<furrow::GameObject>> allModesLevels;
  std::vector<furrow::Ref<furrow::Button>> allLevelsCottonMode;
  furrow::Ref<furrow::GameObject> loadingScreen;
  int waitTime = 3;
  std::string nextSceneName;
  std::string previousSceneName;
  furrow::Ref<furrow::AudioSource> mainAudioSource;
  furrow::Ref<furrow::AudioSource> clickAudioSource;
  furrow::AudioClip* clickClip = nullptr;
  furrow::Ref<furrow::Button> backButton;
  furrow::Ref<furrow::ScrollRect> levelSelectionScrollRect{
      "LevelSelection.levelSelectionScrollRect"};
  furrow::Ref<furrow::GameObject> onBoardingArrows;

  void Start() override;

  void OnLevelSelectionButtonClick(int levelNumber);
  void OnBackButtonClick();
  void PlayClip();
  void SetSound();
  void SetVolume();
  void CallNextScene();
  void CallPreviousScene();

 private:
  void ShowModeGroup();
  void UnlockLevels();
};
