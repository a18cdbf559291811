#include <gtest/gtest.h>

#include <string>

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

// The game's control-mode panel part, placed in a main menu that has the settings popup it
// returns to.
class ControlModePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MobileControls::SetMode(ControlMode::TouchButtons);
    content.Build({"MainMenu"});
    content.CopyFromGame("parts/menus/ControlModePanel.json");
    content.Scene("MainMenu", R"([
      {"name": "Canvas", "children": [{"name": "SettingsPopup", "active": false}]},
      {"include": "parts/menus/ControlModePanel"}])");
    world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
    world->RunFrame();
    menus_test::Object(*world, kPanel).SetActive(true);
    world->RunFrame();
  }
  bool Press(const std::string& child) {
    return Get<furrow::Button>(*world, std::string(kPanel) + "/" + child).Click();
  }
  bool Marked(const std::string& child) { return Shown(*world, std::string(kPanel) + "/" + child); }

  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

TEST_F(ControlModePanelTest, ChoicesSwitchThePackageAndTheMarkers) {
  ASSERT_TRUE(Press("Wheel"));
  EXPECT_EQ(MobileControls::mode(), ControlMode::SteeringWheel);
  EXPECT_TRUE(Marked("Wheel/Marker"));
  EXPECT_FALSE(Marked("Touch/Marker"));
  ASSERT_TRUE(Press("Joystick"));
  EXPECT_EQ(MobileControls::mode(), ControlMode::Joystick);
  EXPECT_TRUE(Marked("Wheel/Marker"));
  ASSERT_TRUE(Press("MusicOff"));
  EXPECT_TRUE(Marked("MusicOffImage"));
  EXPECT_FALSE(Marked("MusicOnImage"));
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
  EXPECT_TRUE(world->prefs().All().empty());
  world->RunFrame();
  EXPECT_EQ(world->scenes().activeScene(), "MainMenu");
  EXPECT_FALSE(Shown(*world, kPanel)) << "a fresh main menu starts with the panel closed";
}

}  // namespace
