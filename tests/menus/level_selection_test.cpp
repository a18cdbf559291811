/*
 * Runs the level selection scene on a temporary copy of the game's content and checks what a
 * player can see, tap and scroll there. A test first writes the stored values it needs, then loads
 * the scene and runs a frame, because the scene reads them as it starts. Results are read back
 * from buttons, volumes, the active scene, the stored values and the captured log. Tests with
 * several cases load the scene again in the same world, so stored values carry over unless set
 * anew. The last test drives LockedLevels alone on a small inline scene.
 */
#include "menus/level_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menus/locked_levels.h"
#include "menus_support.h"

namespace {

using menus_test::Get;
using menus_test::Shown;

// Builds a button's scene path from a zero-based index, while the names count from one with two
// digits: index 0 gives Level01, index 8 gives Level09 and index 9 gives Level10 without padding.
std::string LevelButton(int index) {
  const std::string number = std::to_string(index + 1);
  return "/Canvas/LevelList/Content/CottonMode/Level" + std::string(number.size() < 2 ? "0" : "") +
         number;
}

// The game's level selection scene, with stand-ins for the scenes around it.
class LevelSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content is written in full before the world is made on its path. Inappurchase and
    // GamePlay hold one plain object apiece, enough for a scene change to land on them.
    content.Build({"Inappurchase", "LevelSelection", "GamePlay"});
    content.CopyFromGame("scenes/LevelSelection.json");
    content.Scene("Inappurchase", R"([{"name": "Garage"}])");
    content.Scene("GamePlay", R"([{"name": "Level"}])");
    world = menus_test::MakeWorld(content.path());
  }
  // Stored values must be set before this call, since the frame after the load is where the scene
  // applies them. A failed load ends this helper but not the test that called it.
  void Open() {
    ASSERT_TRUE(world->scenes().LoadNow("LevelSelection"));
    world->RunFrame();
  }
  // Zero-based indices of the clickable levels in rising order, so stored progress 3 gives {0, 1,
  // 2, 3}.
  std::vector<int> Playable() {
    std::vector<int> out;
    for (int i = 0; i < 15; ++i)
      if (Get<furrow::Button>(*world, LevelButton(i)).IsClickable()) out.push_back(i);
    return out;
  }
  furrow::Button& Back() { return Get<furrow::Button>(*world, "/Canvas/BackButton"); }
  // Tries a real scroll instead of reading a setting, so on a free list the call also moves the
  // content.
  bool ListScrolls() {
    return Get<furrow::ScrollRect>(*world, "/Canvas/LevelList").ScrollBy(-300, 0);
  }

  // Members are destroyed in reverse order: the world goes first, while its content and the log
  // capture still exist.
  furrow::ScopedLogCapture log;
  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

// Nothing is stored beforehand, which is what makes this a first run. Opening the scene is enough
// to set OnBoarding to 1, so the next visit counts as a later one even if no level was played.
TEST_F(LevelSelectionTest, FirstRunLeadsOnlyToTheFirstLevelAndEndsTheGuidance) {
  Open();
  EXPECT_FALSE(Back().IsClickable());
  EXPECT_FALSE(ListScrolls());
  EXPECT_TRUE(Shown(*world, "/Canvas/OnBoardingArrows"));
  EXPECT_EQ(Playable(), std::vector<int>{0});
  EXPECT_EQ(world->prefs().GetInt("OnBoarding"), 1);
}

TEST_F(LevelSelectionTest, LaterStartsLeaveBackAndScrollingFree) {
  world->prefs().SetInt("OnBoarding", 1);
  Open();
  EXPECT_TRUE(Back().IsClickable());
  EXPECT_TRUE(ListScrolls());
  EXPECT_FALSE(Shown(*world, "/Canvas/OnBoardingArrows"));
}

