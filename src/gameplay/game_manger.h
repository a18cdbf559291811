#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Animation;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace furrow

// The hub of the level scene: starts the stored level with the chosen vehicle, stages what the
// player sees (objective panel, fader, camera moves), fills the ploughing bar and runs the
// panels and the level completion. Level scripts reach it through `instance`.
class GameManger : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<GameManger>& type);

  // The controller of the loaded level scene: the first created while none is live.
  static inline furrow::Ref<GameManger> instance{"GameManger.instance"};

  bool isDebuggingNow = false;
  int levelNumberCottonModeToDebug = 0;
  std::vector<furrow::Template> playerVehicles;  // by vehicle number
  furrow::Template cropHarvestor;
  furrow::Ref<furrow::GameObject> currentPlayer;
  furrow::Ref<furrow::GameObject> vehicleCanvas;
  std::vector<furrow::Ref<furrow::GameObject>> gameplayLevels;    // by level index
  std::vector<furrow::Ref<furrow::Transform>> playerSpawnPoints;  // by level index
  furrow::Ref<furrow::Transform> temporarySpawnPoint;
  furrow::Ref<furrow::GameObject> gamePausePanel;
  furrow::Ref<furrow::GameObject> gameCompletePanel;
  bool completePanelShown = false;
  furrow::Ref<furrow::GameObject> settingsPanel;
  furrow::Ref<furrow::Button> homeButtonCompletePanel;
  furrow::Ref<furrow::Button> restartButtonCompletePanel;
  furrow::Ref<furrow::Button> nextButton;
  std::vector<int> coinsOnEachLevel;  // by level index
  furrow::Ref<furrow::Text> coinsTextOnLevelCompletion;
  furrow::Ref<furrow::Button> resumeButton;
  furrow::Ref<furrow::Button> restartButtonPausePanel;
  furrow::Ref<furrow::Button> homeButtonPausePanel;
  furrow::Ref<furrow::Button> pauseButton;
  furrow::Ref<furrow::Button> settingsButton;
  furrow::Ref<furrow::Button> saveButton;
  furrow::Ref<furrow::Text> levelNumberCottonModeText;
  furrow::Ref<furrow::Text> totalCoinsText;
  furrow::Ref<furrow::GameObject> objectivePanel;
  furrow::Ref<furrow::Text> objectiveText;
  furrow::Ref<furrow::Button> okayButtonObjectivePanel;
  furrow::Ref<furrow::GameObject> fader;
  furrow::Ref<furrow::Animation> faderAnimation;
  furrow::Ref<furrow::GameObject> ploughingBar;
  float valueToAddForEachTrigger = 0;  // running total of the bar; the scene sets the start
  furrow::Ref<furrow::Image> fillerImage;
  float maxValueofPloughToReach = 0;  // the level's target fill, set by its LevelController
  bool checkForPloughingNow = false;
  bool isCalledOnce = false;
  furrow::Ref<furrow::GameObject> vehicleCamera;
  furrow::Ref<furrow::Animation> animationCam;
  furrow::Ref<furrow::GameObject> loadingScreen;
  int loadingSceneTime = 0;
  furrow::Ref<furrow::AudioSource> mainAudioSource;
  furrow::Ref<furrow::AudioSource> clickAudioSource;
  furrow::AudioClip* clickClip = nullptr;
  std::vector<furrow::Ref<furrow::GameObject>> controllButtonHighlighters;  // by control mode
  std::vector<furrow::Ref<furrow::GameObject>> volumeSelectedIndicator;     // 0 on, 1 off
  std::vector<furrow::Ref<furrow::GameObject>> soundSelectedIndicator;      // 0 on, 1 off
  std::string loadSceneGamePlay = "LoadSceneGamePlay";
  std::string loadSceneMainMenu = "LoadSceneMainMenu";
  bool setOffOnce = false;  // field work over: tools and blades ignore field boundaries

  // Registers, fills in the front end's "pause" action and takes the audio source on this
  // object as the music.
  void Awake() override;
  // The start-up of the level, once.
  void Start() override;

  // Public steps of the start-up; the settings panel runs the last three again.
  void DebugCheck();
  void ControllsSetting();
  void SetSettingsForStart();
  void SetSound();
  void SetVolume();

  // Objective panel, fader, camera and interface helpers of the objective chain.
  void ObjectiveToShow(const std::string& textToShow);
  // Appends the letters to the label one by one, 0.01 s apart; callers empty it first.
  furrow::Routine ShowObjective(std::string textToAdd);
  void EmptyObjectiveField();
  void ShowObjectivePanel();
  void OkayButtonEnabler();
  void OnOkButtonObjectivePanel();
  void HideObjectivePanel();
  void PlayFaderAnimation(const std::string& animationName);
  void TurnOffFader();
  void PlayCameraAnimation(const std::string& animationName, float timeToWait);
  void AfterAnimation();
  void HideGUI();
  void ShowGUI();
  void SetKinematicTrue();
  void PlayAudioClip();

  // Adds one worked field cell to the bar; the first cell after the target ends the field work.
  void PloughingBarWork(float valueToAdd);

  // Button handlers.
  void OnPauseButtonClick();
  void OnResumeButtonClick();
  void OnSettingsButtonClick();
  void OnSaveButtonClick();
  void OnHomeButtonClick();
  void OnRestartButtonPausePanelClick();
  void OnRestartButtonOnCompletePanelClick();
  void OnNextButtonClick();
  void LoadSceneMainMenu();
  void LoadSceneGamePlay();

  // Panels.
  void ShowPausePanel();
  void HidePausePanel();
  void ShowSettingsPanel();
  void HideSettingsPanel();
  // Awards the level's coins and advances the stored progress; once per level.
  void ShowCompletePanel();

  // Settings panel choices; each is stored and applied at once.
  void ControllButtons(int buttonIndex);
  void VolumeSetting(int volumeSelected);
  void SoundSetting(int soundSelected);

 private:
  void AssignSpawnPoint();
  void LevelEnablingData();
  void SpawnPlayer();
  void AssignlevelNumberCottonMode();
  void SetTotalCoins();
  void AssignButtonsForCompletePanel();
  void AssignButtonsForPausePanel();
  void AssignButtonForInGameButtons();
  void AssignButtonForSettingsPanel();
  void AssignButtonForObjectivePanel();
  void ShowAds();

  // Banner swap and interstitial when a panel opens or the scene is left.
  void AdCallsOpen();
  // Banner swap back when a panel closes.
  void AdCallsClose();
  void LoadAfterLoadingScreen(const std::string& method);

  // The stored level index, or 0 with an error line when the scene has no level for it.
  int LevelIndex() const;

  int levelIndex_ = 0;  // the level being played, checked at start-up
};
