/*
 * Works the player settings panel of the real main menu through its buttons and checks both what
 * the labels say and what reaches the world's PlayerSettingsHome. A choice button changes its
 * setting at once. A key or pad row instead starts a wait, and the next press offered to the home
 * is bound, refused or taken as a cancel. The home's change count tells a real change from a press
 * that altered nothing. A frame is run after every input, before the labels are read.
 */
#include "menus/player_settings_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/player_settings_home.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus_support.h"

namespace {

using furrow::PlayerAction;
using furrow::PlayerSettings;
using furrow::PlayerSettingsHome;
using menus_test::Get;
using menus_test::Shown;

// Press and Label put this path in front, so the tests name a row as "Forward/Key" and its text as
// "Forward/Key/Label".
constexpr const char* kPanel = "/PlayerSettingsCanvas/PlayerSettingsPanel";

// The game's own settings screen, reached from the main menu's settings popup.
class PlayerSettingsScreenTest : public ::testing::Test {
 protected:
  // Takes the player's way in, main menu to settings popup to game settings, with a frame after
  // each step. A failed ASSERT in SetUp keeps the test body from running, so no test starts with
  // the panel hidden.
  void SetUp() override {
    world = menus_test::MakeWorld(FURROW_CONTENT_DIR);
    ASSERT_TRUE(world->scenes().LoadNow("MainMenu"));
    world->RunFrame();
    ASSERT_TRUE(Get<furrow::Button>(*world, "/Canvas/MainMenuPanel/Settings").Click());
    world->RunFrame();
    ASSERT_TRUE(Get<furrow::Button>(*world, "/Canvas/SettingsPopup/GameSettings").Click());
    world->RunFrame();
    ASSERT_TRUE(Shown(*world, kPanel));
  }
  bool Press(const std::string& child) {
    // The result is kept because the frame has to run after the click and before the caller looks
    // at the screen.
    const bool clicked = Get<furrow::Button>(*world, std::string(kPanel) + "/" + child).Click();
    world->RunFrame();
    return clicked;
  }
  std::string Label(const std::string& child) {
    return Get<furrow::Text>(*world, std::string(kPanel) + "/" + child).text;
  }
  PlayerSettingsHome& home() { return world->playerSettings(); }
  // The player presses a key (or pad button) while the screen waits for one.
  void PressKey(const std::string& name,
                PlayerSettingsHome::Device device = PlayerSettingsHome::Device::Key) {
    // Offer is true when a waiting row takes the press. That includes a key that is then refused
    // and Escape, so success here does not mean that anything was bound.
    ASSERT_TRUE(home().Offer(device, name)) << "the screen was not waiting for " << name;
    world->RunFrame();
  }