TEST_F(LevelSelectionTest, UnlocksTheButtonsUpToTheStoredProgress) {
  struct Case {
    int stored;
    int lastPlayable;
    bool logged;
  };
  // Stored progress is the index of the last open level, not a count: 0 opens one button, 3 opens
  // four and 14 opens all fifteen. 20 is brought down to 14 and -2 up to 0.
  for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{14, 14, false},
                        // Out of range: kept inside the fifteen buttons and logged.
                        Case{20, 14, true}, Case{-2, 0, true}}) {
    // The capture spans the whole test, so without this the error logged for 20 would also satisfy
    // the check for -2.
    log->Clear();
    world->prefs().SetInt("OnBoarding", 1);
    world->prefs().SetInt("LevelsUnlockedCottonMode", c.stored);
    Open();
    std::vector<int> expected;
    for (int i = 0; i <= c.lastPlayable; ++i) expected.push_back(i);
    EXPECT_EQ(Playable(), expected) << "stored " << c.stored;
    EXPECT_EQ(log->ContainsError("stored unlocked level"), c.logged) << "stored " << c.stored;
  }
}

TEST_F(LevelSelectionTest, EveryModeShowsTheLevelsAndAnUnknownModeIsLogged) {
  // Modes 0 to 2 pass without an error; 3 is the first index past them, 7 lies further out and -1
  // lies below.
  for (int mode : {0, 1, 2, 3, 7, -1}) {
    log->Clear();
    world->prefs().SetInt("SelectedMode", mode);
    Open();
    EXPECT_TRUE(Shown(*world, "/Canvas/LevelList/Content/CottonMode")) << "mode " << mode;
    EXPECT_EQ(log->ContainsError("has no group in allModesLevels"), mode < 0 || mode > 2)
        << "mode " << mode;
  }
}

// With a group of levels per mode, the stored mode picks the group shown; a mode without a
// group shows the first.
TEST_F(LevelSelectionTest, TheStoredModePicksItsGroupAndAnUnknownOneTheFirst) {
  struct Case {
    int mode;
    bool first, second;
  };
  // With two groups, 0 and 1 are valid and 2 is the first index past the end, so 2 and -1 both
  // fall back to the first group.
  for (const Case& c :
       {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{-1, true, false}}) {
    SCOPED_TRACE(c.mode);
    world->prefs().SetInt("OnBoarding", 1);
    world->prefs().SetInt("SelectedMode", c.mode);
    // Open() would not do here: it also runs a frame, and the groups have to be replaced between
    // the load and the frame in which the stored mode is applied.
    ASSERT_TRUE(world->scenes().LoadNow("LevelSelection"));
    furrow::GameObject& first = menus_test::Object(*world, "/Canvas/LevelList/Content/CottonMode");
    furrow::GameObject& second = world->CreateObject("SecondMode");
    // Both start hidden, so a group found active was switched on by the component and not by the
    // scene.
    first.SetActive(false);
    second.SetActive(false);
    Get<LevelSelection>(*world, "/LevelSelectionManager").allModesLevels = {&first, &second};
    world->RunFrame();
    EXPECT_EQ(first.activeSelf(), c.first);
    EXPECT_EQ(second.activeSelf(), c.second);
  }
  // A single group is the first one too.
  world->prefs().SetInt("SelectedMode", 4);
  ASSERT_TRUE(world->scenes().LoadNow("LevelSelection"));
  furrow::GameObject& only = menus_test::Object(*world, "/Canvas/LevelList/Content/CottonMode");
  only.SetActive(false);
  Get<LevelSelection>(*world, "/LevelSelectionManager").allModesLevels = {&only};
  world->RunFrame();
  EXPECT_TRUE(only.activeSelf());
}

