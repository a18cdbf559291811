// The main menu on the real scene: first-run hints, mode selection, panels and popups, banners,
// free coins, the hand-over to the garage and the settings popup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/menu_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"
#include "vehicle/mobile_controls.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Paths into the real menu scene. At() throws for one that is not found, so an object renamed in
// the scene fails the tests that use it with its path in the message.
constexpr const char* kMainPanel = "/Canvas/MainMenuPanel";
constexpr const char* kMenuPlayHint = "/Canvas/MainMenuPanel/PlayHint";
constexpr const char* kModeCanvas = "/ModeCanvas";
constexpr const char* kModeHint = "/ModeCanvas/ModeHint";
constexpr const char* kModePlay = "/ModeCanvas/Play";
constexpr const char* kModePlayHint = "/ModeCanvas/PlayHint";
constexpr const char* kLoading = "/LoadingCanvas/LoadingScreen";
constexpr const char* kSettings = "/Canvas/SettingsPopup";
constexpr const char* kExitPopup = "/Canvas/ExitPopup";
// The order matters: a position here is the mode index, so a click on kModes[1] stores 1 in
// SelectedMode.
const std::vector<std::string> kModes = {
    "/ModeCanvas/Modes/CottonMode", "/ModeCanvas/Modes/WheatMode", "/ModeCanvas/Modes/PumpkinMode"};

// Runs the game host on the real content. A test sets its stored values first, then calls
// StartMenu() or StartWithAds(), since the menu reads them as it starts. After that it mostly acts
// through Click() and reads the scene, the stored values, the sounds or the banners back.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 10 March is day 69 of 2025 (31 + 28 + 10), so a NextDay of 70 puts the next reward on
    // tomorrow. A fixed date keeps the result independent of the day the tests run.
    host.device().SetDate(furrow::LocalDate::FromYmd(2025, 3, 10));
    // The daily calendar is not under test here: today's reward is taken.
    prefs().SetInt("NextDay", 70);
    prefs().SetInt("NextDayYear", 2025);
  }

  // The splash scene brings the persistent ad manager; its ads have loaded by 1.5 s.
  void StartWithAds() {
    // Splash has to come first: the ad manager it brings lives on into MainMenu. StartMenu() on
    // its own therefore gives a menu without ads.
    ASSERT_TRUE(world().scenes().LoadNow("Splash"));
    world().RunFor(1.5);
    StartMenu();
  }
  // The load alone does not start the menu, the frame does. A test that has to change the scene
  // before the menu starts makes the two calls itself.
  void StartMenu() {
    ASSERT_TRUE(world().scenes().LoadNow("MainMenu"));
    world().RunFrame();
  }

  furrow::World& world() { return host.world(); }
  furrow::PrefsStore& prefs() { return world().prefs(); }
  // Throws instead of returning null, so callers can use the reference unchecked and a wrong path
  // ends the test with that path in the message.
  furrow::GameObject& At(const std::string& path) {
    furrow::GameObject* object = world().Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // Takes the parents into account: a hint whose own flag is on still counts as hidden while its
  // panel is hidden.
  bool Active(const std::string& path) { return At(path).activeInHierarchy(); }
  // The button must accept the click. The frame afterwards lets what the click set off take effect
  // before the next check.
  void Click(const std::string& path) {
    ASSERT_TRUE(At(path).GetComponent<furrow::Button>()->Click()) << path << " cannot be clicked";
    world().RunFrame();
  }
  std::string CoinLabel() {
    return At("/Canvas/MainMenuPanel/Coins/CoinsText").GetComponent<furrow::Text>()->text;
  }
  MenuManager& menu() { return *At("/MenuManager").GetComponent<MenuManager>(); }
  // Counts the click sounds recorded so far, so tests compare the number before and after an
  // action instead of expecting a fixed one.
  std::size_t Clicks() { return world().audio().recording()->SoundsOf("button_click").size(); }
  std::vector<std::string> VisibleBannerUnits() {
    std::vector<std::string> units;
    for (const furrow::VisibleBanner& banner : host.ads().VisibleBanners())
      units.push_back(banner.unitId);
    return units;
  }

  // Declared before the host, so it also captures errors logged while the host is built and is
  // destroyed after it.
  furrow::ScopedLogCapture log;
  furrow::GameHost host{furrow::GameHostOptions{FURROW_CONTENT_DIR, nullptr, 0.02, "", nullptr}};
};

