/*
 * Runs the main menu by switching its panels on and off, and keeps the player's choices in the
 * stored preferences. Start shows the stored settings and connects three of the buttons; the
 * handlers then store a choice first and bring markers and audio into line with it. The way to a
 * level goes from the main panel to the mode canvas, where picking a mode brings up the play
 * button, which schedules the scene change. On a first run a hint moves along that same way, each
 * step passing it on only if it is showing.
 */
#include "menus/menu_manager.h"

#include <string>

#include "ads/ads_manger.h"
#include "ads/rewards.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "menus/menu_screen_opening.h"
#include "platform/android/java_bridge.h"
#include "platform/device/device.h"
#include "progress/daily_reward.h"
#include "progress/keys.h"

namespace {

// Takes null so that the results of Entry and ModeHighlight can be passed straight in: those have
// already logged why there is no object.
void SetActive(furrow::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void MenuManager::Describe(furrow::TypeBuilder<MenuManager>& type) {
  type.Field("setting_pop", &MenuManager::setting_pop)
      .Field("MainMenu_panel", &MenuManager::MainMenu_panel)
      .Field("dailyReward", &MenuManager::dailyReward)
      .Field("ShareTitle", &MenuManager::ShareTitle)
      .Field("ShareSubject", &MenuManager::ShareSubject)
      .Field("gameLink", &MenuManager::gameLink)
      .Field("ModeCanvas", &MenuManager::ModeCanvas)
      .Field("controllButtonHighlighters", &MenuManager::controllButtonHighlighters)
      .Field("volumeSelectedIndicator", &MenuManager::volumeSelectedIndicator)
      .Field("soundSelectedIndicator", &MenuManager::soundSelectedIndicator)
      .Field("mainAudioSource", &MenuManager::mainAudioSource)
      .Field("clickAudioSource", &MenuManager::clickAudioSource)
      .Field("clickClip", &MenuManager::clickClip)
      .Field("Exitpop", &MenuManager::Exitpop)
      .Field("No_btn", &MenuManager::No_btn)
      .Field("allGameModes", &MenuManager::allGameModes)
      .Field("loadingScreen", &MenuManager::loadingScreen)
      .Field("loadingScreenTime", &MenuManager::loadingScreenTime)
      .Field("nextSceneName", &MenuManager::nextSceneName)
      .Field("playButtonModeSelection", &MenuManager::playButtonModeSelection)
      .Field("backButtonModeSelection", &MenuManager::backButtonModeSelection)
      .Field("forPlayButtonMainMenu", &MenuManager::forPlayButtonMainMenu)
      .Field("forModeSelectButtonModeSelection", &MenuManager::forModeSelectButtonModeSelection)
      .Field("forPlayButtonModeSelection", &MenuManager::forPlayButtonModeSelection)
      .Method("PlayClickSound", &MenuManager::PlayClickSound)
      .Method("play", &MenuManager::play)
      .Method("Setting_pop", &MenuManager::Setting_pop)
      .Method("CloseSetting", &MenuManager::CloseSetting)
      .Method("Exit", &MenuManager::Exit)
      .Method("ExitButtonClick", &MenuManager::ExitButtonClick)
      .Method("closeExit", &MenuManager::closeExit)
      .Method("OnWatchVideoForHundredCoins", &MenuManager::OnWatchVideoForHundredCoins)
      .Method("SelectMode", &MenuManager::SelectMode)
      .Method("OnPlayButtonModeSelection", &MenuManager::OnPlayButtonModeSelection)
      .Method("OnBackButtonModeSelection", &MenuManager::OnBackButtonModeSelection)
      .Method("NextScene", &MenuManager::NextScene)
      .Method("ShowTarget", &MenuManager::ShowTarget)
      .Method("HideTarget", &MenuManager::HideTarget)
      .Method("SetSettingsForStart", &MenuManager::SetSettingsForStart)
      .Method("SetSound", &MenuManager::SetSound)
      .Method("SetVolume", &MenuManager::SetVolume)
      .Method("ControllButtons", &MenuManager::ControllButtons)
      .Method("VolumeSetting", &MenuManager::VolumeSetting)
      .Method("SoundSetting", &MenuManager::SoundSetting)
      .Method("OnShareClicked", &MenuManager::OnShareClicked)
      .Method("Rateus_pop", &MenuManager::Rateus_pop)
      .Method("MoreGame", &MenuManager::MoreGame)
      .Method("QuitGame", &MenuManager::QuitGame);
}

// The first menu to wake takes the shared instance, and a later one leaves it alone as long as it
// is set.
void MenuManager::Awake() {
  if (!instance) instance = this;
}

void MenuManager::Start() {
  // The calendar lies over the menu; a fault in it must not keep the menu from starting.
  world().Guarded(this, "ShowReward", [this] { dailyReward->ShowReward(); });
  // The flag stays 0 until the level selection screen has started once, so the hint returns on
  // each start of the menu before that.
  if (furrow::Prefs::GetInt(PreffsManager::firstTimeOnBoarding) == 0)
    forPlayButtonMainMenu->SetActive(true);
  MainMenu_panel->SetActive(true);

  // Each listener captures its own copy of this reference, since the local one is gone when Start
  // returns.
  const furrow::Ref<MenuManager> self(this);
  No_btn->onClick.AddListener([self] { self->closeExit(); });
  playButtonModeSelection->onClick.AddListener([self] { self->OnPlayButtonModeSelection(); });
  backButtonModeSelection->onClick.AddListener([self] { self->OnBackButtonModeSelection(); });

  // This only sets the markers; the two calls after it give the audio sources the stored values
  // those markers stand for.
  SetSettingsForStart();
  SetSound();
  SetVolume();
  OpenMenuScreenAudioAndBanners(world());
}

void MenuManager::PlayClickSound() { clickAudioSource->PlayOneShot(clickClip); }

void MenuManager::play() {
  PlayClickSound();
  // Tested before the panel is hidden: activeInHierarchy is false for an object under an inactive
  // parent, so a hint inside the panel would no longer be found showing and the next one would not
  // come up.
  if (forPlayButtonMainMenu->activeInHierarchy()) {
    forPlayButtonMainMenu->SetActive(false);
    forModeSelectButtonModeSelection->SetActive(true);
  }
  MainMenu_panel->SetActive(false);
  ModeCanvas->gameObject().SetActive(true);
}

// The main panel stays on beneath the settings, unlike with the exit question. The large banner
// takes the small one's place while they are open, and CloseSetting swaps the two back.
void MenuManager::Setting_pop() {
  PlayClickSound();
  setting_pop->SetActive(true);
  if (AdsManger::Instance) {
    AdsManger::Instance->Large_Banner_Show_Right_Bottom();
    AdsManger::Instance->Small_Banner_Hide_Center_Top();
  }
}

void MenuManager::CloseSetting() {
  PlayClickSound();
  MainMenu_panel->SetActive(true);
  setting_pop->SetActive(false);
  if (AdsManger::Instance) {
    AdsManger::Instance->Large_Banner_Hide_Right_Bottom();
    AdsManger::Instance->Small_Banner_Show_Center_Top();
  }
}

// Hides the main panel while the question is up; closeExit, which Start also connects to the No
// button, brings it back.
void MenuManager::Exit() {
  PlayClickSound();
  MainMenu_panel->SetActive(false);
  Exitpop->SetActive(true);
}

void MenuManager::ExitButtonClick() {
  PlayClickSound();
  furrow::Device::Current()->Quit();
}

void MenuManager::closeExit() {
  PlayClickSound();
  MainMenu_panel->SetActive(true);
  Exitpop->SetActive(false);
}

void MenuManager::OnWatchVideoForHundredCoins() {
  if (!AdsManger::Instance) return;
  // The reward is named before the ad is asked for, so it is already in place whenever the ad
  // reads it.
  AdsManger::Instance->rewardedVideo = Rewards::_100Gems;
  AdsManger::Instance->ShowRewardedInterstitialAd();
}

void MenuManager::SelectMode(int modeIndex) {
  PlayClickSound();
  // The button's index goes into the store and on to the level selection: refuse a bad one.
  if (modeIndex < 0 || modeIndex >= static_cast<int>(allGameModes.size())) {
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": SelectMode(" +
                       std::to_string(modeIndex) + ") is outside allGameModes (" +
                       std::to_string(allGameModes.size()) + " entries); nothing stored");
    return;
  }
  // Passes the hint from the modes to the play button once. A further choice finds the first hint
  // off and leaves both alone.
  if (forModeSelectButtonModeSelection->activeInHierarchy()) {
    forModeSelectButtonModeSelection->SetActive(false);
    forPlayButtonModeSelection->SetActive(true);
  }
  // The old highlight has to go off before the store is overwritten, as the store is the only
  // record of which mode had it. With 0 stored and 1 pressed, entry 0 loses its highlight, 1 is
  // stored and entry 1 gains it. Pressing the stored mode again switches its highlight off and on,
  // so it ends up on. An old value without an entry is logged and does not stop the new choice.
  SetActive(ModeHighlight(furrow::Prefs::GetInt(PreffsManager::modeSelected)), false);
  furrow::Prefs::SetInt(PreffsManager::modeSelected, modeIndex);
  SetActive(ModeHighlight(furrow::Prefs::GetInt(PreffsManager::modeSelected)), true);
  // Comes last, so a refused index does not bring up the play button.
  playButtonModeSelection->gameObject().SetActive(true);
}

void MenuManager::OnPlayButtonModeSelection() {
  PlayClickSound();
  // Further presses still click, but the flag keeps them from scheduling a second load during the
  // wait.
  if (sceneChangeScheduled_) return;
  sceneChangeScheduled_ = true;
  if (forPlayButtonModeSelection->activeInHierarchy()) forPlayButtonModeSelection->SetActive(false);
  loadingScreen->SetActive(true);
  // NextScene is found by this string, so renaming the method means changing the name here too.
  Invoke("NextScene", static_cast<float>(loadingScreenTime));
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Hide_Center_Top();
    AdsManger::Instance->Large_Banner_Show_Right_Bottom();
  }
}

