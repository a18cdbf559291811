/*
 * Opens the control-mode panel in the game's real main menu, clicks its buttons by object path and
 * checks what each click changes. A choice can show in up to four places: the static mode of
 * MobileControls, the stored prefs, the markers on the panel and the volume of the audio sources.
 * Each test gets a new world whose prefs are written before the menu loads, so the panel has known
 * values to open on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "menus_support.h"
#include "vehicle/mobile_controls.h"

namespace {

using furrow::ControlMode;
using furrow::MobileControls;
using menus_test::Get;
using menus_test::Shown;

constexpr const char* kPanel = "/ControlModeCanvas/ControlModePanel";

// The game's control-mode panel, opened in the game's own main menu.
class ControlModePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode is static and outlives each test's world, so it is set back here. Touch also
    // differs from every mode the tests press, so a press that did nothing would show.
    MobileControls::SetMode(ControlMode::TouchButtons);
    world = menus_test::MakeWorld(FURROW_CONTENT_DIR);
    world->prefs().SetInt("CurrentControllsSelected", 2);  // tilt
    world->prefs().SetInt("CurrentVolumeSetting", 1);      // music off
    // A fatal failure in SetUp keeps the test body from running on a menu that never loaded.
    ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
    world->RunFrame();
    menus_test::Object(*world, kPanel).SetActive(true);
    world->RunFrame();
  }
  // Passes on the button's own answer to the click, which callers assert before looking at the
  // effects.
  bool Press(const std::string& child) {
    return Get<furrow::Button>(*world, std::string(kPanel) + "/" + child).Click();
  }
  bool Marked(const std::string& child) { return Shown(*world, std::string(kPanel) + "/" + child); }
  int Stored(const char* key) { return world->prefs().GetInt(key); }

  std::unique_ptr<furrow::World> world;
};

TEST_F(ControlModePanelTest, OpensOnWhatIsStored) {
  EXPECT_TRUE(Marked("Tilt/Marker"));
  EXPECT_FALSE(Marked("Touch/Marker"));
  EXPECT_FALSE(Marked("Wheel/Marker"));
  EXPECT_FALSE(Marked("Joystick/Marker"));
  EXPECT_TRUE(Marked("MusicOffImage"));
  EXPECT_FALSE(Marked("MusicOnImage"));
  EXPECT_TRUE(Marked("SoundOnImage"));
  EXPECT_FALSE(Marked("SoundOffImage"));
}

// The kept modes are stored as the settings popup stores them; the stick, which no level
// start keeps, is marked but not stored; music and sound are stored and applied at once.
TEST_F(ControlModePanelTest, ChoicesSwitchThePackageStoreWhatIsKeptAndMarkIt) {
  ASSERT_TRUE(Press("Wheel"));
  EXPECT_EQ(MobileControls::mode(), ControlMode::SteeringWheel);
  EXPECT_EQ(Stored("CurrentControllsSelected"), 1);
  EXPECT_TRUE(Marked("Wheel/Marker"));
  EXPECT_FALSE(Marked("Tilt/Marker"));
  EXPECT_TRUE(Shown(*world, "/Canvas/SettingsPopup/Controls/Wheel/Highlight"));
  ASSERT_TRUE(Press("Joystick"));
  EXPECT_EQ(MobileControls::mode(), ControlMode::Joystick);
  // Still the 1 stored by the wheel press: the stick changed the mode and the marker only.
  EXPECT_EQ(Stored("CurrentControllsSelected"), 1);
  EXPECT_TRUE(Marked("Joystick/Marker"));
  EXPECT_FALSE(Marked("Wheel/Marker"));
  ASSERT_TRUE(Press("MusicON"));
  EXPECT_TRUE(Marked("MusicOnImage"));
  // The stored number counts the other way round: 0 is on and 1 is off, for sound as well.
  EXPECT_EQ(Stored("CurrentVolumeSetting"), 0);
  EXPECT_FLOAT_EQ(Get<furrow::AudioSource>(*world, "/Audio/Music").volume(), 1.0f);
  ASSERT_TRUE(Press("SoundOff"));
  EXPECT_EQ(Stored("CurrentSoundSetting"), 1);
  EXPECT_FLOAT_EQ(Get<furrow::AudioSource>(*world, "/Audio/Click").volume(), 0.0f);
}

TEST_F(ControlModePanelTest, BackReturnsToTheSettingsPopup) {
  ASSERT_TRUE(Press("BackButton"));
  EXPECT_TRUE(Shown(*world, "/Canvas/SettingsPopup"));
  EXPECT_FALSE(Shown(*world, kPanel));
}

TEST_F(ControlModePanelTest, ResetErasesProgressAndStartsTheMainMenuAfresh) {
  world->prefs().SetInt("TotalCoins", 900);
  world->prefs().SetInt("OnBoarding", 1);
  ASSERT_TRUE(Press("ResetButton"));
  // Looked at before the next frame runs, and it covers the two values from SetUp too.
  EXPECT_TRUE(world->prefs().All().empty());
  world->RunFrame();
  EXPECT_EQ(world->scenes().activeScene(), "MainMenu");
  EXPECT_FALSE(Shown(*world, kPanel)) << "a fresh main menu starts with the panel closed";
}

}  // namespace