TEST_F(MainMenuTest, EachLoadOfTheMenuRegistersItsOwnController) {
  StartMenu();
  EXPECT_EQ(MenuManager::instance.Get(), &menu());
  // The second load replaces the first controller, so instance must now point at the new one and
  // not at the one that went with the old scene.
  StartMenu();
  EXPECT_EQ(MenuManager::instance.Get(), &menu());
}

TEST_F(MainMenuTest, AFirstStartLeadsAlongTheHintsToTheGarage) {
  StartMenu();
  EXPECT_TRUE(Active(kMainPanel));
  EXPECT_TRUE(Active(kMenuPlayHint));

  Click("/Canvas/MainMenuPanel/Play");
  EXPECT_FALSE(Active(kMainPanel));
  EXPECT_TRUE(Active(kModeCanvas));
  EXPECT_TRUE(Active(kModeHint));
  EXPECT_FALSE(Active(kModePlay));

  // Choosing a mode ends one hint and starts the next, and it is also what brings up the Play
  // button that leads on to the garage.
  Click(kModes[1]);
  EXPECT_FALSE(Active(kModeHint));
  EXPECT_TRUE(Active(kModePlayHint));
  EXPECT_TRUE(Active(kModePlay));
  EXPECT_EQ(prefs().GetInt("SelectedMode"), 1);

  Click(kModePlay);
  EXPECT_FALSE(Active(kModePlayHint));
  EXPECT_TRUE(Active(kLoading));
  // The two waits bracket a three-second delay: the menu is still active after 2.9 s and the
  // garage scene is after 3.1 s.
  world().RunFor(2.9);
  EXPECT_EQ(world().scenes().activeScene(), "MainMenu");
  world().RunFor(0.2);
  EXPECT_EQ(world().scenes().activeScene(), "Inappurchase");
}

// The play hint has done its work once Play is pressed: back on the main panel it stays away.
TEST_F(MainMenuTest, ThePlayHintStaysAwayAfterPlayAndBack) {
  StartMenu();
  // Asserted first, because a hint that had never shown would let the last check pass without
  // proving anything.
  ASSERT_TRUE(Active(kMenuPlayHint));
  Click("/Canvas/MainMenuPanel/Play");
  Click("/ModeCanvas/Back");
  EXPECT_TRUE(Active(kMainPanel));
  EXPECT_FALSE(Active(kMenuPlayHint));
}

// Buttons may show or hide any object through the menu; one bound without its object says so.
TEST_F(MainMenuTest, ShowAndHideTargetSwitchTheirObjectWithAClick) {
  StartMenu();
  furrow::GameObject& popup = At(kExitPopup);
  // Showing and hiding add one click sound apiece, hence the + 2 below on top of whatever was
  // recorded before.
  const std::size_t clicks = Clicks();
  menu().ShowTarget(&popup);
  EXPECT_TRUE(popup.activeSelf());
  menu().HideTarget(&popup);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(Clicks(), clicks + 2);
  menu().ShowTarget(nullptr);
  menu().HideTarget(nullptr);
  EXPECT_TRUE(log->ContainsError("ShowTarget without a target"));
  EXPECT_TRUE(log->ContainsError("HideTarget without a target"));
}

// The scene may keep the main panel hidden: the menu shows it when it starts.
TEST_F(MainMenuTest, TheMainPanelShowsAtStartAlsoWhereTheSceneKeepsItHidden) {
  ASSERT_TRUE(world().scenes().LoadNow("MainMenu"));
  // Done between the load and the first frame, so the panel is hidden before the menu starts and
  // has to be shown by it.
  At(kMainPanel).SetActive(false);
  world().RunFrame();
  EXPECT_TRUE(Active(kMainPanel));
}

TEST_F(MainMenuTest, EachButtonOfTheMenusOwnScreensClicksOnce) {
  StartMenu();
  const std::string controls = kSettings + std::string("/Controls/");
  // The order is a walk through the menu: every button is clicked while the screen that holds it
  // is open. Exit appears twice because No closes the popup that Yes needs, and Yes comes last
  // because it ends the game.
  for (const std::string& button :
       {std::string("/Canvas/MainMenuPanel/Settings"), controls + "Wheel", controls + "Tilt",
        controls + "Arrows", kSettings + std::string("/Close"),
        std::string("/Canvas/MainMenuPanel/Play"), kModes[1], std::string("/ModeCanvas/Back"),
        std::string("/Canvas/MainMenuPanel/Exit"), kExitPopup + std::string("/No"),
        std::string("/Canvas/MainMenuPanel/Exit"), kExitPopup + std::string("/Yes")}) {
    // Taken anew for each button, so a button that clicks twice cannot make up for one that stays
    // silent.
    const std::size_t before = Clicks();
    Click(button);
    EXPECT_EQ(Clicks(), before + 1) << button;
  }
}