void MenuManager::OnBackButtonModeSelection() {
  PlayClickSound();
  ModeCanvas->gameObject().SetActive(false);
  MainMenu_panel->SetActive(true);
}

void MenuManager::NextScene() { furrow::SceneManager::LoadScene(nextSceneName); }

// Takes its object from the caller, so one handler can open different panels. The click sounds
// even when there is no target, which is logged and otherwise ignored.
void MenuManager::ShowTarget(furrow::GameObject* Target) {
  PlayClickSound();
  if (!Target) {
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": ShowTarget without a target");
    return;
  }
  Target->SetActive(true);
}

void MenuManager::HideTarget(furrow::GameObject* Target) {
  PlayClickSound();
  if (!Target) {
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": HideTarget without a target");
    return;
  }
  Target->SetActive(false);
}

// Only switches markers on. The rest must be off in the scene, or two would show at once in the
// same group.
void MenuManager::SetSettingsForStart() {
  SetActive(
      Entry(controllButtonHighlighters, furrow::Prefs::GetInt(PreffsManager::currentControlMode),
            "controllButtonHighlighters"),
      true);
  ShowIndicator(volumeSelectedIndicator,
                furrow::Prefs::GetInt(PreffsManager::currentVolumeSettings),
                "volumeSelectedIndicator");
  ShowIndicator(soundSelectedIndicator, furrow::Prefs::GetInt(PreffsManager::currentSoundSettings),
                "soundSelectedIndicator");
}

