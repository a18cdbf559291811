/*
 * Runs one play of a level, from spawning the vehicle to paying out coins. Start settles the level
 * index early, and the spawn, camera, coin and next-level steps work from it. After that, control
 * arrives through button listeners, scene triggers and calls scheduled by name with Invoke. Field
 * cells feed the ploughing bar; once it is full the vehicle is braked and its own final camera
 * switched on, which later calls ShowCompletePanel. Progress, coins and settings pass between
 * scenes through Prefs, so values must be stored before a scene is loaded again.
 */
#include "gameplay/game_manger.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "ads/ads_manger.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_actions.h"
#include "engine/core/transform.h"
#include "engine/core/translation.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/harvester_blades_rotation.h"
#include "progress/keys.h"
#include "vehicle/driving_camera.h"
#include "vehicle/mobile_controls.h"
#include "vehicle/vehicle_controller.h"

namespace {

using furrow::Prefs;

// Zero-based, so this is the fifteenth level, shown to the player as 15.
constexpr int kLastLevelIndex = 14;
constexpr float kOkayButtonLockSeconds = 2;
constexpr float kLetterSeconds = 0.01f;
// Time for the zero speed limit and the raised drag to slow the vehicle before it is made
// kinematic.
constexpr float kFreezeDelaySeconds = 1.5f;
constexpr float kFieldEndDrag = 4;

template <class T>
bool HasEntry(const std::vector<T>& list, int index) {
  // Indexes often come from stored settings, so negative values are rejected as well as those past
  // the end. An empty list has no valid index.
  return index >= 0 && index < static_cast<int>(list.size());
}

template <class T>
const T& Entry(const std::vector<T>& list, int index) {
  // Not bounds-checked: callers test HasEntry first, or the access is undefined.
  return list[static_cast<std::size_t>(index)];
}

// Zero-based indexes 10 to 12, which the player sees as levels 11 to 13. Both the choice of
// vehicle and the camera framing depend on it.
bool IsHarvesterLevel(int levelIndex) { return levelIndex >= 10 && levelIndex <= 12; }

// Stored values are plain ints; a sum past the int range would be undefined, so it stops at
// the edge instead.
int AddClamped(int a, int b) {
  // The sum is made in 64 bits and only then narrowed. For example, 2147483600 + 100 gives
  // 2147483700, which is stored as 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{a} + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetPresent(const furrow::Ref<furrow::GameObject>& object, bool active) {
  // An unset or dead reference is skipped, so a list with gaps can be walked without checks at the
  // call.
  if (object) object->SetActive(active);
}

// Lights the element of `list` at `value`; a value with no element lights none. `what`
// names where the value came from.
void ShowIndicator(const std::vector<furrow::Ref<furrow::GameObject>>& list, const char* listName,
                   const std::string& what, int value) {
  // Only lights an element and never clears the others; a caller changing the choice must switch
  // them off first, as ControllButtons does.
  if (!HasEntry(list, value)) {
    furrow::Log::Error("GameManger: " + what + " = " + std::to_string(value) + " has no entry in " +
                       listName + " (" + std::to_string(list.size()) + " entries); none shown");
    return;
  }
  SetPresent(Entry(list, value), true);
}

// Element 0 lights for on (0), element 1 for off (any other value).
void ShowOnOff(const std::vector<furrow::Ref<furrow::GameObject>>& indicator, const char* listName,
               int value) {
  // Both entries are needed because each call writes both, which leaves exactly one lit whatever
  // was showing before.
  if (indicator.size() < 2) {
    furrow::Log::Error(std::string("GameManger: ") + listName +
                       " needs an on and an off entry, has " + std::to_string(indicator.size()));
    return;
  }
  SetPresent(indicator[1], value != 0);
  SetPresent(indicator[0], value == 0);
}

// A listener that stops at a dead controller instead of calling into freed memory.
std::function<void()> Handler(GameManger* self, void (GameManger::*method)()) {
  return [controller = furrow::Ref<GameManger>(self), method] { ((*controller).*method)(); };
}

furrow::DrivingCamera& CameraOf(const furrow::GameObject& vehicleCamera) {
  auto* camera = vehicleCamera.GetComponent<furrow::DrivingCamera>();
  // Thrown rather than returned as null, so callers can use the reference unchecked.
  if (!camera) throw furrow::MissingReference("GameManger.vehicleCamera DrivingCamera");
  return *camera;
}

// Finds a component on the spawned vehicle or throws with `what` naming the lacking one. BodyOf
// and ControllerOf wrap it, so their callers need no null checks.
template <class T>
T& OnVehicle(const furrow::Ref<furrow::GameObject>& vehicle, const char* what) {
  T* component = vehicle->GetComponent<T>();
  if (!component) throw furrow::MissingReference(what);
  return *component;
}

furrow::Rigidbody& BodyOf(const furrow::Ref<furrow::GameObject>& vehicle) {
  return OnVehicle<furrow::Rigidbody>(vehicle, "GameManger.currentPlayer Rigidbody");
}

furrow::VehicleController& ControllerOf(const furrow::Ref<furrow::GameObject>& vehicle) {
  return OnVehicle<furrow::VehicleController>(vehicle,
                                              "GameManger.currentPlayer VehicleController");
}
}  // namespace