TEST_F(LevelSelectionTest, ButtonsShowTheLoadingScreenAndChangeSceneAfterTheWait) {
  struct Case {
    std::string button;
    std::string scene;
    int storedLevel;  // what "LevelNumberCottonMode" holds afterwards
  };
  // Progress 5 makes index 5 the highest playable level, so its click is accepted and stores 5.
  // The back button must leave the number alone, which shows because the loop resets it to 0 after
  // the first case.
  for (const Case& c :
       {Case{LevelButton(5), "GamePlay", 5}, Case{"/Canvas/BackButton", "Inappurchase", 0}}) {
    world->prefs().SetInt("OnBoarding", 1);
    world->prefs().SetInt("LevelsUnlockedCottonMode", 5);
    world->prefs().SetInt("LevelNumberCottonMode", 0);
    Open();
    ASSERT_TRUE(Get<furrow::Button>(*world, c.button).Click()) << c.button;
    EXPECT_EQ(world->prefs().GetInt("LevelNumberCottonMode"), c.storedLevel) << c.button;
    EXPECT_TRUE(Shown(*world, "/Canvas/LoadingScreen")) << c.button;
    // 2.9 s and then 0.2 s more bracket a three-second wait: the old scene must still be active
    // before it ends and the new one after it.
    world->RunFor(2.9);
    EXPECT_EQ(world->scenes().activeScene(), "LevelSelection") << c.button;
    world->RunFor(0.2);
    EXPECT_EQ(world->scenes().activeScene(), c.scene) << c.button;
  }
}

TEST_F(LevelSelectionTest, AppliesTheStoredMusicAndSoundSettings) {
  struct Case {
    int music, sound;  // stored: 0 on, 1 off
    float musicVolume, clickVolume;
  };
  // A stored 1 means volume 0, so {1, 0} silences the music and leaves the click at 1, and {0, 1}
  // does the reverse. The two mixed cases would expose swapped settings.
  for (const Case& c : {Case{1, 0, 0, 1}, Case{0, 1, 1, 0}, Case{1, 1, 0, 0}}) {
    SCOPED_TRACE("music " + std::to_string(c.music) + ", sound " + std::to_string(c.sound));
    world->prefs().SetInt("CurrentVolumeSetting", c.music);
    world->prefs().SetInt("CurrentSoundSetting", c.sound);
    Open();
    EXPECT_EQ(Get<furrow::AudioSource>(*world, "/LevelSelectionManager").volume(), c.musicVolume);
    EXPECT_EQ(Get<furrow::AudioSource>(*world, "/ClickSound").volume(), c.clickVolume);
  }
}

// Past the first run: the arrows page through all fifteen levels and stop at the ends; a
// locked level shows its lock and, tapped, says which level opens it.
TEST_F(LevelSelectionTest, ArrowsReachEveryLevelAndALockedLevelSaysWhatOpensIt) {
  world->prefs().SetInt("OnBoarding", 1);
  world->prefs().SetInt("LevelsUnlockedCottonMode", 2);
  Open();
  auto x = [&](int index) {
    return Get<furrow::Button>(*world, LevelButton(index)).gameObject().rect->x;
  };
  const float first = x(0);
  furrow::Button& right = Get<furrow::Button>(*world, "/Canvas/PageRight");
  furrow::Button& left = Get<furrow::Button>(*world, "/Canvas/PageLeft");
  for (int page = 0; page < 5; ++page) {
    ASSERT_TRUE(right.Click());
    world->RunFrame();
  }
  const float level15 = x(14);
  EXPECT_GT(level15, 0);
  EXPECT_LT(level15 + 240, 1920) << "the last level is in view";
  // The arrow still accepts the click at the end; it is the list that stays where it is.
  ASSERT_TRUE(right.Click());
  EXPECT_EQ(x(14), level15) << "the list stops at its end";
  for (int page = 0; page < 5; ++page) ASSERT_TRUE(left.Click());
  EXPECT_EQ(x(0), first) << "and at its start";

  // Progress 2 opens indices 0 to 2, so index 2 (level 03) carries no lock and index 3 (level 04)
  // is the first locked one.
  EXPECT_FALSE(Shown(*world, LevelButton(2) + "/Lock"));
  EXPECT_TRUE(Shown(*world, LevelButton(3) + "/Lock"));
  ASSERT_TRUE(Get<furrow::Button>(*world, LevelButton(3) + "/LockedTap").Click());
  EXPECT_TRUE(Shown(*world, "/Canvas/LockedMessage"));
  EXPECT_EQ(Get<furrow::Text>(*world, "/Canvas/LockedMessage").text,
            "Finish level 03 to unlock level 04");
  world->RunFor(3);
  EXPECT_FALSE(Shown(*world, "/Canvas/LockedMessage"));
}