  std::unique_ptr<furrow::World> world;
};

TEST_F(PlayerSettingsScreenTest, OpensOnTheSettingsInForce) {
  PlayerSettings s;
  s.textSize = PlayerSettings::TextSize::Larger;
  s.language = "de";
  std::string why;
  // An action can hold several keys; the row lists them side by side, here as "PAGE UP I".
  ASSERT_TRUE(s.Bind(PlayerAction::Forward, {"PageUp", "I"}, why)) << why;
  // An empty list leaves the action without a pad button, which the row shows as "NONE".
  ASSERT_TRUE(s.BindPad(PlayerAction::View, {}, why)) << why;
  // Changed directly in the home while the panel is open. Closing and reopening then proves that
  // the labels are filled from the home on opening and not kept from the last visit.
  home().Change(s);
  ASSERT_TRUE(Press("Close"));
  EXPECT_FALSE(Shown(*world, kPanel));
  ASSERT_TRUE(Get<furrow::Button>(*world, "/Canvas/SettingsPopup/GameSettings").Click());
  world->RunFrame();
  EXPECT_EQ(Label("TextSize/Value/Label"), "LARGER");
  EXPECT_EQ(Label("Language/Value/Label"), "DEUTSCH");
  EXPECT_EQ(Label("Colours/Value/Label"), "STANDARD");
  EXPECT_EQ(Label("Forward/Key/Label"), "PAGE UP I");
  // Only Forward's keys and View's pad buttons were changed, so this and the two Left rows show
  // the defaults.
  EXPECT_EQ(Label("Forward/Pad/Label"), "A");
  EXPECT_EQ(Label("Left/Pad/Label"), "D-PAD LEFT");
  EXPECT_EQ(Label("Left/Key/Label"), "LEFT ARROW A");
  EXPECT_EQ(Label("View/Pad/Label"), "NONE");
  EXPECT_EQ(Label("Message"), "");
}

// Each choice goes round its values, lands in the home the front end applies from and counts as
// a change there, and the button says what is in force.
TEST_F(PlayerSettingsScreenTest, ChoicesGoRoundTheirValuesAndReachTheHome) {
  struct Case {
    const char* row;
    std::vector<std::string> shown;
  };
  // Each list ends with the value the row started from: text size goes from NORMAL to LARGE,
  // LARGER and back to NORMAL.
  for (const Case& c : {Case{"TextSize", {"LARGE", "LARGER", "NORMAL"}},
                        Case{"Language", {"ENGLISH", "DEUTSCH", "AUTO"}},
                        Case{"Colours", {"COLOUR-BLIND SAFE", "STANDARD"}}}) {
    for (const std::string& shown : c.shown) {
      const auto before = home().changeCount();
      ASSERT_TRUE(Press(std::string(c.row) + "/Value")) << c.row;
      // One press is one change, and the press that returns to the starting value counts as well.
      EXPECT_EQ(home().changeCount(), before + 1) << c.row;
      EXPECT_EQ(Label(std::string(c.row) + "/Value/Label"), shown) << c.row;
    }
  }
  // The rows are back where they began, so one more press picks the first entry of each list:
  // LARGE gives a scale of 1.25.
  ASSERT_TRUE(Press("TextSize/Value"));
  EXPECT_EQ(home().settings().TextScale(), 1.25f);
  ASSERT_TRUE(Press("Colours/Value"));
  EXPECT_EQ(home().settings().colours, PlayerSettings::Colours::ColourBlindSafe);
  ASSERT_TRUE(Press("Language/Value"));
  EXPECT_EQ(home().settings().language, "en");
}

// The page cannot fill the screen: the row shows only where the front end offers it.
TEST_F(PlayerSettingsScreenTest, FullScreenShowsWhereTheFrontEndOffersIt) {
  EXPECT_FALSE(Shown(*world, std::string(kPanel) + "/FullScreen"));
  home().OfferFullScreen(true);
  // The offer arrives while the panel is open; the row is looked for after the panel has been
  // opened again.
  ASSERT_TRUE(Press("Close"));
  ASSERT_TRUE(Get<furrow::Button>(*world, "/Canvas/SettingsPopup/GameSettings").Click());
  world->RunFrame();
  ASSERT_TRUE(Shown(*world, std::string(kPanel) + "/FullScreen"));
  EXPECT_EQ(Label("FullScreen/Value/Label"), "OFF");
  ASSERT_TRUE(Press("FullScreen/Value"));
  EXPECT_TRUE(home().settings().fullScreen);
  EXPECT_EQ(Label("FullScreen/Value/Label"), "ON");
}

TEST_F(PlayerSettingsScreenTest, TheNextKeyOrPadButtonPressedIsBound) {
  ASSERT_TRUE(Press("Forward/Key"));
  EXPECT_EQ(Label("Message"), "PRESS A KEY OR PAD BUTTON FOR FORWARD");
  EXPECT_TRUE(home().capturing());
  PressKey("PageUp");
  // Lists are indexed by action, with Forward at 0, Left at 2 and Brake at 4. The new key replaces
  // the whole list: the two defaults shown as "UP W" give way to PageUp alone.
  EXPECT_EQ(home().settings().keys[0], std::vector<std::string>{"PageUp"});
  EXPECT_EQ(Label("Forward/Key/Label"), "PAGE UP");
  EXPECT_EQ(Label("Message"), "FORWARD: PAGE UP");
  EXPECT_FALSE(home().capturing()) << "one key binds; the next is the game's";

  // A pad row and a key row wait alike; what is pressed says which list it joins.
  ASSERT_TRUE(Press("Brake/Pad"));
  PressKey("RightShoulder", PlayerSettingsHome::Device::PadButton);
  EXPECT_EQ(home().settings().padButtons[4], std::vector<std::string>{"RightShoulder"});
  // The pad press replaced only Brake's pad list; its key is still Space.
  EXPECT_EQ(home().settings().keys[4], std::vector<std::string>{"Space"});
  EXPECT_EQ(Label("Brake/Pad/Label"), "RIGHT SHOULDER");
}

// A key that already does something else is refused, saying what it does, and nothing changes.
TEST_F(PlayerSettingsScreenTest, AKeyThatDoesAnotherActionIsRefusedWithWhatItDoes) {
  struct Case {
    const char* row;
    const char* name;
    PlayerSettingsHome::Device device;
    const char* said;
  };
  // A copy, so it keeps the values from before the presses.
  const PlayerSettings before = home().settings();
  for (const Case& c : {
           Case{"Forward/Key", "S", PlayerSettingsHome::Device::Key, "S ALREADY DOES BACK"},
           Case{"Pause/Key", "Space", PlayerSettingsHome::Device::Key, "SPACE ALREADY DOES BRAKE"},
           Case{"View/Key", "F11", PlayerSettingsHome::Device::Key, "F11 ALREADY DOES FULL SCREEN"},
           Case{"Forward/Pad", "B", PlayerSettingsHome::Device::PadButton, "B ALREADY DOES BRAKE"},
       }) {
    const auto changes = home().changeCount();
    ASSERT_TRUE(Press(c.row)) << c.row;
    PressKey(c.name, c.device);
    EXPECT_EQ(Label("Message"), c.said);
    // A refused key must not even be written back as an unchanged setting, since that would count
    // as a change.
    EXPECT_EQ(home().changeCount(), changes) << c.name;
  }
  // Comparing the written form covers in one step whatever would be stored, not just the rows
  // pressed here.
  EXPECT_EQ(WritePlayerSettings(home().settings()), WritePlayerSettings(before));
}

// A key row gives up on Escape, after a while, on another button and when the screen closes:
// the next key is the game's again.
TEST_F(PlayerSettingsScreenTest, AWaitingRowGivesUpWithoutBindingAnything) {
  // Taken once and compared at the very end, so it spans all the waits below.
  const auto changes = home().changeCount();
  ASSERT_TRUE(Press("Left/Key"));
  // Escape is taken by the waiting row like any other key, but it ends the wait and leaves Left
  // and A in place.
  PressKey("Escape");
  EXPECT_EQ(Label("Message"), "NOT CHANGED");
  EXPECT_EQ(home().settings().keys[2], (std::vector<std::string>{"Left", "A"}));

  ASSERT_TRUE(Press("Left/Key"));
  // Half a second past the screen's own limit, so the test follows the constant if it changes.
  world->RunFor(PlayerSettingsScreen::kWaitSeconds + 0.5);
  EXPECT_EQ(Label("Message"), "NOT CHANGED");
  EXPECT_FALSE(home().capturing());

  ASSERT_TRUE(Press("Left/Key"));
  // Closing must end the wait too, or the next key pressed in the game would be swallowed by a
  // panel no one sees.
  ASSERT_TRUE(Press("Close"));
  EXPECT_FALSE(home().capturing());
  EXPECT_EQ(home().changeCount(), changes);
}

TEST_F(PlayerSettingsScreenTest, DefaultsPutBackEveryKeyAndPadButton) {
  // One key and one pad button are changed first, so that both lists differ from the defaults the
  // button has to restore.
  ASSERT_TRUE(Press("Forward/Key"));
  PressKey("I");
  ASSERT_TRUE(Press("Pause/Pad"));
  PressKey("Back", PlayerSettingsHome::Device::PadButton);
  ASSERT_TRUE(Press("DefaultKeys"));
  EXPECT_EQ(home().settings().keys, PlayerSettings::DefaultKeys());
  EXPECT_EQ(home().settings().padButtons, PlayerSettings::DefaultPadButtons());
  EXPECT_EQ(Label("Forward/Key/Label"), "UP W");
  EXPECT_EQ(Label("Pause/Pad/Label"), "START");
  EXPECT_EQ(Label("Message"), "KEYS AND BUTTONS AS AT FIRST");
}

// A scene whose button names no action binds nothing and waits for nothing.
TEST_F(PlayerSettingsScreenTest, BindOfNoActionIsLoggedAndIgnored) {
  auto& screen = Get<PlayerSettingsScreen>(*world, kPanel);
  // Called directly with numbers that match no action. No wait may begin, because there would be
  // no action to give the next key to.
  screen.Bind(7);
  screen.Bind(-1);
  EXPECT_FALSE(home().capturing());
}

}  // namespace
