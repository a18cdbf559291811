/*
 * Runs the level's panels through their buttons and the controller's methods: pause, settings,
 * level completion, leaving for another scene, and the advertising calls that go with them. Panels
 * adds clicking and waiting for a scene change to the level fixture, and two parameterised
 * fixtures build on it for the tables. Progress and cash go through the stored preferences, which
 * outlive a scene, so tests set them before or after loading depending on whether the level or the
 * button should read them. PanelAds uses a separate fixture that records the calls to a simulated
 * network.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ads_manager_fixture.h"
#include "case_name.h"
#include "engine/animation/animation.h"
#include "game_manger_level_scene.h"
#include "gameplay/final_cam_controller.h"

namespace level_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Panels : public LevelScene {
 protected:
  // A button that refuses the click fails the test, but ASSERT_TRUE returns only from this helper;
  // the calling test carries on.
  void Click(const std::string& path) { ASSERT_TRUE(ButtonAt(path).Click()) << path; }
  // Runs until this level scene is gone, or `limit` seconds pass; returns how long it took.
  float RunUntilSceneChange(float limit) {
    // Holds on to the controller of this scene and turns empty when that one is destroyed.
    // Comparing scene names would not do, since a restart goes from GamePlay to GamePlay.
    const furrow::Ref<GameManger> level = GameManger::instance;
    const float from = Now();
    while (level && Now() < from + limit) world.RunFrame();
    return Now() - from;
  }
};

TEST_F(Panels, PauseAndResumeSwitchThePanelAndTheAudioPause) {
  StartPlaying();
  const int clicks = Clicks();
  Click("/Canvas/PauseButton");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Active("/Canvas/PausePanel"));
  EXPECT_TRUE(AudioPaused());
  // Only audio pauses: game time and delayed calls go on.
  const float t = Now();
  world.RunFrames(10);
  EXPECT_GT(Now(), t);

  Click("/Canvas/PausePanel/ResumeButton");
  EXPECT_EQ(Clicks(), clicks + 2);
  EXPECT_FALSE(Active("/Canvas/PausePanel"));
  EXPECT_FALSE(AudioPaused());
}

TEST_F(Panels, TheSettingsPanelHidesTheVehicleAndShowsItAgainWhereItWas) {
  StartPlaying();
  // Moved away from its start, so that coming back at the same place can be told from being placed
  // anew.
  Vehicle().transform().SetPosition({12, 0, 30});
  const int clicks = Clicks();
  Click("/Canvas/SettingsButton");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Active("/Canvas/SettingsPanel"));
  EXPECT_FALSE(Vehicle().activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  world.RunFrames(20);

  Click("/Canvas/SettingsPanel/SaveButton");
  EXPECT_EQ(Clicks(), clicks + 2);
  EXPECT_FALSE(Active("/Canvas/SettingsPanel"));
  EXPECT_TRUE(Vehicle().activeSelf());
  EXPECT_TRUE(Manager().vehicleCanvas->activeSelf());
  EXPECT_FLOAT_EQ(Vehicle().transform().position().x, 12);
  EXPECT_FLOAT_EQ(Vehicle().transform().position().z, 30);
}

TEST_F(Panels, ControlChoicesAreStoredAndAppliedAtOnce) {
  StartPlaying();
  Click("/Canvas/SettingsButton");
  const auto& lit = Manager().controllButtonHighlighters;
  // The stored number is also the index of the highlighter that must light up.
  struct Choice {
    const char* button;
    int stored;
    furrow::ControlMode mode;
  };
  // TouchButtons comes last because the fixture starts in that mode; chosen first, it would not
  // show that the mode changes.
  for (const Choice& c : {Choice{"SteeringWheel", 1, furrow::ControlMode::SteeringWheel},
                          Choice{"Tilt", 2, furrow::ControlMode::Tilt},
                          Choice{"TouchButtons", 0, furrow::ControlMode::TouchButtons}}) {
    Click(std::string("/Canvas/SettingsPanel/") + c.button);
    EXPECT_EQ(Stored(PreffsManager::currentControlMode), c.stored) << c.button;
    EXPECT_EQ(furrow::MobileControls::mode(), c.mode) << c.button;
    // Exactly one of the three is lit, so the previous choice must have gone out.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(lit[static_cast<std::size_t>(i)]->activeSelf(), i == c.stored) << c.button;
  }
}

TEST_F(Panels, AControlChoiceWithoutAHighlighterIsStoredButLightsNone) {
  StartPlaying();
  // Tilt differs from the mode the fixture starts in, so a fall back to TouchButtons would be
  // noticed. Index 7 is stored and logged, while the mode stays as it was.
  furrow::MobileControls::SetMode(furrow::ControlMode::Tilt);
  Manager().ControllButtons(7);
  EXPECT_EQ(Stored(PreffsManager::currentControlMode), 7);
  for (const auto& highlighter : Manager().controllButtonHighlighters)
    EXPECT_FALSE(highlighter->activeSelf());
  EXPECT_EQ(furrow::MobileControls::mode(), furrow::ControlMode::Tilt);
  EXPECT_TRUE(log->ContainsError("control button index = 7"));
}

TEST_F(Panels, MusicAndSoundChoicesMuteAndShowTheirIndicatorAtOnce) {
  StartPlaying();
  Click("/Canvas/SettingsButton");
  // Ties a pair of buttons to the preference, audio source and indicators they drive. The
  // references point into the level's own objects, so a row is valid only while this scene is
  // loaded.
  struct Row {
    const char* prefix;
    const std::string& key;
    furrow::AudioSource& source;
    const std::vector<furrow::Ref<furrow::GameObject>>& indicator;
  };
  for (const Row& row : {Row{"Music", PreffsManager::currentVolumeSettings,
                             *Manager().mainAudioSource, Manager().volumeSelectedIndicator},
                         Row{"Sound", PreffsManager::currentSoundSettings,
                             *Manager().clickAudioSource, Manager().soundSelectedIndicator}}) {
    Click(std::string("/Canvas/SettingsPanel/") + row.prefix + "Off");
    // The stored value is 1 for off and 0 for on. Indicator 0 is the one lit for on, indicator 1
    // for off.
    EXPECT_EQ(Stored(row.key), 1);
    EXPECT_FLOAT_EQ(row.source.volume(), 0);
    EXPECT_FALSE(row.indicator[0]->activeSelf());
    EXPECT_TRUE(row.indicator[1]->activeSelf());
    Click(std::string("/Canvas/SettingsPanel/") + row.prefix + "On");
    EXPECT_EQ(Stored(row.key), 0);
    EXPECT_FLOAT_EQ(row.source.volume(), 1);
    EXPECT_TRUE(row.indicator[0]->activeSelf());
    EXPECT_FALSE(row.indicator[1]->activeSelf());
  }
}

TEST_F(Panels, TheLevelEndCameraCirclesThenFadesIntoTheCompletePanel) {
  StartPlaying(4);
  // Stored after the level has started; completion must add to the balance held at that time.
  Store(PreffsManager::totalCash, 1000);
  furrow::GameObject& camera = LevelEndCamera();
  const furrow::Vector3 centre = Vehicle().transform().position();
  // Position relative to where the vehicle stood, worked out anew on each call. Taking it before
  // and after gives the angle, the distance and the height of the circling.
  auto offset = [&] { return camera.transform().position() - centre; };
  const furrow::Vector3 before = offset();
  camera.SetActive(true);
  world.RunFrame();  // its start
  const float start = Now();
  EXPECT_FALSE(Manager().vehicleCamera->activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  ASSERT_TRUE(camera.GetComponent<FinalCamController>()->particleSystem);
  EXPECT_TRUE(camera.GetComponent<FinalCamController>()->particleSystem->activeSelf());

  // Just short of the third second, while the camera is still circling.
  RunUntil(start + 2.96f);
  ASSERT_TRUE(camera.activeSelf());
  const furrow::Vector3 after = offset();
  // About the up axis by 10 degrees a second, at the same distance and height, facing the vehicle.
  const float turned =
      std::atan2(before.x * after.z - before.z * after.x, before.x * after.x + before.z * after.z);
  // The angle comes from the cross and dot products of the two offsets on the ground plane: 2.96 s
  // at 10 degrees a second is 29.6. The absolute value leaves the direction of turning open.
  EXPECT_NEAR(std::fabs(turned) * 180 / 3.14159265f, 29.6f, 0.5f);
  EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  const furrow::Vector3 look = camera.transform().forward();
  // The look direction times the unit vector back to the vehicle, which is the offset negated. It
  // is 1 only when the camera faces the vehicle exactly.
  const float toward = -(look.x * after.x + look.y * after.y + look.z * after.z) /
                       std::sqrt(after.x * after.x + after.y * after.y + after.z * after.z);
  EXPECT_NEAR(toward, 1, 1e-3);
  EXPECT_FALSE(Active("/Canvas/Fader"));

  // At 3 s the camera switches itself off and hands over to the fade, and the audio pauses. The
  // complete panel has to wait for the fade to end at 4 s.
  RunUntil(start + 3.04f);
  EXPECT_FALSE(camera.activeSelf());
  EXPECT_TRUE(Active("/Canvas/Fader"));
  EXPECT_TRUE(Manager().faderAnimation->IsPlaying("FadeIn"));
  EXPECT_TRUE(AudioPaused());
  EXPECT_FALSE(Active("/Canvas/CompletePanel"));

  RunUntil(start + 3.96f);
  EXPECT_FALSE(Active("/Canvas/CompletePanel"));
  RunUntil(start + 4.04f);
  EXPECT_FALSE(Active("/Canvas/Fader"));
  EXPECT_TRUE(Active("/Canvas/CompletePanel"));
  const int coins = Manager().coinsOnEachLevel.at(4);
  EXPECT_EQ(TextAt("/Canvas/CompletePanel/CoinsText"), std::to_string(coins));
  EXPECT_EQ(Stored(PreffsManager::totalCash), 1000 + coins);
  // The controller leaves the balance alone; the label keeps itself on the stored total.
  EXPECT_EQ(TextAt("/Canvas/CoinsBadge/CoinsText"), std::to_string(1000 + coins));
  EXPECT_FALSE(Vehicle().activeSelf());
  EXPECT_FALSE(Manager().vehicleCamera->activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  // Playing index 4 stores 5 as the next level, but the unlocked count only goes from 0 to 1: it
  // rises by one and does not jump to the level played.
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), 5);
  EXPECT_EQ(Stored(PreffsManager::cottonModeLevelsUnlocked), 1);
}

TEST_F(Panels, WithoutALevelControllerTheEndCameraOnlyCircles) {
  StartPlaying();
  furrow::GameObject& camera = LevelEndCamera();
  // Clears only the shared reference. Five seconds is past both the 3 s hand-over and the 4 s
  // panel, so either would have shown by then.
  GameManger::instance.Reset();
  camera.SetActive(true);
  RunUntil(Now() + 5);
  EXPECT_TRUE(camera.activeSelf());
  EXPECT_FALSE(Active("/Canvas/CompletePanel"));
  EXPECT_FALSE(Active("/Canvas/Fader"));
}

TEST_F(Panels, TheCoinsOfALevelAreAwardedOnce) {
  StartPlaying(2);
  Store(PreffsManager::totalCash, 40);
  Manager().ShowCompletePanel();
  const int once = Stored(PreffsManager::totalCash);
  EXPECT_EQ(once, 40 + Manager().coinsOnEachLevel.at(2));
  // The first completion paused the audio. It is released here so that the pause seen next can
  // only come from the second request.
  world.audio().SetPaused(false);
  Manager().ShowCompletePanel();
  EXPECT_TRUE(AudioPaused());  // a second request only pauses the audio again
  EXPECT_EQ(Stored(PreffsManager::totalCash), once);
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), 3);
  EXPECT_EQ(Stored(PreffsManager::cottonModeLevelsUnlocked), 1);
}

// Level played and unlocked count before completion, then both stored values after it.
struct Completion {
  int levelIndex;
  int unlocked;
  int storedIndexAfter;
  int unlockedAfter;
};
// GoogleTest finds this by its name and argument type and prints the row with it when a test
// fails.
void PrintTo(const Completion& c, std::ostream* out) {
  *out << "level " << c.levelIndex << ", unlocked " << c.unlocked;
}

// Panels already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CompletionProgress : public Panels, public ::testing::WithParamInterface<Completion> {};

TEST_P(CompletionProgress, AdvancesTheLevelAndRaisesTheUnlockedCountByOne) {
  const Completion& c = GetParam();
  // In the store before StartPlaying() loads the level, so the count is there from the level's
  // start.
  Store(PreffsManager::cottonModeLevelsUnlocked, c.unlocked);
  StartPlaying(c.levelIndex);
  Manager().ShowCompletePanel();
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), c.storedIndexAfter);
  EXPECT_EQ(Stored(PreffsManager::cottonModeLevelsUnlocked), c.unlockedAfter);
}

// The count rises by one whichever level was played, up to 14: 9 becomes 10 after a replay of
// index 2, 14 stays 14, and a stored 40 comes down to 14. The level index has no such limit here,
// so index 14 moves on to 15.
INSTANTIATE_TEST_SUITE_P(Table, CompletionProgress,
                         ::testing::Values(Completion{0, 0, 1, 1}, Completion{3, 3, 4, 4},
                                           Completion{2, 9, 3, 10},  // replaying an early level
                                           Completion{13, 13, 14, 14}, Completion{14, 14, 15, 14},
                                           Completion{5, 14, 6, 14}, Completion{1, 40, 2, 14}),
                         [](const auto& info) {
                           const Completion& c = info.param;
                           return "Index" + std::to_string(c.levelIndex) + "Unlocked" +
                                  std::to_string(c.unlocked);
                         });

TEST_F(Panels, ALevelWithoutCoinsAwardsNoneAndSaysSo) {
  StartPlaying(2);
  // Leaves entries 0 and 1, so the level being played, index 2, has no coins of its own. Progress
  // must still advance.
  Manager().coinsOnEachLevel.resize(2);
  Store(PreffsManager::totalCash, 70);
  Manager().ShowCompletePanel();
  EXPECT_EQ(Stored(PreffsManager::totalCash), 70);
  EXPECT_EQ(TextAt("/Canvas/CompletePanel/CoinsText"), "0");
  EXPECT_TRUE(log->ContainsError("level index 2 has no entry in coinsOnEachLevel"));
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), 3);
}

// A stored index with no level plays level 01; its completion is level 01's, whatever the
// store holds by then.
TEST_F(Panels, CompletionFollowsTheLevelPlayedNotTheStoredIndex) {
  // One index past the last level and one below the first. The cash is set back to 0 on each turn
  // because the store keeps the previous award.
  for (int stored : {40, -1}) {
    SCOPED_TRACE(stored);
    Store(PreffsManager::totalCash, 0);
    StartPlaying(stored);
    Manager().ShowCompletePanel();
    EXPECT_EQ(Stored(PreffsManager::totalCash), Manager().coinsOnEachLevel.at(0));
    EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), 1);
  }
}

TEST_F(Panels, CoinsStopAtTheLargestStorableBalance) {
  StartPlaying();
  // 47 below the largest 32-bit int. The award must stop at that limit instead of overflowing.
  Store(PreffsManager::totalCash, 2147483600);
  Manager().ShowCompletePanel();
  EXPECT_EQ(Stored(PreffsManager::totalCash), 2147483647);
}

// Each leaving button shows the loading screen and switches scene loadingSceneTime later.
struct Leaving {
  const char* button;
  // The index in the store when the button is pressed, and below it the scene and the index that
  // must follow.
  int storedIndex;
  const char* scene;
  int storedIndexAfter;
};
void PrintTo(const Leaving& c, std::ostream* out) {
  *out << c.button << " with index " << c.storedIndex;
}

class LeavingButtons : public Panels, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingButtons, LoadTheirSceneAfterTheLoadingScreen) {
  const Leaving& c = GetParam();
  StartPlaying();
  // Written after the level has started, so the button meets the index that a completion could
  // have left, whichever level is on.
  Store(PreffsManager::levelNumberCottonMode, c.storedIndex);
  const std::string button = c.button;
  if (button.starts_with("/Canvas/PausePanel")) Click("/Canvas/PauseButton");
  // The panel is switched on directly, because ShowCompletePanel() would also award coins and
  // advance the index just stored.
  if (button.starts_with("/Canvas/CompletePanel")) Manager().gameCompletePanel->SetActive(true);
  // Counted after the pause button's click, so only the leaving button's own click is added.
  const int clicks = Clicks();
  Click(button);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Active("/Canvas/LoadingScreen"));
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), c.storedIndexAfter);
  // Read now, because the controller goes away with its scene.
  const float loadingTime = static_cast<float>(Manager().loadingSceneTime);
  const float waited = RunUntilSceneChange(5);
  EXPECT_NEAR(waited, loadingTime, 0.05f);
  EXPECT_EQ(world.scenes().activeScene(), c.scene);
}

// Restart on the complete panel steps the index back by one, since completion has already advanced
// it: 4 becomes 3 and 15 becomes 14. On the pause panel it stays. Next keeps the stored index and
// loads it up to 14; 15 has no level, so it leads to the main menu.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeavingButtons,
    ::testing::Values(Leaving{"/Canvas/PausePanel/HomeButton", 3, "MainMenu", 3},
                      Leaving{"/Canvas/PausePanel/RestartButton", 3, "GamePlay", 3},
                      Leaving{"/Canvas/CompletePanel/HomeButton", 4, "MainMenu", 4},
                      Leaving{"/Canvas/CompletePanel/RestartButton", 4, "GamePlay", 3},
                      Leaving{"/Canvas/CompletePanel/NextButton", 4, "GamePlay", 4},
                      Leaving{"/Canvas/CompletePanel/NextButton", 14, "GamePlay", 14},
                      Leaving{"/Canvas/CompletePanel/NextButton", 15, "MainMenu", 15},
                      Leaving{"/Canvas/CompletePanel/RestartButton", 15, "GamePlay", 14}),
    [](const auto& info) {
      // The search starts at 1 to skip the leading slash, so the name is built from
      // "/PausePanel/HomeButton" without "/Canvas". The index is added because NextButton and
      // RestartButton occur in several rows.
      const std::string button = info.param.button;
      return furrow::testing_support::CaseName(button.substr(button.find('/', 1))) + "AtIndex" +
             std::to_string(info.param.storedIndex);
    });

TEST_F(Panels, AfterTheLastLevelRestartReplaysItAndNextGoesHome) {
  StartPlaying(14);
  Manager().ShowCompletePanel();
  ASSERT_EQ(Stored(PreffsManager::levelNumberCottonMode), 15);
  Click("/Canvas/CompletePanel/RestartButton");
  RunUntilSceneChange(5);
  // The new scene starts up in this frame; before it the level to show has not been chosen.
  world.RunFrame();
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level15"));
  EXPECT_EQ(TextAt("/Canvas/LevelBadge/LevelNumber"), "15");
}

TEST_F(Panels, TheAudioPauseSurvivesTheReloadOfTheLevel) {
  StartPlaying();
  Click("/Canvas/PauseButton");
  // Restarting from the pause panel leaves the audio paused, and the pause belongs to the world's
  // audio, not to the scene. Confirming the objective panel of the reloaded level is what lifts
  // it.
  Click("/Canvas/PausePanel/RestartButton");
  RunUntilSceneChange(5);
  world.RunFrame();
  EXPECT_TRUE(AudioPaused());
  EXPECT_TRUE(Manager().currentPlayer);
  RunUntil(Now() + 2.1f);
  Manager().OnOkButtonObjectivePanel();
  EXPECT_FALSE(AudioPaused());
}

// The ad manager of the game on the simulated network: which banner and interstitial calls
// each panel change makes, in order.
class PanelAds : public ads_test::AdsManagerTest {
 protected:
  // The calls made while the ads start are thrown away before the level loads, so the record then
  // holds only what the level causes. The objective panel is confirmed last, which brings the
  // small banner back.
  void SetUp() override {
    Start();
    world.RunFor(1);  // banners created, the first interstitial loaded
    TakeCalls();
    ASSERT_TRUE(world.scenes().LoadNow("GamePlay"));
    world.RunFrame();
    game = GameManger::instance.Get();
    ASSERT_NE(game, nullptr);
    game->OnOkButtonObjectivePanel();
  }
  // Returns the show and hide calls since the last time and empties the record, so a bare Calls()
  // discards what has piled up. Loading calls are dropped, as their timing is not under test.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (std::string& call : TakeCalls())
      if (call.starts_with("show") || call.starts_with("hide")) calls.push_back(std::move(call));
    return calls;
  }
  GameManger* game = nullptr;
};

// The order counts: the small banner goes, the large one comes, and the interstitial is asked for
// last.
const std::vector<std::string> kOpen{"hide banner furrow-banner-001",
                                     "show banner furrow-large-banner-001",
                                     "show interstitial inter-a"};
const std::vector<std::string> kClose{"show banner furrow-banner-001",
                                      "hide banner furrow-large-banner-001"};

TEST_F(PanelAds, TheLevelStartsWithTheSmallBannerShownAndTheLargeOneHidden) {
  // SetUp has loaded the level; the calls of its start-up are still in the record.
  EXPECT_THAT(Calls(), ElementsAreArray(kClose));
}

TEST_F(PanelAds, OpeningAPanelSwapsTheBannersAndAsksForAnInterstitialClosingSwapsBack) {
  Calls();
  struct Step {
    std::function<void(GameManger&)> change;
    const std::vector<std::string>* calls;
  };
  // Each opening is followed by its closing, so the next pair starts with the small banner shown
  // again.
  for (const Step& step : {Step{[](GameManger& m) { m.ShowPausePanel(); }, &kOpen},
                           Step{[](GameManger& m) { m.HidePausePanel(); }, &kClose},
                           Step{[](GameManger& m) { m.ShowSettingsPanel(); }, &kOpen},
                           Step{[](GameManger& m) { m.HideSettingsPanel(); }, &kClose}}) {
    step.change(*game);
    EXPECT_THAT(Calls(), ElementsAreArray(*step.calls));
    world.RunFor(3);  // the interstitial closes and the next one loads
    Calls();
  }
}

TEST_F(PanelAds, LeavingAndCompletingMakeTheOpeningCalls) {
  // Nothing closes a panel between these steps, so the full set of opening calls must come each
  // time, even with the large banner already showing.
  Calls();
  const std::vector<std::function<void(GameManger&)>> leaving{
      [](GameManger& m) { m.ShowCompletePanel(); }, [](GameManger& m) { m.OnHomeButtonClick(); },
      [](GameManger& m) { m.OnRestartButtonPausePanelClick(); },
      [](GameManger& m) { m.OnRestartButtonOnCompletePanelClick(); },
      [](GameManger& m) { m.OnNextButtonClick(); }};
  for (const auto& leave : leaving) {
    leave(*game);
    EXPECT_THAT(Calls(), ElementsAreArray(kOpen));
    game->CancelInvoke();  // stay in the level for the next one
    world.RunFor(3);
    Calls();
  }
}

TEST_F(PanelAds, ResumingOnlySwapsTheBannersBack) {
  Calls();
  game->OnPauseButtonClick();
  // Drops the calls of the pause itself. After the wait the record is emptied again, so only what
  // resuming does is compared, and an extra interstitial would fail the match.
  Calls();
  world.RunFor(3);
  Calls();
  game->OnResumeButtonClick();
  EXPECT_THAT(Calls(), ElementsAreArray(kClose));
}

}  // namespace
}  // namespace level_test