TEST_F(MainMenuTest, NoHintShowsOnceTheLevelSelectionWasReached) {
  // The level selection scene stores this 1 when it first opens. With it set, the three hints stay
  // hidden along the same path on which a first start shows them.
  prefs().SetInt("OnBoarding", 1);
  StartMenu();
  EXPECT_FALSE(Active(kMenuPlayHint));
  Click("/Canvas/MainMenuPanel/Play");
  EXPECT_FALSE(Active(kModeHint));
  Click(kModes[0]);
  EXPECT_FALSE(Active(kModePlayHint));
}

TEST_F(MainMenuTest, TheHighlightFollowsTheStoredMode) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Play");
  // Reads the highlights in the order of kModes, so the position of the true entry is the mode
  // index.
  auto highlighted = [&] {
    std::vector<bool> shown;
    for (const std::string& mode : kModes) shown.push_back(Active(mode + "/Highlight"));
    return shown;
  };
  EXPECT_THAT(highlighted(), ElementsAre(false, false, false));
  Click(kModes[2]);
  // The repeated choice rules out a toggle: choosing the mode that is already lit must leave it
  // lit.
  Click(kModes[2]);
  EXPECT_THAT(highlighted(), ElementsAre(false, false, true));
  Click(kModes[0]);
  EXPECT_THAT(highlighted(), ElementsAre(true, false, false));
  EXPECT_EQ(prefs().GetInt("SelectedMode"), 0);
}

// A mode entry's first child is its highlight, be it its only child; an entry without one is
// logged, and the choice is stored all the same.
TEST_F(MainMenuTest, AModeEntryLightsItsOnlyChildAndOneWithoutChildrenIsLogged) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Play");
  furrow::GameObject& solo = world().CreateObject("Solo");
  furrow::GameObject& light = world().CreateObject("Light", &solo.transform());
  light.SetActive(false);
  furrow::GameObject& bare = world().CreateObject("Bare");
  // Entries 1 and 2 are replaced in place, so the list keeps its three entries and both indices
  // below stay in range.
  menu().allGameModes[1] = &solo;
  menu().allGameModes[2] = &bare;
  menu().SelectMode(1);
  EXPECT_TRUE(light.activeSelf());
  // The old highlight must go out even though the new entry has none to light.
  menu().SelectMode(2);
  EXPECT_FALSE(light.activeSelf());
  EXPECT_EQ(prefs().GetInt("SelectedMode"), 2);
  EXPECT_TRUE(log->ContainsError("mode entry /Bare has no highlight child"));
}

TEST_F(MainMenuTest, PlayAndBackToggleThePanelsWithoutStoringAnything) {
  StartMenu();
  // Taken after the menu has started, so values stored during the start do not count. The whole
  // store is compared, which catches a write under any key.
  const auto stored = prefs().All();
  for (int round = 0; round < 2; ++round) {
    Click("/Canvas/MainMenuPanel/Play");
    EXPECT_FALSE(Active(kMainPanel));
    EXPECT_TRUE(Active(kModeCanvas));
    Click("/ModeCanvas/Back");
    EXPECT_TRUE(Active(kMainPanel));
    EXPECT_FALSE(Active(kModeCanvas));
  }
  EXPECT_EQ(prefs().All(), stored);
}

TEST_F(MainMenuTest, PressingPlayTwiceSchedulesOneSceneChange) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Play");
  Click(kModes[0]);
  // Other delayed calls may already be waiting, so the count is compared with the one before the
  // click. The second click on Play is accepted as well but must not add another scene change.
  const std::size_t pending = world().invokes().pendingCount();
  Click(kModePlay);
  EXPECT_EQ(world().invokes().pendingCount(), pending + 1);
  Click(kModePlay);
  EXPECT_EQ(world().invokes().pendingCount(), pending + 1);
  EXPECT_TRUE(menu().IsInvoking("NextScene"));
  world().RunFor(3.1);
  EXPECT_EQ(world().scenes().activeScene(), "Inappurchase");
}