void GameManger::Describe(furrow::TypeBuilder<GameManger>& type) {
  // Invoke is given method names as strings, such as "OkayButtonEnabler" and "SetKinematicTrue",
  // so renaming a method means changing its name here and at those calls. Some fields and methods
  // differ only in the case of the first letter: loadSceneGamePlay is a string naming the method
  // to schedule, LoadSceneGamePlay is a method.
  type.Field("isDebuggingNow", &GameManger::isDebuggingNow)
      .Field("levelNumberCottonModeToDebug", &GameManger::levelNumberCottonModeToDebug)
      .Field("playerVehicles", &GameManger::playerVehicles)
      .Field("cropHarvestor", &GameManger::cropHarvestor)
      .Field("currentPlayer", &GameManger::currentPlayer)
      .Field("vehicleCanvas", &GameManger::vehicleCanvas)
      .Field("gameplayLevels", &GameManger::gameplayLevels)
      .Field("playerSpawnPoints", &GameManger::playerSpawnPoints)
      .Field("temporarySpawnPoint", &GameManger::temporarySpawnPoint)
      .Field("gamePausePanel", &GameManger::gamePausePanel)
      .Field("gameCompletePanel", &GameManger::gameCompletePanel)
      .Field("completePanelShown", &GameManger::completePanelShown)
      .Field("settingsPanel", &GameManger::settingsPanel)
      .Field("homeButtonCompletePanel", &GameManger::homeButtonCompletePanel)
      .Field("restartButtonCompletePanel", &GameManger::restartButtonCompletePanel)
      .Field("nextButton", &GameManger::nextButton)
      .Field("coinsOnEachLevel", &GameManger::coinsOnEachLevel)
      .Field("coinsTextOnLevelCompletion", &GameManger::coinsTextOnLevelCompletion)
      .Field("resumeButton", &GameManger::resumeButton)
      .Field("restartButtonPausePanel", &GameManger::restartButtonPausePanel)
      .Field("homeButtonPausePanel", &GameManger::homeButtonPausePanel)
      .Field("pauseButton", &GameManger::pauseButton)
      .Field("settingsButton", &GameManger::settingsButton)
      .Field("saveButton", &GameManger::saveButton)
      .Field("levelNumberCottonModeText", &GameManger::levelNumberCottonModeText)
      .Field("totalCoinsText", &GameManger::totalCoinsText)
      .Field("objectivePanel", &GameManger::objectivePanel)
      .Field("objectiveText", &GameManger::objectiveText)
      .Field("okayButtonObjectivePanel", &GameManger::okayButtonObjectivePanel)
      .Field("fader", &GameManger::fader)
      .Field("faderAnimation", &GameManger::faderAnimation)
      .Field("ploughingBar", &GameManger::ploughingBar)
      .Field("valueToAddForEachTrigger", &GameManger::valueToAddForEachTrigger)
      .Field("fillerImage", &GameManger::fillerImage)
      .Field("maxValueofPloughToReach", &GameManger::maxValueofPloughToReach)
      .Field("checkForPloughingNow", &GameManger::checkForPloughingNow)
      .Field("isCalledOnce", &GameManger::isCalledOnce)
      .Field("vehicleCamera", &GameManger::vehicleCamera)
      .Field("animationCam", &GameManger::animationCam)
      .Field("loadingScreen", &GameManger::loadingScreen)
      .Field("loadingSceneTime", &GameManger::loadingSceneTime)
      .Field("mainAudioSource", &GameManger::mainAudioSource)
      .Field("clickAudioSource", &GameManger::clickAudioSource)
      .Field("clickClip", &GameManger::clickClip)
      .Field("controllButtonHighlighters", &GameManger::controllButtonHighlighters)
      .Field("volumeSelectedIndicator", &GameManger::volumeSelectedIndicator)
      .Field("soundSelectedIndicator", &GameManger::soundSelectedIndicator)
      .Field("loadSceneGamePlay", &GameManger::loadSceneGamePlay)
      .Field("loadSceneMainMenu", &GameManger::loadSceneMainMenu)
      .Field("setOffOnce", &GameManger::setOffOnce)
      .Method("DebugCheck", &GameManger::DebugCheck)
      .Method("ControllsSetting", &GameManger::ControllsSetting)
      .Method("SetSettingsForStart", &GameManger::SetSettingsForStart)
      .Method("SetSound", &GameManger::SetSound)
      .Method("SetVolume", &GameManger::SetVolume)
      .Method("ObjectiveToShow", &GameManger::ObjectiveToShow)
      .Method("EmptyObjectiveField", &GameManger::EmptyObjectiveField)
      .Method("ShowObjectivePanel", &GameManger::ShowObjectivePanel)
      .Method("OkayButtonEnabler", &GameManger::OkayButtonEnabler)
      .Method("OnOkButtonObjectivePanel", &GameManger::OnOkButtonObjectivePanel)
      .Method("HideObjectivePanel", &GameManger::HideObjectivePanel)
      .Method("PlayFaderAnimation", &GameManger::PlayFaderAnimation)
      .Method("TurnOffFader", &GameManger::TurnOffFader)
      .Method("AfterAnimation", &GameManger::AfterAnimation)
      .Method("HideGUI", &GameManger::HideGUI)
      .Method("ShowGUI", &GameManger::ShowGUI)
      .Method("SetKinematicTrue", &GameManger::SetKinematicTrue)
      .Method("PlayAudioClip", &GameManger::PlayAudioClip)
      .Method("PloughingBarWork", &GameManger::PloughingBarWork)
      .Method("OnPauseButtonClick", &GameManger::OnPauseButtonClick)
      .Method("OnResumeButtonClick", &GameManger::OnResumeButtonClick)
      .Method("OnSettingsButtonClick", &GameManger::OnSettingsButtonClick)
      .Method("OnSaveButtonClick", &GameManger::OnSaveButtonClick)
      .Method("OnHomeButtonClick", &GameManger::OnHomeButtonClick)
      .Method("OnRestartButtonPausePanelClick", &GameManger::OnRestartButtonPausePanelClick)
      .Method("OnRestartButtonOnCompletePanelClick",
              &GameManger::OnRestartButtonOnCompletePanelClick)
      .Method("OnNextButtonClick", &GameManger::OnNextButtonClick)
      .Method("LoadSceneMainMenu", &GameManger::LoadSceneMainMenu)
      .Method("LoadSceneGamePlay", &GameManger::LoadSceneGamePlay)
      .Method("ShowPausePanel", &GameManger::ShowPausePanel)
      .Method("HidePausePanel", &GameManger::HidePausePanel)
      .Method("ShowSettingsPanel", &GameManger::ShowSettingsPanel)
      .Method("HideSettingsPanel", &GameManger::HideSettingsPanel)
      .Method("ShowCompletePanel", &GameManger::ShowCompletePanel)
      .Method("ControllButtons", &GameManger::ControllButtons)
      .Method("VolumeSetting", &GameManger::VolumeSetting)
      .Method("SoundSetting", &GameManger::SoundSetting)
      .Method("PlayCameraAnimation", &GameManger::PlayCameraAnimation);
}