// The sound setting governs the click source and the volume setting the main source, each under
// its own key. Both read the store, so a new choice must be stored before they are called.
void MenuManager::SetSound() {
  clickAudioSource->SetVolume(StoredVolume(PreffsManager::currentSoundSettings));
}

void MenuManager::SetVolume() {
  mainAudioSource->SetVolume(StoredVolume(PreffsManager::currentVolumeSettings));
}

void MenuManager::ControllButtons(int buttonIndex) {
  PlayClickSound();
  // Looked up before any highlight is cleared, so a bad index leaves both the old highlight and
  // the stored mode as they were.
  furrow::GameObject* chosen =
      Entry(controllButtonHighlighters, buttonIndex, "controllButtonHighlighters");
  if (!chosen) return;  // a control mode without a button is not stored
  for (const furrow::Ref<furrow::GameObject>& highlight : controllButtonHighlighters)
    if (highlight) highlight->SetActive(false);
  chosen->SetActive(true);
  // Applied when the next level starts.
  furrow::Prefs::SetInt(PreffsManager::currentControlMode, buttonIndex);
}

// ChooseOnOff has to run first: SetVolume takes its value from the store, not from the argument,
// and would otherwise apply the previous choice.
void MenuManager::VolumeSetting(int volumeSelected) {
  ChooseOnOff(volumeSelectedIndicator, "volumeSelectedIndicator",
              PreffsManager::currentVolumeSettings, volumeSelected);
  SetVolume();
}

// Works like VolumeSetting, with the click source in place of the main one.
void MenuManager::SoundSetting(int soundSelected) {
  ChooseOnOff(soundSelectedIndicator, "soundSelectedIndicator", PreffsManager::currentSoundSettings,
              soundSelected);
  SetSound();
}