TEST_F(MainMenuTest, TheSettingsPopupSwapsTheBanners) {
  StartWithAds();
  const std::string small = "furrow-banner-001";
  const std::string large = "furrow-large-banner-001";
  EXPECT_THAT(VisibleBannerUnits(), ElementsAre(small));

  Click("/Canvas/MainMenuPanel/Settings");
  EXPECT_TRUE(Active(kSettings));
  // The settings popup lies over the main panel, which stays active; the exit popup and the mode
  // canvas replace it.
  EXPECT_TRUE(Active(kMainPanel));
  EXPECT_THAT(VisibleBannerUnits(), ElementsAre(large));

  Click(kSettings + std::string("/Close"));
  EXPECT_FALSE(Active(kSettings));
  EXPECT_THAT(VisibleBannerUnits(), ElementsAre(small));
}

TEST_F(MainMenuTest, TheExitPopupReturnsOrEndsTheGame) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Exit");
  EXPECT_FALSE(Active(kMainPanel));
  EXPECT_TRUE(Active(kExitPopup));
  Click(kExitPopup + std::string("/No"));
  EXPECT_TRUE(Active(kMainPanel));
  EXPECT_FALSE(Active(kExitPopup));
  // Closing the popup with No must not ask the device to quit, so the request checked at the end
  // comes from Yes.
  EXPECT_FALSE(host.device().quitRequested());

  Click("/Canvas/MainMenuPanel/Exit");
  Click(kExitPopup + std::string("/Yes"));
  EXPECT_TRUE(host.device().quitRequested());
}

// The rewarded ad is shown for its two seconds, then the grant lands 0.1 s later.
TEST_F(MainMenuTest, FreeCoinsRaiseTheShownTotalByAHundred) {
  prefs().SetInt("TotalCoins", 250);
  StartWithAds();
  EXPECT_EQ(CoinLabel(), "250");
  Click("/Canvas/MainMenuPanel/FreeCoins");
  // 2.5 s covers the two seconds of the ad and the 0.1 s before the grant. The label and the
  // stored total are both checked, as they could drift apart: 250 + 100 = 350.
  world().RunFor(2.5);
  EXPECT_EQ(CoinLabel(), "350");
  EXPECT_EQ(prefs().GetInt("TotalCoins"), 350);
}

TEST_F(MainMenuTest, FreeCoinsAfterTheDailyRewardKeepTheRewardsCoins) {
  prefs().SetInt("NextDay", 69);  // yesterday's reward was taken: today's is due
  // The totals run 250, then 750 once the day's reward adds 500, then 850 after the free coins. A
  // grant based on the total from the menu's start would end at 350 and lose the reward.
  prefs().SetInt("TotalCoins", 250);
  StartWithAds();
  Click("/RewardCanvas/RewardsPanel/Days/Day1");
  EXPECT_EQ(CoinLabel(), "750");
  Click("/RewardCanvas/Congratulation/OK");
  // Closed by hand so that it is out of the way before the free coins ask for their own ad.
  host.ads().Close();  // the app-open ad the OK button offers
  world().RunFor(0.5);

  Click("/Canvas/MainMenuPanel/FreeCoins");
  world().RunFor(2.5);
  EXPECT_EQ(CoinLabel(), "850");
  EXPECT_EQ(prefs().GetInt("TotalCoins"), 850);
}

// Splash is never loaded here, so there is no ad manager. Opening and closing the settings, which
// otherwise swaps banners, must cope with that too, and three seconds would be long enough for a
// grant to arrive.
TEST_F(MainMenuTest, WithoutAnAdManagerTheMenuWorksAndFreeCoinsDoNothing) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Settings");
  Click(kSettings + std::string("/Close"));
  Click("/Canvas/MainMenuPanel/FreeCoins");
  world().RunFor(3);
  EXPECT_EQ(CoinLabel(), "0");
  EXPECT_FALSE(log->ContainsError("MissingReference"));
}