void GameManger::Awake() {
  // The first live controller keeps the role; other scripts test this reference before using it.
  if (!instance) instance = this;
  // Escape toggles: resume while the pause panel is up, else the pause button. (The pause
  // button stays clickable under the panel, so it cannot be the one asked first.)
  world().actions().Set("pause", *this, [this] {
    // Resume is tried first and the two are exclusive, so one press never both resumes and pauses.
    // Clicking the button itself runs the same listeners as a tap, including the click sound and
    // the panel's ad calls.
    if (furrow::Button* resume = resumeButton.Get(); resume && resume->IsClickable())
      resume->Click();
    else if (furrow::Button* pause = pauseButton.Get(); pause && pause->IsClickable())
      pause->Click();
  });
  // Replaces whatever the scene assigned with the source on this object. It has to be in place
  // before Start, where SetVolume uses it.
  mainAudioSource = GetComponent<furrow::AudioSource>();
}

void GameManger::Start() {
  // Must come before LevelIndex, which reads the stored level that this may overwrite.
  DebugCheck();
  // Kept for the whole scene. ShowCompletePanel changes the stored level, so later code that needs
  // the level being played uses this copy, not Prefs.
  levelIndex_ = LevelIndex();
  ControllsSetting();
  SetSettingsForStart();
  // SpawnPlayer places the vehicle at the point chosen here, so this has to run before it.
  AssignSpawnPoint();
  LevelEnablingData();
  SpawnPlayer();
  AssignlevelNumberCottonMode();
  SetTotalCoins();
  SetSound();
  SetVolume();
  AssignButtonsForCompletePanel();
  AssignButtonsForPausePanel();
  AssignButtonForInGameButtons();
  AssignButtonForSettingsPanel();
  AssignButtonForObjectivePanel();
  ShowAds();
}