// A tap on a locked level names the one before it; only levels 02 to 15 can be locked.
TEST_F(LevelSelectionTest, ATapOnALockedLevelNamesTheLevelBeforeIt) {
  world->prefs().SetInt("OnBoarding", 1);
  Open();
  struct Tap {
    int index;
    const char* message;
  };
  // With no progress stored, index 0 alone is open, and 1 and 14 are the two ends of the locked
  // range. The message names the index as the level to finish and index + 1 as the tapped one: 14
  // gives 14 and 15.
  for (const Tap& tap : {Tap{1, "Finish level 01 to unlock level 02"},
                         Tap{14, "Finish level 14 to unlock level 15"}}) {
    ASSERT_TRUE(Get<furrow::Button>(*world, LevelButton(tap.index) + "/LockedTap").Click());
    EXPECT_EQ(Get<furrow::Text>(*world, "/Canvas/LockedMessage").text, tap.message);
  }
  auto& locked = Get<LockedLevels>(*world, "/Canvas");
  // Index 0 has no level before it, and 15 is one past the last index, 14.
  for (int index : {0, 15}) {
    log->Clear();
    locked.SayLocked(index);
    EXPECT_TRUE(log->ContainsError("SayLocked(" + std::to_string(index) + ") names no level"));
  }
}

// The arrows are held back together with scrolling, so the first run cannot page away from level
// 01, while the locks are already drawn.
TEST_F(LevelSelectionTest, OnTheFirstRunThePageArrowsCannotBeClicked) {
  Open();
  EXPECT_FALSE(Get<furrow::Button>(*world, "/Canvas/PageRight").IsClickable());
  EXPECT_TRUE(Shown(*world, LevelButton(1) + "/Lock"));
}

// Fewer locks and tap catchers than levels, some left empty: each level that has them still
// shows its lock and catcher as it is locked or not.
TEST(LockedLevelsTest, LocksFollowTheLevelsWhereLocksOrTapCatchersAreMissing) {
  menus_test::TempContent content;
  content.Build({"Levels"});
  // The lists are matched by position: four levels, three locks and two tap catchers, with null
  // where a level has none. L1 is clickable but starts with its lock shown, and L3 is not
  // clickable but starts with its lock hidden, so both locks have to be switched to pass.
  content.Scene("Levels", R"([
    {"name": "L1", "components": [{"type": "Button"}],
     "children": [{"name": "Lock"}, {"name": "Tap"}]},
    {"name": "L2", "components": [{"type": "Button", "interactable": false}]},
    {"name": "L3", "components": [{"type": "Button", "interactable": false}],
     "children": [{"name": "Lock", "active": false}, {"name": "Tap", "active": false}]},
    {"name": "L4", "components": [{"type": "Button", "interactable": false}]},
    {"name": "Locks", "components": [{"type": "LockedLevels",
     "levels": ["/L1", "/L2", "/L3", "/L4"], "locks": ["/L1/Lock", null, "/L3/Lock"],
     "tapCatchers": ["/L1/Tap", null]}]}])");
  auto world = menus_test::MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Levels"));
  // The capture starts after the load, so the last check covers errors from the frame and not from
  // loading.
  furrow::ScopedLogCapture log;
  world->RunFrame();
  EXPECT_FALSE(Shown(*world, "/L1/Lock"));
  EXPECT_FALSE(Shown(*world, "/L1/Tap"));
  EXPECT_TRUE(Shown(*world, "/L3/Lock"));
  EXPECT_FALSE(Shown(*world, "/L3/Tap")) << "no catcher listed for it";
  EXPECT_FALSE(log->ContainsError("LockedLevels"));
}

}  // namespace