// Builds an Android send intent through Java calls and hands it to the system's chooser, so the
// player picks the app that receives the text. The subject and title are translated; the link goes
// out as it stands.
void MenuManager::OnShareClicked() {
  const std::shared_ptr<furrow::JavaBridge> bridge = furrow::JavaBridge::Current();
  const std::string intentClassName = "android.content.Intent";
  try {
    const furrow::JavaClass intentClass = bridge->FindClass(intentClassName);
    const furrow::JavaObject intent = bridge->NewObject(intentClassName, {});
    bridge->Call(intent, "setAction", {bridge->GetStatic(intentClass, "ACTION_SEND")});
    // The type decides which apps the chooser offers: those that accept plain text.
    bridge->Call(intent, "setType", {"text/plain"});
    bridge->Call(intent, "putExtra",
                 {bridge->GetStatic(intentClass, "EXTRA_SUBJECT"), furrow::Tr(ShareSubject)});
    bridge->Call(intent, "putExtra",
                 {bridge->GetStatic(intentClass, "EXTRA_TITLE"), furrow::Tr(ShareTitle)});
    bridge->Call(intent, "putExtra", {bridge->GetStatic(intentClass, "EXTRA_TEXT"), gameLink});
    // The chooser is started from the engine's current activity; Android wants a new-task flag
    // when an activity is started from any other kind of context.
    const furrow::JavaClass player = bridge->FindClass(furrow::kEnginePlayerClass);
    const furrow::JavaValue activity = bridge->GetStatic(player, "currentActivity");
    const furrow::JavaValue chooser =
        bridge->CallStatic(intentClass, "createChooser", {intent, furrow::Tr("Share Via")});
    bridge->Call(activity.AsObject(), "startActivity", {chooser});
  } catch (const furrow::JavaException& e) {
    // The share ends at the failing step; the menu stays as it was.
    furrow::Log::Error(std::string("Share failed: ") + e.what());
  }
}

// The market scheme is handled by the store app on the device, which opens the details page of the
// package with this identifier.
void MenuManager::Rateus_pop() {
  furrow::Device::Current()->OpenURL("market://details?id=" + std::string(kPackageIdentifier));
}

void MenuManager::MoreGame() {
  PlayClickSound();
  // Works on a copy, as the name is a constant. A space may not stand in a URL, and in a query a
  // plus means one: "Two Words" becomes "Two+Words".
  std::string publisher(kPublisherStoreName);
  for (char& c : publisher)
    if (c == ' ') c = '+';
  furrow::Device::Current()->OpenURL("market://search?q=pub:" + publisher);
}

void MenuManager::QuitGame() {
  PlayClickSound();
  furrow::Device::Current()->Quit();
}

// Looks up a list entry for code that can do without it: both a bad index and an unset entry are
// logged and give null. `field` is used only in the log text. For a list of two, index 2 is logged
// as outside and index 1 is the last that can succeed. The negative test must come before the
// cast, which would turn -1 into a huge index.
furrow::GameObject* MenuManager::Entry(const std::vector<furrow::Ref<furrow::GameObject>>& list,
                                       int index, std::string_view field) const {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": index " +
                       std::to_string(index) + " is outside " + std::string(field) + " (" +
                       std::to_string(list.size()) + " entries)");
    return nullptr;
  }
  furrow::GameObject* entry = list[static_cast<std::size_t>(index)].Get();
  if (!entry)
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": " + std::string(field) + "[" +
                       std::to_string(index) + "] is not set");
  return entry;
}

furrow::GameObject* MenuManager::ModeHighlight(int modeIndex) const {
  furrow::GameObject* mode = Entry(allGameModes, modeIndex, "allGameModes");
  if (!mode) return nullptr;
  // The highlight is by convention the first child of a mode's entry. Another child placed before
  // it in the scene would be switched in its place.
  if (mode->transform().childCount() == 0) {
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": mode entry " + mode->Path() +
                       " has no highlight child");
    return nullptr;
  }
  return &mode->transform().GetChild(0)->gameObject();
}

// Shows the marker for a stored on/off value: entry 0 is on, entry 1 is off. A stored 5 with two
// entries shows entry 1 and logs the 5. With fewer than two entries the fallback itself has no
// marker, so Entry logs that as well and nothing is shown.
void MenuManager::ShowIndicator(const std::vector<furrow::Ref<furrow::GameObject>>& indicator,
                                int value, std::string_view field) {
  const bool inRange = value >= 0 && value < static_cast<int>(indicator.size());
  // Every non-zero value means off, so an unknown one shows the off marker.
  SetActive(Entry(indicator, inRange ? value : 1, field), true);
  if (!inRange)
    furrow::Log::Error("MenuManager on " + gameObject().Path() + ": stored value " +
                       std::to_string(value) + " has no marker in " + std::string(field) +
                       "; showing the off marker");
}

// Stores the choice, then sets both markers from what the store gives back, so they show what the
// next start will read. Selecting 1 makes `off` true: entry 1 goes on and entry 0 off; selecting 0
// does the reverse. Any other number is stored as given and counts as off, in line with
// ShowIndicator. A missing marker is logged by Entry and does not keep the other from being set.
void MenuManager::ChooseOnOff(const std::vector<furrow::Ref<furrow::GameObject>>& indicator,
                              std::string_view field, std::string_view key, int selected) {
  furrow::Prefs::SetInt(key, selected);
  const bool off = furrow::Prefs::GetInt(key) != 0;
  SetActive(Entry(indicator, 1, field), off);
  SetActive(Entry(indicator, 0, field), !off);
}