// ---- Start-up ----

void GameManger::DebugCheck() {
  // Overwrites the stored level itself, not just this run's index, so the player's own value is
  // lost while debugging is on.
  if (isDebuggingNow)
    Prefs::SetInt(PreffsManager::levelNumberCottonMode, levelNumberCottonModeToDebug);
}

void GameManger::ControllsSetting() {
  // Also called by ControllButtons right after it stores a new choice, so a change takes effect
  // without reloading the scene.
  switch (Prefs::GetInt(PreffsManager::currentControlMode)) {
    case 0:
      furrow::MobileControls::SetMode(furrow::ControlMode::TouchButtons);
      break;
    case 1:
      furrow::MobileControls::SetMode(furrow::ControlMode::SteeringWheel);
      break;
    case 2:
      furrow::MobileControls::SetMode(furrow::ControlMode::Tilt);
      break;
    default:
      break;  // an unknown scheme leaves the package as it is
  }
}

void GameManger::SetSettingsForStart() {
  auto show = [](const std::vector<furrow::Ref<furrow::GameObject>>& list, const char* listName,
                 const std::string& key) {
    // The key doubles as the label in the error, so a bad stored value can be traced to its
    // setting.
    ShowIndicator(list, listName, "stored " + key, Prefs::GetInt(key));
  };
  // At start the stored choice is only switched on; indicators that the scene leaves lit stay lit.
  show(controllButtonHighlighters, "controllButtonHighlighters", PreffsManager::currentControlMode);
  show(volumeSelectedIndicator, "volumeSelectedIndicator", PreffsManager::currentVolumeSettings);
  show(soundSelectedIndicator, "soundSelectedIndicator", PreffsManager::currentSoundSettings);
}

int GameManger::LevelIndex() const {
  const int stored = Prefs::GetInt(PreffsManager::levelNumberCottonMode);
  // A level needs an entry in both lists and a spawn point that is set. The bounds tests come
  // first because Entry does not check. With 12 levels and a stored 14, index 0 is played while
  // the stored 14 stays unchanged.
  if (HasEntry(gameplayLevels, stored) && HasEntry(playerSpawnPoints, stored) &&
      Entry(playerSpawnPoints, stored))
    return stored;
  furrow::Log::Error("GameManger: stored " + PreffsManager::levelNumberCottonMode + " = " +
                     std::to_string(stored) + " has no level and spawn point in the scene (" +
                     std::to_string(gameplayLevels.size()) + " levels, " +
                     std::to_string(playerSpawnPoints.size()) +
                     " spawn points); playing level index 0");
  return 0;
}

void GameManger::AssignSpawnPoint() {
  // LevelIndex returns either a checked index or 0, so this fails only for 0 with an empty list,
  // which is why the message names that index.
  if (!HasEntry(playerSpawnPoints, levelIndex_)) {
    furrow::Log::Error("GameManger: the scene has no spawn point for level index 0");
    return;
  }
  temporarySpawnPoint = Entry(playerSpawnPoints, levelIndex_);
}

void GameManger::LevelEnablingData() {
  // Switches off the whole list first, so only the chosen level runs, whichever ones the scene was
  // saved with enabled.
  for (const auto& level : gameplayLevels) SetPresent(level, false);
  if (HasEntry(gameplayLevels, levelIndex_)) SetPresent(Entry(gameplayLevels, levelIndex_), true);
}

