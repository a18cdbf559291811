/*
 * Checks the Setting component on a tiny scene written to a temporary folder, with its panels and
 * marker images wired up by object path. The tests call its methods directly and read the results
 * from the active objects, the stored preferences and the static MobileControls and Time. Because
 * those statics outlive a test, each value a test depends on is set before it is used.
 */
#include "menus/setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "menus_support.h"
#include "vehicle/mobile_controls.h"

namespace {

using furrow::ControlMode;
using furrow::MobileControls;
using menus_test::Shown;

class SettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MobileControls::SetMode(ControlMode::TouchButtons);
    // MainMenu is in the list because Reset loads it by name.
    content.Build({"Settings", "MainMenu"});
    content.Scene("MainMenu", R"([{"name": "Menu"}])");
    // Menu starts inactive so that Back has something to switch on, and Wheel is off so that the
    // markers begin as "T-L".
    content.Scene("Settings", R"([
      {"name": "Menu", "active": false},
      {"name": "Panel", "components": [{"type": "Setting", "Menupanel": "/Menu",
        "SettingPanel": "/Panel", "touchimage": "/Panel/Touch", "stringimage": "/Panel/Wheel",
        "titlimage": "/Panel/Tilt"}],
       "children": [{"name": "Touch"}, {"name": "Wheel", "active": false}, {"name": "Tilt"}]}])");
    world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Settings"));
    world->RunFrame();
  }
  Setting& setting() { return menus_test::Get<Setting>(*world, "/Panel"); }
  // One character per marker in the order touch, wheel, tilt, with "-" for a hidden one: only the
  // wheel showing gives "-W-".
  std::string Markers() {
    return std::string(Shown(*world, "/Panel/Touch") ? "T" : "-") +
           (Shown(*world, "/Panel/Wheel") ? "W" : "-") + (Shown(*world, "/Panel/Tilt") ? "L" : "-");
  }

  // Declared before world, so the world is destroyed first and the folder is deleted after it.
  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

TEST_F(SettingTest, SetMobileControllerSelectsThePackageModeAndItsMarker) {
  struct Case {
    int index;
    ControlMode mode;
    std::string markers;  // touch, wheel, tilt; the scene starts with "T-L"
  };
  // Indexes 0 to 2 set a mode and leave one marker on. Index 3 sets the joystick but touches no
  // marker, and 4 and -1 change nothing at all.
  for (const Case& c :
       {Case{0, ControlMode::TouchButtons, "T--"}, Case{1, ControlMode::Tilt, "--L"},
        Case{2, ControlMode::SteeringWheel, "-W-"}, Case{3, ControlMode::Joystick, "T-L"},
        Case{4, ControlMode::Tilt, "T-L"}, Case{-1, ControlMode::Tilt, "T-L"}}) {
    // Each case starts from Tilt and "T-L". For index 1 the mode is the same before and after, so
    // the markers are what show that the call took effect.
    MobileControls::SetMode(ControlMode::Tilt);
    menus_test::Object(*world, "/Panel/Touch").SetActive(true);
    menus_test::Object(*world, "/Panel/Wheel").SetActive(false);
    menus_test::Object(*world, "/Panel/Tilt").SetActive(true);
    setting().SetMobileController(c.index);
    EXPECT_EQ(MobileControls::mode(), c.mode) << "index " << c.index;
    EXPECT_EQ(Markers(), c.markers) << "index " << c.index;
  }
  // Nothing is stored: the next level applies the stored mode again.
  EXPECT_TRUE(world->prefs().All().empty());
}

TEST_F(SettingTest, BackRestoresTimeAndTheMenuPanel) {
  // Stopped time, as a pause leaves it; Back must return it to exactly 1.
  furrow::Time::SetTimeScale(0);
  setting().Back();
  EXPECT_EQ(furrow::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shown(*world, "/Menu"));
  EXPECT_FALSE(Shown(*world, "/Panel"));
}

TEST_F(SettingTest, ResetErasesEveryStoredValueAndReloadsTheMainMenu) {
  for (const char* key :
       {"TotalCoins", "LevelsUnlockedCottonMode", "Car1", "FirstRun", "CurrentControllsSelected",
        "CurrentVolumeSetting", "OnBoarding", "NextDay"})
    world->prefs().SetInt(key, 3);
  setting().Reset();
  EXPECT_TRUE(world->prefs().All().empty());
  // A missing key reads as 0, so the 3 stored above is really gone.
  EXPECT_EQ(world->prefs().GetInt("TotalCoins"), 0);
  // The scene is checked after a frame, which gives the load that Reset asked for time to happen.
  world->RunFrame();
  EXPECT_EQ(world->scenes().activeScene(), "MainMenu");
}

}  // namespace