TEST_F(MainMenuTest, TheControlModePanelOpensFromTheSettingsAndItsResetStartsAfresh) {
  // Both values are there to be lost: after the reset the returning play hint shows that
  // OnBoarding is gone, and the label 0 shows that the 900 coins are.
  prefs().SetInt("OnBoarding", 1);
  prefs().SetInt("TotalCoins", 900);
  StartMenu();
  const std::string panel = "/ControlModeCanvas/ControlModePanel";
  Click("/Canvas/MainMenuPanel/Settings");
  Click(kSettings + std::string("/ControlModes"));
  EXPECT_TRUE(Active(panel));
  Click(panel + "/BackButton");
  EXPECT_FALSE(Active(panel));
  EXPECT_TRUE(Active(kSettings));

  Click(kSettings + std::string("/ControlModes"));
  Click(panel + "/ResetButton");
  // Click() has already run one frame; this second one comes before the fresh menu is checked.
  world().RunFrame();
  EXPECT_EQ(world().scenes().activeScene(), "MainMenu");
  EXPECT_FALSE(Active(panel));
  EXPECT_TRUE(Active(kMenuPlayHint));
  EXPECT_EQ(CoinLabel(), "0");
}

// ---- Settings ----

struct Markers {
  // The controls are in the order of their stored index: 0 Arrows, 1 Wheel, 2 Tilt. Music and
  // sound hold On and then Off, matching a stored 0 and 1.
  std::vector<bool> controls, music, sound;
};

class MainMenuSettingsTest : public MainMenuTest {
 protected:
  // Reads each marker's own flag and not Active(), because the popup may be closed and would make
  // every marker count as hidden.
  Markers Shown() {
    const std::string popup = kSettings;
    Markers m;
    for (const char* b : {"Arrows", "Wheel", "Tilt"})
      m.controls.push_back(At(popup + "/Controls/" + b + "/Highlight").activeSelf());
    for (const char* b : {"On", "Off"}) {
      m.music.push_back(At(popup + "/Music/" + b + "/Marker").activeSelf());
      m.sound.push_back(At(popup + "/Sound/" + b + "/Marker").activeSelf());
    }
    return m;
  }
  float Volume(const std::string& path) {
    return At(path).GetComponent<furrow::AudioSource>()->volume();
  }
};

TEST_F(MainMenuSettingsTest, NothingStoredShowsTouchMusicOnSoundOnAtFullVolume) {
  // Set before the menu starts, so the last check shows that the start itself lifts the pause.
  world().audio().SetPaused(true);  // as a level's complete panel leaves it
  StartMenu();
  const Markers m = Shown();
  EXPECT_THAT(m.controls, ElementsAre(true, false, false));
  EXPECT_THAT(m.music, ElementsAre(true, false));
  EXPECT_THAT(m.sound, ElementsAre(true, false));
  EXPECT_EQ(Volume("/Audio/Music"), 1);
  EXPECT_EQ(Volume("/Audio/Click"), 1);
  EXPECT_FALSE(world().audio().paused());
}

TEST_F(MainMenuSettingsTest, StoredSettingsAreShownAndAppliedAtStart) {
  // 2 is the third control, Tilt, and 1 is off for music and sound, so all three differ from what
  // an empty store shows.
  prefs().SetInt("CurrentControllsSelected", 2);
  prefs().SetInt("CurrentVolumeSetting", 1);
  prefs().SetInt("CurrentSoundSetting", 1);
  StartMenu();
  const Markers m = Shown();
  EXPECT_THAT(m.controls, ElementsAre(false, false, true));
  EXPECT_THAT(m.music, ElementsAre(false, true));
  EXPECT_THAT(m.sound, ElementsAre(false, true));
  EXPECT_EQ(Volume("/Audio/Music"), 0);
  EXPECT_EQ(Volume("/Audio/Click"), 0);
}

TEST_F(MainMenuSettingsTest, MusicAndSoundChoicesAreStoredShownAndAppliedAtOnce) {
  StartMenu();
  Click("/Canvas/MainMenuPanel/Settings");
  Click(kSettings + std::string("/Music/Off"));
  EXPECT_EQ(prefs().GetInt("CurrentVolumeSetting"), 1);
  EXPECT_THAT(Shown().music, ElementsAre(false, true));
  EXPECT_EQ(Volume("/Audio/Music"), 0);
  // Turning the music off must leave the click sound alone, as the two have separate stored
  // values.
  EXPECT_EQ(Volume("/Audio/Click"), 1);

  Click(kSettings + std::string("/Sound/Off"));
  EXPECT_EQ(prefs().GetInt("CurrentSoundSetting"), 1);
  EXPECT_THAT(Shown().sound, ElementsAre(false, true));
  EXPECT_EQ(Volume("/Audio/Click"), 0);

  Click(kSettings + std::string("/Music/On"));
  EXPECT_EQ(prefs().GetInt("CurrentVolumeSetting"), 0);
  EXPECT_THAT(Shown().music, ElementsAre(true, false));
  EXPECT_EQ(Volume("/Audio/Music"), 1);
}