void GameManger::SpawnPlayer() {
  // Harvester levels use their own vehicle and ignore the stored tractor choice. A pointer lets
  // the source be switched without copying a template.
  const furrow::Template* source = &cropHarvestor;
  if (!IsHarvesterLevel(levelIndex_)) {
    int vehicle = Prefs::GetInt(PreffsManager::tractorNumber);
    if (!HasEntry(playerVehicles, vehicle)) {
      furrow::Log::Error("GameManger: stored " + PreffsManager::tractorNumber + " = " +
                         std::to_string(vehicle) + " has no entry in playerVehicles (" +
                         std::to_string(playerVehicles.size()) + " entries); spawning vehicle 0");
      // Falls back for this run only; the stored tractor number is not corrected. With an empty
      // list there is nothing to fall back to, so no vehicle is spawned and currentPlayer is left
      // as it was.
      vehicle = 0;
      if (playerVehicles.empty()) return;
    }
    source = &Entry(playerVehicles, vehicle);
  }
  furrow::GameObject* copy = furrow::Instantiate(*source, temporarySpawnPoint->position(),
                                                 temporarySpawnPoint->rotation());
  if (!copy) return;  // Instantiate has logged the missing template
  // From here on the field means the spawned copy; freezing, control, the settings panel and the
  // level end all act on it.
  currentPlayer = copy;

  furrow::DrivingCamera& camera = CameraOf(*vehicleCamera);
  if (IsHarvesterLevel(levelIndex_)) {
    // Harvester levels replace the camera's own framing; on other levels its configured values
    // stand.
    camera.distance = 14;
    camera.height = 6.6f;
    camera.pitchAngle = 17.24f;
  }
  camera.SetTarget(copy->GetComponent<furrow::VehicleController>());
}

void GameManger::AssignlevelNumberCottonMode() {
  const int shown = levelIndex_ + 1;
  // Pads to two digits: index 8 is shown as "09" and index 9 as "10".
  levelNumberCottonModeText->text = (levelIndex_ <= 8 ? "0" : "") + std::to_string(shown);
}

void GameManger::SetTotalCoins() {
  totalCoinsText->text = std::to_string(Prefs::GetInt(PreffsManager::totalCash));
}

void GameManger::SetSound() {
  // The "sound" setting drives the click source, while the "volume" setting drives the main source
  // in SetVolume. The two are stored under separate keys.
  clickAudioSource->SetVolume(StoredVolume(PreffsManager::currentSoundSettings));
}

void GameManger::SetVolume() {
  mainAudioSource->SetVolume(StoredVolume(PreffsManager::currentVolumeSettings));
}

void GameManger::AssignButtonsForCompletePanel() {
  // Handlers are added, not replaced, so these Assign methods must run once per scene; a second
  // run would make one click act twice.
  homeButtonCompletePanel->onClick.AddListener(Handler(this, &GameManger::OnHomeButtonClick));
  restartButtonCompletePanel->onClick.AddListener(
      Handler(this, &GameManger::OnRestartButtonOnCompletePanelClick));
  nextButton->onClick.AddListener(Handler(this, &GameManger::OnNextButtonClick));
}

void GameManger::AssignButtonsForPausePanel() {
  resumeButton->onClick.AddListener(Handler(this, &GameManger::OnResumeButtonClick));
  restartButtonPausePanel->onClick.AddListener(
      Handler(this, &GameManger::OnRestartButtonPausePanelClick));
  homeButtonPausePanel->onClick.AddListener(Handler(this, &GameManger::OnHomeButtonClick));
}

void GameManger::AssignButtonForInGameButtons() {
  pauseButton->onClick.AddListener(Handler(this, &GameManger::OnPauseButtonClick));
  settingsButton->onClick.AddListener(Handler(this, &GameManger::OnSettingsButtonClick));
}

void GameManger::AssignButtonForSettingsPanel() {
  saveButton->onClick.AddListener(Handler(this, &GameManger::OnSaveButtonClick));
}

void GameManger::AssignButtonForObjectivePanel() {
  // Locked until ShowObjectivePanel has been up for two seconds and OkayButtonEnabler unlocks it.
  okayButtonObjectivePanel->interactable = false;
  okayButtonObjectivePanel->onClick.AddListener(
      Handler(this, &GameManger::OnOkButtonObjectivePanel));
}

void GameManger::ShowAds() {
  // Ads are optional: without a manager the game runs on, here and in AdCallsOpen and
  // AdCallsClose.
  if (!AdsManger::Instance) return;
  AdsManger::Instance->Small_Banner_Show_Center_Top();
  AdsManger::Instance->Large_Banner_Hide_Right_Bottom();
}

// ---- Objective panel, fader, camera and interface ----

void GameManger::ObjectiveToShow(const std::string& textToShow) {
  // Returns at once while the text types itself out. Letters are appended to what the field holds,
  // so call EmptyObjectiveField before a new objective.
  StartCoroutine(ShowObjective(textToShow), "ShowObjective");
}

// Takes the text by value because the coroutine outlives the call that started it; a reference to
// the caller's string could dangle after the first wait.
furrow::Routine GameManger::ShowObjective(std::string textToAdd) {
  // Typed in the player's language: a half-typed text has no entry of its own to look up.
  textToAdd = furrow::Tr(textToAdd);
  for (std::size_t at = 0; at < textToAdd.size();) {
    // Steps by whole letters, not bytes: a two-byte letter such as é is appended in one go, so the
    // field never holds half a UTF-8 sequence.
    const std::size_t length = furrow::Utf8LetterLength(textToAdd, at);
    objectiveText->text += textToAdd.substr(at, length);
    at += length;
    co_await furrow::WaitForSeconds(kLetterSeconds);
  }
}

