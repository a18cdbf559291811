#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AudioSource;
class Button;
class Canvas;
class GameObject;
}  // namespace furrow

class DailyReward;

// The "MainMenu" scene: main panel, daily reward hook, settings popup, exit confirmation,
// free coins, mode selection and the hand-over to the garage behind a loading screen; also
// the share, rate, more-games and quit buttons.
class MenuManager : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<MenuManager>& type);

  // Store links of the build.
  static constexpr std::string_view kPackageIdentifier = "com.furrow.farming";
  static constexpr std::string_view kPublisherStoreName = "Furrow Games";

  static inline furrow::Ref<MenuManager> instance{"MenuManager.instance"};

  furrow::Ref<furrow::GameObject> setting_pop;
  furrow::Ref<furrow::GameObject> MainMenu_panel;
  furrow::Ref<DailyReward> dailyReward;
  std::string ShareTitle;
  std::string ShareSubject;
  std::string gameLink;
  furrow::Ref<furrow::Canvas> ModeCanvas;
  std::vector<furrow::Ref<furrow::GameObject>> controllButtonHighlighters;
  std::vector<furrow::Ref<furrow::GameObject>> volumeSelectedIndicator;
  std::vector<furrow::Ref<furrow::GameObject>> soundSelectedIndicator;
  furrow::Ref<furrow::AudioSource> mainAudioSource;
  furrow::Ref<furrow::AudioSource> clickAudioSource;
  furrow::AudioClip* clickClip = nullptr;
  furrow::Ref<furrow::GameObject> Exitpop;
  furrow::Ref<furrow::Button> No_btn;
  // One entry per mode, by mode index; each entry's first child is its highlight.
  std::vector<furrow::Ref<furrow::GameObject>> allGameModes;
  furrow::Ref<furrow::GameObject> loadingScreen;
  int loadingScreenTime = 0;
  std::string nextSceneName = "Inappurchase";
  furrow::Ref<furrow::Button> playButtonModeSelection;
  furrow::Ref<furrow::Button> backButtonModeSelection;
  furrow::Ref<furrow::GameObject> forPlayButtonMainMenu;
  furrow::Ref<furrow::GameObject> forModeSelectButtonModeSelection{
      "MenuManager.forModeSelectButtonModeSelection"};
  furrow::Ref<furrow::GameObject> forPlayButtonModeSelection{
      "MenuManager.forPlayButtonModeSelection"};

  void Awake() override;
  void Start() override;

  void PlayClickSound();
  void play();
  void Setting_pop();
  void CloseSetting();
  void Exit();
  void ExitButtonClick();
  void closeExit();
  void OnWatchVideoForHundredCoins();
  void SelectMode(int modeIndex);
  // Schedules the one scene change of this visit; later presses only click.
  void OnPlayButtonModeSelection();
  void OnBackButtonModeSelection();
  void NextScene();
  void ShowTarget(furrow::GameObject* Target);
  void HideTarget(furrow::GameObject* Target);

  // Settings popup.
  void SetSettingsForStart();
  void SetSound();
  void SetVolume();
  void ControllButtons(int buttonIndex);
  void VolumeSetting(int volumeSelected);
  void SoundSetting(int soundSelected);

  // Leaving the game's screens.
  void OnShareClicked();
  void Rateus_pop();
  void MoreGame();
  void QuitGame();

 private:
  // The live entry of `list` at `index`, or nullptr after an error line naming the field.
  furrow::GameObject* Entry(const std::vector<furrow::Ref<furrow::GameObject>>& list, int index,
                            std::string_view field) const;
  // The highlight (first child) of the mode entry at `modeIndex`, or nullptr after an error.
  furrow::GameObject* ModeHighlight(int modeIndex) const;
  // Shows the on or off marker of a music or sound indicator for the stored `value`.
  void ShowIndicator(const std::vector<furrow::Ref<furrow::GameObject>>& indicator, int value,
                     std::string_view field);
  void ChooseOnOff(const std::vector<furrow::Ref<furrow::GameObject>>& indicator,
                   std::string_view field, std::string_view key, int selected);

  bool sceneChangeScheduled_ = false;
};
