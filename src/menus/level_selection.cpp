/*
 * Shows the levels the player may press and turns a press into a scene change. On start it reads
 * the stored mode and progress, switches on one mode group and makes the reached buttons
 * clickable; stored numbers out of range are logged and brought back into it. A level press stores
 * its number before the load is scheduled, while a back press stores nothing. Both put up the
 * loading screen and change scene after `waitTime`, through a call made by name.
 */
#include "menus/level_selection.h"

#include <algorithm>

#include "ads/ads_manger.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "menus/menu_screen_opening.h"
#include "progress/keys.h"

void LevelSelection::Describe(furrow::TypeBuilder<LevelSelection>& type) {
  type.Field("allModesLevels", &LevelSelection::allModesLevels)
      .Field("allLevelsCottonMode", &LevelSelection::allLevelsCottonMode)
      .Field("loadingScreen", &LevelSelection::loadingScreen)
      .Field("waitTime", &LevelSelection::waitTime)
      .Field("nextSceneName", &LevelSelection::nextSceneName)
      .Field("previousSceneName", &LevelSelection::previousSceneName)
      .Field("mainAudioSource", &LevelSelection::mainAudioSource)
      .Field("clickAudioSource", &LevelSelection::clickAudioSource)
      .Field("clickClip", &LevelSelection::clickClip)
      .Field("backButton", &LevelSelection::backButton)
      .Field("levelSelectionScrollRect", &LevelSelection::levelSelectionScrollRect)
      .Field("onBoardingArrows", &LevelSelection::onBoardingArrows)
      .Method("OnLevelSelectionButtonClick", &LevelSelection::OnLevelSelectionButtonClick)
      .Method("OnBackButtonClick", &LevelSelection::OnBackButtonClick)
      .Method("PlayClip", &LevelSelection::PlayClip)
      .Method("SetSound", &LevelSelection::SetSound)
      .Method("SetVolume", &LevelSelection::SetVolume)
      .Method("CallNextScene", &LevelSelection::CallNextScene)
      .Method("CallPreviousScene", &LevelSelection::CallPreviousScene);
}

void LevelSelection::Start() {
  // The flag is set at once, so a later visit finds 1 and skips this guided look with going back
  // and scrolling switched off. The main menu tests the same flag for its own first hint.
  if (furrow::Prefs::GetInt(PreffsManager::firstTimeOnBoarding) == 0) {
    backButton->interactable = false;
    levelSelectionScrollRect->SetEnabled(false);
    onBoardingArrows->SetActive(true);
    furrow::Prefs::SetInt(PreffsManager::firstTimeOnBoarding, 1);
  }
  // Replaces whatever source the field held with the one on this object. It must come before
  // SetVolume, which uses it.
  mainAudioSource = GetComponent<furrow::AudioSource>();
  ShowModeGroup();
  UnlockLevels();
  SetSound();
  SetVolume();
  OpenMenuScreenAudioAndBanners(world());
}

void LevelSelection::ShowModeGroup() {
  int mode = furrow::Prefs::GetInt(PreffsManager::modeSelected);
  const int groups = static_cast<int>(allModesLevels.size());
  if (mode < 0 || mode >= groups) {
    furrow::Log::Error("LevelSelection on '" + gameObject().Path() + "': stored mode " +
                       std::to_string(mode) + " has no group in allModesLevels (" +
                       std::to_string(groups) + " groups); showing the first group");
    // With no groups there is no first one to fall back on. Otherwise a stored 3 with two groups
    // shows group 0, and the store keeps its 3.
    if (groups == 0) return;
    mode = 0;
  }
  allModesLevels[static_cast<std::size_t>(mode)]->SetActive(true);
}

void LevelSelection::UnlockLevels() {
  const int stored = furrow::Prefs::GetInt(PreffsManager::cottonModeLevelsUnlocked);
  const int last = static_cast<int>(allLevelsCottonMode.size()) - 1;
  // The stored value is the highest open index, not a count: with 10 buttons, 12 becomes 9 and
  // opens all ten, and -1 becomes 0 and opens the first. The max keeps the upper bound from
  // falling below the lower one when the list is empty, which std::clamp does not allow.
  int unlocked = std::clamp(stored, 0, std::max(last, 0));
  if (unlocked != stored || last < 0) {
    furrow::Log::Error("LevelSelection on '" + gameObject().Path() + "': stored unlocked level " +
                       std::to_string(stored) + " is outside allLevelsCottonMode (" +
                       std::to_string(last + 1) + " buttons); unlocking up to " +
                       std::to_string(last < 0 ? -1 : unlocked));
    if (last < 0) return;
  }
  // This only opens buttons: those past `unlocked` keep the state the scene gave them, so they
  // must start out not clickable.
  for (int i = 0; i <= unlocked; ++i)
    allLevelsCottonMode[static_cast<std::size_t>(i)]->interactable = true;
}

void LevelSelection::OnLevelSelectionButtonClick(int levelNumber) {
  PlayClip();
  furrow::Prefs::SetInt(PreffsManager::levelNumberCottonMode, levelNumber);
  loadingScreen->SetActive(true);
  Invoke("CallNextScene", static_cast<float>(waitTime));
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Hide_Center_Top();
    AdsManger::Instance->Large_Banner_Show_Right_Bottom();
    AdsManger::Instance->ShowInterstitial();
  }
}

void LevelSelection::OnBackButtonClick() {
  loadingScreen->SetActive(true);
  Invoke("CallPreviousScene", static_cast<float>(waitTime));
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Hide_Center_Top();
    AdsManger::Instance->Large_Banner_Show_Right_Bottom();
  }
}

void LevelSelection::PlayClip() { clickAudioSource->PlayOneShot(clickClip); }

void LevelSelection::SetSound() {
  clickAudioSource->SetVolume(StoredVolume(PreffsManager::currentSoundSettings));
}

void LevelSelection::SetVolume() {
  mainAudioSource->SetVolume(StoredVolume(PreffsManager::currentVolumeSettings));
}

void LevelSelection::CallNextScene() { furrow::SceneManager::LoadScene(nextSceneName); }

void LevelSelection::CallPreviousScene() { furrow::SceneManager::LoadScene(previousSceneName); }