void GameManger::EmptyObjectiveField() { objectiveText->text.clear(); }

void GameManger::ShowObjectivePanel() {
  world().audio().SetPaused(true);
  vehicleCamera->SetActive(false);
  objectivePanel->SetActive(true);
  vehicleCanvas->SetActive(false);
  // Locked again on each showing, since the previous one left the button enabled.
  okayButtonObjectivePanel->interactable = false;
  Invoke("OkayButtonEnabler", kOkayButtonLockSeconds);
}

void GameManger::OkayButtonEnabler() { okayButtonObjectivePanel->interactable = true; }

void GameManger::OnOkButtonObjectivePanel() {
  PlayAudioClip();
  vehicleCamera->SetActive(true);
  HideObjectivePanel();
  // The objective's end is what hands over the vehicle: physics moves it again and the player may
  // steer. A vehicle lacking either component throws here, before the audio is resumed.
  BodyOf(currentPlayer).isKinematic = false;
  ControllerOf(currentPlayer).canControl = true;
  world().audio().SetPaused(false);
}

void GameManger::HideObjectivePanel() {
  vehicleCamera->SetActive(true);
  objectivePanel->SetActive(false);
  vehicleCanvas->SetActive(true);
}

void GameManger::PlayFaderAnimation(const std::string& animationName) {
  // The fader object stays active until TurnOffFader is called, so each use needs a matching call;
  // the level-end camera makes it one second later.
  fader->SetActive(true);
  faderAnimation->Play(animationName);
}

void GameManger::TurnOffFader() { fader->SetActive(false); }

void GameManger::PlayCameraAnimation(const std::string& animationName, float timeToWait) {
  furrow::DrivingCamera& camera = CameraOf(*vehicleCamera);
  // Clears any orbit the player had added, so the driving camera is back at its plain angle when
  // the animation plays.
  camera.orbitX = 0;
  camera.orbitY = 0;
  camera.orbitInThirdPerson = false;
  animationCam->Play(animationName);
  // The caller supplies the wait; it is not taken from the clip, so it should match the
  // animation's length.
  Invoke("AfterAnimation", timeToWait);
}

void GameManger::AfterAnimation() { CameraOf(*vehicleCamera).orbitInThirdPerson = false; }

void GameManger::HideGUI() {
  vehicleCamera->SetActive(false);
  vehicleCanvas->SetActive(false);
}

void GameManger::ShowGUI() {
  vehicleCanvas->SetActive(true);
  vehicleCamera->SetActive(true);
  // Showing the interface also releases the vehicle, undoing SetKinematicTrue. HideGUI has no
  // matching freeze, so callers that want one ask for it separately.
  BodyOf(currentPlayer).isKinematic = false;
}

void GameManger::SetKinematicTrue() { BodyOf(currentPlayer).isKinematic = true; }

void GameManger::PlayAudioClip() { clickAudioSource->PlayOneShot(clickClip); }

// ---- Ploughing bar ----

void GameManger::PloughingBarWork(float valueToAdd) {
  // Set once the work has ended, so cells touched while the vehicle rolls to a stop change nothing
  // here.
  if (checkForPloughingNow) return;
  SetPresent(ploughingBar, true);
  // The fill is read before adding: the cell that reaches the target only fills, the next
  // one ends the work.
  if (fillerImage->fillAmount() < maxValueofPloughToReach) {
    // The running total lives in this field and the image only mirrors it. With a target of 0.01
    // and cells worth 0.0035, the third cell brings the total to 0.0105 and the fourth ends the
    // work; that fourth value is not added.
    valueToAddForEachTrigger += valueToAdd;
    fillerImage->SetFillAmount(valueToAddForEachTrigger);
    return;
  }
  checkForPloughingNow = true;
  // Keeps the end sequence to a single run even if checkForPloughingNow is cleared again from
  // elsewhere.
  if (isCalledOnce) return;

  SetPresent(ploughingBar, false);
  if (AttachedToolsTractor::instance && AttachedToolsTractor::instance->currentlyAttachedTool) {
    // AttachedToolsTractor reads this flag and no longer lowers the tool at the boundary. It is
    // set only when a tool is recorded here or harvester blades are running below.
    setOffOnce = true;
    furrow::Transform& tool = AttachedToolsTractor::instance->currentlyAttachedTool->transform();
    if (furrow::Transform* workingPart = tool.GetChild(0))
      workingPart->gameObject().SetActive(false);
  }
  if (HarvesterBladesRotation::instance) {
    HarvesterBladesRotation& blades = *HarvesterBladesRotation::instance;
    // Visible particles are taken as the sign that the blades are turning; if they are hidden, the
    // blades are left alone and the flag is not set here.
    if (blades.particlesParent && blades.particlesParent->activeSelf()) {
      setOffOnce = true;
      blades.particlesParent->SetActive(false);
      blades.animationObject->Stop();
    }
  }
  // Slows the vehicle instead of stopping it dead: no speed allowed and a drag of 4, then frozen
  // 1.5 seconds later.
  ControllerOf(currentPlayer).maxSpeed = 0;
  BodyOf(currentPlayer).drag = kFieldEndDrag;
  Invoke("SetKinematicTrue", kFreezeDelaySeconds);
  // A vehicle's first child must be its final camera. Activating it starts the circling, and about
  // four seconds later it calls ShowCompletePanel. Reordering the vehicle's children would break
  // the level end.
  if (furrow::Transform* finalCamera = currentPlayer->transform().GetChild(0))
    finalCamera->gameObject().SetActive(true);
  HideGUI();
  vehicleCamera->SetActive(false);
  // Set last, so an exception on the way leaves it unset, although checkForPloughingNow already
  // blocks further cells.
  isCalledOnce = true;
}