TEST_F(MainMenuSettingsTest, AControlChoiceIsOnlyStoredAndHighlighted) {
  // The mode is static and may have been left at something else by other code, so the test sets a
  // known starting value. Choosing Wheel and then Tilt must not change it: the choice goes to the
  // stored value and the highlight, not to the live controls.
  furrow::MobileControls::SetMode(furrow::ControlMode::TouchButtons);
  StartMenu();
  Click("/Canvas/MainMenuPanel/Settings");
  Click(kSettings + std::string("/Controls/Wheel"));
  EXPECT_EQ(prefs().GetInt("CurrentControllsSelected"), 1);
  EXPECT_THAT(Shown().controls, ElementsAre(false, true, false));
  EXPECT_EQ(furrow::MobileControls::mode(), furrow::ControlMode::TouchButtons);
  Click(kSettings + std::string("/Controls/Tilt"));
  EXPECT_THAT(Shown().controls, ElementsAre(false, false, true));
  EXPECT_EQ(furrow::MobileControls::mode(), furrow::ControlMode::TouchButtons);
}

// ---- Stored values and scene data used as indices ----

TEST_F(MainMenuSettingsTest, StoredSettingsWithoutAMarkerAreLoggedAndShowTheOffMarkers) {
  // 7 lies past the three control entries, so no highlight is lit. -3 and 2 are neither 0 nor 1,
  // and both end up as off, with the Off marker and volume 0.
  prefs().SetInt("CurrentControllsSelected", 7);
  prefs().SetInt("CurrentVolumeSetting", -3);
  prefs().SetInt("CurrentSoundSetting", 2);
  StartMenu();
  const Markers m = Shown();
  EXPECT_THAT(m.controls, ElementsAre(false, false, false));
  EXPECT_THAT(m.music, ElementsAre(false, true));
  EXPECT_THAT(m.sound, ElementsAre(false, true));
  EXPECT_EQ(Volume("/Audio/Music"), 0);
  EXPECT_EQ(Volume("/Audio/Click"), 0);
  EXPECT_TRUE(log->ContainsError("index 7 is outside controllButtonHighlighters (3 entries)"));
  EXPECT_TRUE(log->ContainsError("stored value -3 has no marker in volumeSelectedIndicator"));
  EXPECT_TRUE(log->ContainsError("stored value 2 has no marker in soundSelectedIndicator"));
}

TEST_F(MainMenuTest, AStoredModeWithoutAnEntryIsLoggedAndReplaced) {
  // 9 has no entry among the three modes. It must not stop a later choice: clicking entry 1 lights
  // its highlight and overwrites the 9.
  prefs().SetInt("SelectedMode", 9);
  StartMenu();
  Click("/Canvas/MainMenuPanel/Play");
  Click(kModes[1]);
  EXPECT_TRUE(log->ContainsError("index 9 is outside allGameModes (3 entries)"));
  EXPECT_EQ(prefs().GetInt("SelectedMode"), 1);
  EXPECT_TRUE(Active(kModes[1] + "/Highlight"));
}

TEST_F(MainMenuTest, BadIndicesFromBindingsAreRefusedAndNothingIsStored) {
  StartMenu();
  // 3 is the first index past the three modes and -1 lies just below the first control, so both
  // ends of the range are tried.
  menu().SelectMode(3);
  menu().ControllButtons(-1);
  // HasKey is asked because a refused index must leave no entry at all, which reading a number
  // could not tell apart from a stored default.
  EXPECT_FALSE(prefs().HasKey("SelectedMode"));
  EXPECT_FALSE(prefs().HasKey("CurrentControllsSelected"));
  EXPECT_FALSE(Active(kModePlay));
  // The highlight that showed before the refused call must still be on; it may not be cleared
  // ahead of the range check.
  EXPECT_TRUE(At(kSettings + std::string("/Controls/Arrows/Highlight")).activeSelf());
  EXPECT_TRUE(log->ContainsError("SelectMode(3) is outside allGameModes (3 entries)"));
  EXPECT_TRUE(log->ContainsError("index -1 is outside controllButtonHighlighters"));
}

}  // namespace
