/*
 * Checks what start-up makes of the stored settings: which level is enabled, which vehicle is
 * spawned and where, and how the camera, controls, audio and badges are set. Tests write values
 * with Store, then either Load the scene, which also runs its start-up, or Build it, change some
 * fields and let the first RunFrame start it. Stored level, vehicle and control values without an
 * entry are expected in the log with their key and value, and the first two fall back to the first
 * entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "game_manger_level_scene.h"

namespace level_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(LevelScene, AFreshStoreSpawnsTractor0AtTheFirstLevelsSpawnPoint) {
  Load();
  ASSERT_TRUE(Manager().currentPlayer);
  EXPECT_EQ(Vehicle().name(), "Tractor0");
  furrow::Transform& spawn = *Manager().playerSpawnPoints.at(0);
  // Compares addresses, so the manager must hold the very transform from its list and not another
  // one at the same place.
  EXPECT_EQ(Manager().temporarySpawnPoint.Get(), &spawn);
  furrow::Vector3 at = Vehicle().transform().position();
  furrow::Vector3 expected = spawn.position();
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  EXPECT_FLOAT_EQ(at.z, expected.z);
  EXPECT_EQ(Camera().target.Get(), &Driving());
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level01"));
  EXPECT_EQ(TextAt("/Canvas/LevelBadge/LevelNumber"), "01");
  EXPECT_EQ(TextAt("/Canvas/CoinsBadge/CoinsText"), "0");
  EXPECT_FALSE(log->ContainsError("GameManger"));
}

TEST_F(LevelScene, TheCoinBadgeShowsTheStoredBalanceAtStart) {
  Store(PreffsManager::totalCash, 1234);
  Load();
  EXPECT_EQ(TextAt("/Canvas/CoinsBadge/CoinsText"), "1234");
}

// A scene whose level list has no spawn points at all says so.
TEST_F(LevelScene, ASceneWithoutSpawnPointsIsLogged) {
  Build();
  // Cleared between Build and the first frame, because start-up looks for the spawn point in that
  // frame.
  Manager().playerSpawnPoints.clear();
  world.RunFrame();
  EXPECT_TRUE(log->ContainsError("the scene has no spawn point for level index 0"));
}

// levelIndex counts from 0 and label from 1, padded to two digits: index 8 shows 09 and index 9
// shows 10. The label also completes the name of the level object that must be active.
struct LevelCase {
  int levelIndex;
  const char* label;
  const char* vehicle;  // with vehicle number 2 selected
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level index " << c.levelIndex; }

class LevelStartUp : public LevelScene, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelStartUp, ShowsTheNumberAndSpawnsTheLevelsVehicle) {
  const LevelCase& c = GetParam();
  Store(PreffsManager::levelNumberCottonMode, c.levelIndex);
  Store(PreffsManager::tractorNumber, 2);
  // Built but not yet started, so the camera's values can be read before start-up has a chance to
  // change them.
  Build();
  // The values the scene set.
  const float distance = Camera().distance, height = Camera().height, pitch = Camera().pitchAngle;
  world.RunFrame();

  EXPECT_EQ(TextAt("/Canvas/LevelBadge/LevelNumber"), c.label);
  EXPECT_EQ(Vehicle().name(), c.vehicle);
  EXPECT_THAT(ActiveLevels(), ElementsAre(std::string("Level") + c.label));
  EXPECT_EQ(Camera().target.Get(), &Driving());
  // The harvester gets its own camera distance, height and pitch; with a tractor, start-up has to
  // leave the scene's values as they were.
  if (std::string(c.vehicle) == "Harvester") {
    EXPECT_FLOAT_EQ(Camera().distance, 14);
    EXPECT_FLOAT_EQ(Camera().height, 6.6f);
    EXPECT_FLOAT_EQ(Camera().pitchAngle, 17.24f);
  } else {
    EXPECT_FLOAT_EQ(Camera().distance, distance);
    EXPECT_FLOAT_EQ(Camera().height, height);
    EXPECT_FLOAT_EQ(Camera().pitchAngle, pitch);
  }
}

// Indices 9 to 13 straddle both ends of the harvester range, 10 to 12, where the selected vehicle
// number 2 has no effect. 8 and 9 straddle the change to a number without a leading zero, and 0
// and 14 are the first and last level.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStartUp,
    ::testing::Values(LevelCase{0, "01", "Tractor2"}, LevelCase{8, "09", "Tractor2"},
                      LevelCase{9, "10", "Tractor2"}, LevelCase{10, "11", "Harvester"},
                      LevelCase{11, "12", "Harvester"}, LevelCase{12, "13", "Harvester"},
                      LevelCase{13, "14", "Tractor2"}, LevelCase{14, "15", "Tractor2"}),
    [](const auto& info) { return std::string("Level") + info.param.label; });

// highlighted is the index of the one button light that must be on. -1 also marks a stored value
// that has to be logged as an error.
struct ControlCase {
  int stored;
  furrow::ControlMode mode;
  int highlighted;  // -1: none
};
void PrintTo(const ControlCase& c, std::ostream* out) { *out << "stored " << c.stored; }

class ControlModeAtStart : public LevelScene, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlModeAtStart, SelectsThePackageModeAndLightsItsButton) {
  const ControlCase& c = GetParam();
  // A mode no stored value selects, to see whether start-up touched it.
  furrow::MobileControls::SetMode(furrow::ControlMode::Joystick);
  Store(PreffsManager::currentControlMode, c.stored);
  Load();
  EXPECT_EQ(furrow::MobileControls::mode(), c.mode);
  const auto& highlighters = Manager().controllButtonHighlighters;
  // The index is an int so that it can be compared with -1, which matches no light and so requires
  // all of them to be off.
  for (int i = 0; i < static_cast<int>(highlighters.size()); ++i)
    EXPECT_EQ(highlighters[static_cast<std::size_t>(i)]->activeSelf(), i == c.highlighted)
        << "highlighter " << i;
  // The error has to appear exactly when no button is lit, so a missing message fails the test and
  // so does a needless one.
  EXPECT_EQ(log->ContainsError("CurrentControllsSelected = " + std::to_string(c.stored)),
            c.highlighted < 0);
}

// For 3 and -1 the expected Joystick is the mode the test itself set beforehand: these cases show
// that start-up left it alone, not that 3 selects it.
INSTANTIATE_TEST_SUITE_P(Modes, ControlModeAtStart,
                         ::testing::Values(ControlCase{0, furrow::ControlMode::TouchButtons, 0},
                                           ControlCase{1, furrow::ControlMode::SteeringWheel, 1},
                                           ControlCase{2, furrow::ControlMode::Tilt, 2},
                                           ControlCase{3, furrow::ControlMode::Joystick, -1},
                                           ControlCase{-1, furrow::ControlMode::Joystick, -1}),
                         [](const auto& info) {
                           // gtest takes letters, digits and underscores in these names, so a text
                           // such as "stored -1", with its space and minus sign, cannot be used as
                           // it stands.
                           return furrow::testing_support::CaseName(
                               "stored " + std::to_string(info.param.stored));
                         });

// A stored 0 means on and 1 means off. Other values, here 4 and -1, are as silent as off but light
// neither indicator.
struct OnOffCase {
  int stored;
  float volume;
  bool onLit;
  bool offLit;
};
void PrintTo(const OnOffCase& c, std::ostream* out) { *out << "stored " << c.stored; }

class AudioSettingsAtStart : public LevelScene, public ::testing::WithParamInterface<OnOffCase> {};

TEST_P(AudioSettingsAtStart, MusicAndSoundFollowTheirStoredValues) {
  const OnOffCase& c = GetParam();
  Store(PreffsManager::currentVolumeSettings, c.stored);
  Store(PreffsManager::currentSoundSettings, c.stored);
  Load();
  // The music source must be the component on the GameManager object itself, hence the comparison
  // of addresses.
  EXPECT_EQ(Manager().mainAudioSource.Get(),
            Object("/GameManager").GetComponent<furrow::AudioSource>());
  EXPECT_FLOAT_EQ(Manager().mainAudioSource->volume(), c.volume);
  EXPECT_FLOAT_EQ(Manager().clickAudioSource->volume(), c.volume);
  // Both lists hold the light for on at index 0 and the light for off at index 1.
  for (const auto* indicator :
       {&Manager().volumeSelectedIndicator, &Manager().soundSelectedIndicator}) {
    EXPECT_EQ((*indicator)[0]->activeSelf(), c.onLit);
    EXPECT_EQ((*indicator)[1]->activeSelf(), c.offLit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, AudioSettingsAtStart,
    ::testing::Values(OnOffCase{0, 1, true, false}, OnOffCase{1, 0, false, true},
                      OnOffCase{4, 0, false, false}, OnOffCase{-1, 0, false, false}),
    [](const auto& info) {
      return furrow::testing_support::CaseName("stored " + std::to_string(info.param.stored));
    });

TEST_F(LevelScene, ExactlyOneLevelIsEnabledWhateverTheSceneEnabled) {
  Store(PreffsManager::levelNumberCottonMode, 6);
  Build();
  Object("/Levels/Level03").SetActive(true);
  Object("/Levels/Level12").SetActive(true);
  world.RunFrame();
  // Index 6 is Level07. ElementsAre accepts no further name, so the two levels switched on above
  // must be off by now.
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level07"));
}

TEST_F(LevelScene, TheDebugSwitchStoresItsLevelForGood) {
  Store(PreffsManager::levelNumberCottonMode, 2);
  Build();
  // Set before the first frame, since start-up acts on the switch there: the debug index 11
  // replaces the stored 2 and is written back to the store.
  Manager().isDebuggingNow = true;
  Manager().levelNumberCottonModeToDebug = 11;
  world.RunFrame();
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level12"));
  EXPECT_EQ(Vehicle().name(), "Harvester");
  EXPECT_EQ(Stored(PreffsManager::levelNumberCottonMode), 11);

  Load();  // the scene again, as it is configured: the debug switch off
  EXPECT_FALSE(Manager().isDebuggingNow);
  // Still level 12: the stored index was overwritten, so turning the switch off does not bring
  // index 2 back.
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level12"));
}

TEST_F(LevelScene, TheObjectivePanelsOkayButtonCannotBePressedRightAfterStart) {
  Load();
  furrow::Button& okay = *Manager().okayButtonObjectivePanel;
  EXPECT_FALSE(okay.interactable);
  Manager().objectivePanel->SetActive(true);  // even with the panel open
  EXPECT_FALSE(okay.Click());
  // The handler is attached, so the refused click comes from interactable being false and not from
  // a missing listener.
  EXPECT_EQ(okay.onClick.listenerCount(), 1u);
}

// key serves twice, to store the value and to match the log line, so it must be the exact text
// that both use.
struct StoredFault {
  const char* key;
  int value;
};
void PrintTo(const StoredFault& c, std::ostream* out) { *out << c.key << " = " << c.value; }

class StoredValueWithoutEntry : public LevelScene,
                                public ::testing::WithParamInterface<StoredFault> {};

// A level index or vehicle number the scene has no entry for plays level 01 with tractor 0
// and says so, instead of reading past the lists.
TEST_P(StoredValueWithoutEntry, PlaysTheFirstEntryAndLogsTheKeyAndValue) {
  const StoredFault& c = GetParam();
  Store(c.key, c.value);
  Load();
  EXPECT_TRUE(log->ContainsError(std::string(c.key) + " = " + std::to_string(c.value)));
  EXPECT_THAT(ActiveLevels(), ElementsAre("Level01"));
  EXPECT_EQ(TextAt("/Canvas/LevelBadge/LevelNumber"), "01");
  EXPECT_EQ(Vehicle().name(), "Tractor0");
  EXPECT_EQ(Manager().temporarySpawnPoint.Get(), Manager().playerSpawnPoints.at(0).Get());
}

// 15 is the first index past the fifteen levels and 3 the first number past Tractor0 to Tractor2.
// The negative values would slip through a check of the upper bound alone.
INSTANTIATE_TEST_SUITE_P(Faults, StoredValueWithoutEntry,
                         ::testing::Values(StoredFault{"LevelNumberCottonMode", 15},
                                           StoredFault{"LevelNumberCottonMode", 2000},
                                           StoredFault{"LevelNumberCottonMode", -1},
                                           StoredFault{"CarID", 3}, StoredFault{"CarID", -7}),
                         [](const auto& info) {
                           return furrow::testing_support::CaseName(
                               std::string(info.param.key) + " " +
                               std::to_string(info.param.value));
                         });

TEST_F(LevelScene, AVehicleNumberBeyondTheListStillSpawnsTheHarvesterOnItsLevels) {
  Store(PreffsManager::levelNumberCottonMode, 10);
  Store(PreffsManager::tractorNumber, 9);
  Load();
  EXPECT_EQ(Vehicle().name(), "Harvester");
  // A harvester level does not take its vehicle from the tractor numbers, so the 9 is neither used
  // nor reported there.
  EXPECT_FALSE(log->ContainsError("CarID"));
}

TEST_F(LevelScene, EveryButtonIsWiredOnceToItsHandler) {
  Load();
  GameManger& m = Manager();
  // A count of 0 would leave the button dead, and 2 would run its handler twice for one click. The
  // list is kept by hand, so a new button has to be added here to be checked.
  for (const furrow::Ref<furrow::Button>* button :
       {&m.homeButtonCompletePanel, &m.restartButtonCompletePanel, &m.nextButton, &m.resumeButton,
        &m.restartButtonPausePanel, &m.homeButtonPausePanel, &m.pauseButton, &m.settingsButton,
        &m.saveButton, &m.okayButtonObjectivePanel})
    EXPECT_EQ((*button)->onClick.listenerCount(), 1u) << (*button)->gameObject().Path();
}

}  // namespace
}  // namespace level_test