// ---- Buttons ----

void GameManger::OnPauseButtonClick() {
  PlayAudioClip();
  // Only the audio is paused here; the panel itself is opened by ShowPausePanel, and resuming
  // undoes both.
  world().audio().SetPaused(true);
  ShowPausePanel();
}

void GameManger::OnResumeButtonClick() {
  PlayAudioClip();
  world().audio().SetPaused(false);
  HidePausePanel();
}

void GameManger::OnSettingsButtonClick() {
  PlayAudioClip();
  ShowSettingsPanel();
}

void GameManger::OnSaveButtonClick() {
  PlayAudioClip();
  // Nothing is written here: each choice in the panel is stored and applied as soon as it is
  // picked, so saving only closes it.
  HideSettingsPanel();
}

void GameManger::OnHomeButtonClick() {
  PlayAudioClip();
  LoadAfterLoadingScreen(loadSceneMainMenu);
}

void GameManger::OnRestartButtonPausePanelClick() {
  PlayAudioClip();
  // The stored level is untouched during play, so loading the scene again replays the same one.
  LoadAfterLoadingScreen(loadSceneGamePlay);
}

void GameManger::OnRestartButtonOnCompletePanelClick() {
  PlayAudioClip();
  const int stored = Prefs::GetInt(PreffsManager::levelNumberCottonMode);
  // ShowCompletePanel has already moved the stored level on, so it is stepped back to replay the
  // one just finished: finishing index 3 stores 4, and this writes 3 again.
  Prefs::SetInt(PreffsManager::levelNumberCottonMode, AddClamped(stored, -1));
  LoadAfterLoadingScreen(loadSceneGamePlay);
}

void GameManger::OnNextButtonClick() {
  PlayAudioClip();
  // The stored level is already the next one. Finishing index 14 stores 15, which is past the
  // last, so the player goes to the main menu; finishing 13 stores 14 and play continues.
  const bool afterLastLevel = Prefs::GetInt(PreffsManager::levelNumberCottonMode) > kLastLevelIndex;
  LoadAfterLoadingScreen(afterLastLevel ? loadSceneMainMenu : loadSceneGamePlay);
}

void GameManger::LoadAfterLoadingScreen(const std::string& method) {
  // The loading screen goes up at once and the scene changes after loadingSceneTime seconds.
  // `method` is a method name for Invoke, not a scene name.
  loadingScreen->SetActive(true);
  Invoke(method, static_cast<float>(loadingSceneTime));
  AdCallsOpen();
}

void GameManger::LoadSceneMainMenu() { furrow::SceneManager::LoadScene("MainMenu"); }

void GameManger::LoadSceneGamePlay() { furrow::SceneManager::LoadScene("GamePlay"); }

// ---- Panels ----

void GameManger::AdCallsOpen() {
  if (!AdsManger::Instance) return;
  // The two banners swap places while a panel or loading screen is up; AdCallsClose swaps them
  // back. An interstitial is asked for only on opening.
  AdsManger::Instance->Small_Banner_Hide_Center_Top();
  AdsManger::Instance->Large_Banner_Show_Right_Bottom();
  AdsManger::Instance->ShowInterstitial();
}

