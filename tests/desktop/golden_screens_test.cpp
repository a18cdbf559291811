#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "window_shot.h"

namespace furrow::desktop_test {
namespace {

namespace fs = std::filesystem;

// One picture per screen, each reached as a player would, on a fixed step so every run draws
// the same frame. The menus are reached from the splash so the ads are live.
struct Screen {
  const char* name;
  std::string args;
  const char* language = "en";  // kept in golden/ for English, golden/LANGUAGE/ for another
};

// Both strings begin with a space because they are appended straight after other arguments.
const std::string kPastReward =
    " --press 230:/RewardCanvas/RewardsPanel/Days/Day1 --press 250:/RewardCanvas/Congratulation/OK";
// Built from kPastReward, so it must stay below it: globals in one file are initialised from top
// to bottom.
const std::string kInLevel =
    kPastReward + " --press 270:load:GamePlay --press 400:/Canvas/ObjectivePanel/OkayButton";

const std::string kGameSettings = kPastReward +
                                  " --press 290:/Canvas/MainMenuPanel/Settings"
                                  " --press 300:/Canvas/SettingsPopup/GameSettings";
const std::string kLargerText =
    " --press 310:/PlayerSettingsCanvas/PlayerSettingsPanel/TextSize/Value"
    " --press 315:/PlayerSettingsCanvas/PlayerSettingsPanel/TextSize/Value";

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"splash", "--frames 100"},
      {"daily_reward", "--frames 225"},
      {"main_menu", "--frames 300" + kPastReward},
      {"settings_popup",
       "--frames 330" + kPastReward + " --press 290:/Canvas/MainMenuPanel/Settings"},
      // The game's own settings at each text size, one waiting for a key.
      {"game_settings", "--frames 340" + kGameSettings},
      {"game_settings_large", "--frames 340" + kGameSettings +
                                  " --press 310:/PlayerSettingsCanvas/PlayerSettingsPanel/"
                                  "TextSize/Value"},
      {"game_settings_larger",
       "--frames 340" + kGameSettings + kLargerText +
           " --press 320:/PlayerSettingsCanvas/PlayerSettingsPanel:PlayerSettingsScreen.Bind:0"},
      {"settings_popup_larger", "--frames 340" + kGameSettings + kLargerText +
                                    " --press 320:/PlayerSettingsCanvas/PlayerSettingsPanel/Close"},
      {"mode_selection", "--frames 330" + kPastReward + " --press 290:/Canvas/MainMenuPanel/Play"},
      {"garage",
       "--frames 520" + kPastReward +
           " --press 290:/Canvas/MainMenuPanel/Play --press 310:/ModeCanvas/Modes/CottonMode"
           " --press 320:/ModeCanvas/Play"},
      {"level_selection", "--frames 330" + kPastReward + " --press 270:load:LevelSelection"},
      {"ad_on_screen", "--ads-uncapped --frames 310" + kPastReward +
                           " --press 260:ad-close --press 270:load:LevelSelection"
                           " --press 300:/Canvas/LevelList/Content/CottonMode/Level01"},
      {"hud_driving", "--frames 460" + kInLevel},
      {"hud_field_work",
       "--frames 460" + kInLevel + " --press 430:/GameManager:GameManger.PloughingBarWork:0.45"},
      {"hud_wheel_mode", "--frames 470" + kInLevel +
                             " --press 420:/Canvas/SettingsButton"
                             " --press 430:/Canvas/SettingsPanel/SteeringWheel"
                             " --press 440:/Canvas/SettingsPanel/SaveButton"},
      {"pause", "--frames 440" + kInLevel + " --press 420:/Canvas/PauseButton"},
      {"settings", "--frames 440" + kInLevel + " --press 420:/Canvas/SettingsButton"},
      {"complete_panel",
       "--frames 480" + kInLevel + " --press 420:/GameManager:GameManger.ShowCompletePanel"},
  };
  return screens;
}

// The screens a player reads most again in German, whose longer words share the same boxes.
const std::vector<Screen>& GermanScreens() {
  static const std::vector<Screen> screens = [] {
    std::vector<Screen> out;
    for (const Screen& s : Screens())
      for (std::string_view name :
           {"main_menu", "settings_popup", "garage", "level_selection", "hud_driving",
            "hud_field_work", "pause", "settings", "game_settings_larger"})
        if (s.name == name) out.push_back({s.name, s.args, "de"});
    return out;
  }();
  return screens;
}

class GoldenScreens : public ::testing::TestWithParam<Screen> {};

// A frame drawn by the real front end under a virtual display, compared with the one kept in
// tests/desktop/golden: a pixel differs when a channel is off by more than 48, and up to 1 %
// of the pixels may (fonts and llvmpipe's edges). FURROW_REGENERATE_GOLDEN=1 rewrites the kept
// pictures from this build instead; look at each before committing it.
TEST_P(GoldenScreens, LookAsKept) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  const Screen& screen = GetParam();
  std::string command;
  const std::string language = screen.language;
  const std::optional<Picture> shot = ShootWindow(
      FURROW_CONTENT_DIR, "--fresh --step 0.02 --language " + language + " " + screen.args,
      language + "-" + screen.name, command);
  ASSERT_TRUE(shot) << command;
  const Picture& now = *shot;
  ASSERT_EQ(now.width, 1280);
  ASSERT_EQ(now.height, 720);
  const std::string kept = std::string(FURROW_TEST_DIR) + "/desktop/golden/" +
                           (language == "en" ? "" : language + "/") + screen.name + ".png";
  if (const char* regenerate = std::getenv("FURROW_REGENERATE_GOLDEN");
      regenerate && std::string(regenerate) == "1") {
    fs::create_directories(fs::path(kept).parent_path());
    ASSERT_TRUE(
        stbi_write_png(kept.c_str(), now.width, now.height, 3, now.rgb.data(), now.width * 3));
    return;
  }
  const std::optional<Picture> keptPicture = ReadScreenshot(kept);
  ASSERT_TRUE(keptPicture) << kept << " is missing; FURROW_REGENERATE_GOLDEN=1 writes it";
  const Picture& golden = *keptPicture;
  ASSERT_EQ(golden.width, now.width);
  ASSERT_EQ(golden.height, now.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < now.rgb.size(); i += 3) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(now.rgb[i + c] - golden.rgb[i + c]));
    if (worst > 48) ++differing;
  }
  const double share = static_cast<double>(differing) / (now.width * now.height);
  EXPECT_LE(share, 0.01) << screen.name << ": " << share * 100 << " % of the pixels differ from "
                         << kept;
}

// "main_menu" is the test "mainmenu".
std::string TestName(const ::testing::TestParamInfo<Screen>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (*c != '_') name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GoldenScreens, ::testing::ValuesIn(Screens()), TestName);
INSTANTIATE_TEST_SUITE_P(EveryScreenInGerman, GoldenScreens, ::testing::ValuesIn(GermanScreens()),
                         TestName);

}  // namespace
}  // namespace furrow::desktop_test