void GameManger::AdCallsClose() {
  if (!AdsManger::Instance) return;
  AdsManger::Instance->Small_Banner_Show_Center_Top();
  AdsManger::Instance->Large_Banner_Hide_Right_Bottom();
}

void GameManger::ShowPausePanel() {
  gamePausePanel->SetActive(true);
  AdCallsOpen();
}

void GameManger::HidePausePanel() {
  // Used by resume only; the home and restart buttons leave the panel up under the loading screen.
  gamePausePanel->SetActive(false);
  AdCallsClose();
}

void GameManger::ShowSettingsPanel() {
  settingsPanel->SetActive(true);
  // Unlike the pause panel, settings also switch off the vehicle and its controls.
  // HideSettingsPanel must switch both back on, or the player returns to a scene without a
  // vehicle.
  currentPlayer->SetActive(false);
  vehicleCanvas->SetActive(false);
  AdCallsOpen();
}

void GameManger::HideSettingsPanel() {
  settingsPanel->SetActive(false);
  currentPlayer->SetActive(true);
  vehicleCanvas->SetActive(true);
  AdCallsClose();
}

void GameManger::ShowCompletePanel() {
  world().audio().SetPaused(true);
  // Guards the payout and the level step: a second call would add the coins again and unlock a
  // further level. Audio is paused before the check, so a repeat call still does that much.
  if (completePanelShown) return;
  completePanelShown = true;

  if (fader->activeSelf()) TurnOffFader();

  // The level played, which is the stored one unless that had no level in the scene.
  const int played = levelIndex_;
  // A level without an entry still completes and unlocks the next; it just pays nothing.
  int coins = 0;
  if (HasEntry(coinsOnEachLevel, played)) {
    coins = Entry(coinsOnEachLevel, played);
  } else {
    furrow::Log::Error("GameManger: level index " + std::to_string(played) +
                       " has no entry in coinsOnEachLevel (" +
                       std::to_string(coinsOnEachLevel.size()) + " entries); no coins awarded");
  }
  coinsTextOnLevelCompletion->text = std::to_string(coins);
  // Reads the stored total at this moment and adds to it. The coin text set in SetTotalCoins is
  // not refreshed until the scene starts again.
  Prefs::SetInt(PreffsManager::totalCash,
                AddClamped(Prefs::GetInt(PreffsManager::totalCash), coins));

  gameCompletePanel->SetActive(true);
  currentPlayer->SetActive(false);
  vehicleCamera->SetActive(false);
  vehicleCanvas->SetActive(false);

  // Index 14 is allowed to store 15, since OnNextButtonClick relies on a value above the last
  // index to recognise the end. An index already above 14 is brought back to 14.
  Prefs::SetInt(PreffsManager::levelNumberCottonMode,
                played > kLastLevelIndex ? kLastLevelIndex : played + 1);
  const int unlocked = Prefs::GetInt(PreffsManager::cottonModeLevelsUnlocked);
  // Capped one lower than the stored level: 13 becomes 14, and 14 stays 14.
  Prefs::SetInt(PreffsManager::cottonModeLevelsUnlocked,
                unlocked > kLastLevelIndex - 1 ? kLastLevelIndex : unlocked + 1);
  AdCallsOpen();
}

// ---- Settings panel choices ----

void GameManger::ControllButtons(int buttonIndex) {
  // Clears the old highlight first, because ShowIndicator only switches on.
  for (const auto& highlighter : controllButtonHighlighters) SetPresent(highlighter, false);
  ShowIndicator(controllButtonHighlighters, "controllButtonHighlighters", "control button index",
                buttonIndex);
  // Stored before ControllsSetting, which reads the choice back from Prefs. An index without a
  // highlighter is stored too, and one outside 0 to 2 leaves the control mode as it was.
  Prefs::SetInt(PreffsManager::currentControlMode, buttonIndex);
  ControllsSetting();
}

void GameManger::VolumeSetting(int volumeSelected) {
  // Here 0 means on and any other value off. The value has to be stored first, because SetVolume
  // is given no argument and works from the stored key.
  Prefs::SetInt(PreffsManager::currentVolumeSettings, volumeSelected);
  ShowOnOff(volumeSelectedIndicator, "volumeSelectedIndicator",
            Prefs::GetInt(PreffsManager::currentVolumeSettings));
  SetVolume();
}

void GameManger::SoundSetting(int soundSelected) {
  Prefs::SetInt(PreffsManager::currentSoundSettings, soundSelected);
  // Reads back the stored value, so the indicator and the click volume follow the same setting.
  ShowOnOff(soundSelectedIndicator, "soundSelectedIndicator",
            Prefs::GetInt(PreffsManager::currentSoundSettings));
  SetSound();
}
