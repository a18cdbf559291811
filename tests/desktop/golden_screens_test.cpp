/*
 * Starts the furrow program once per screen under a virtual display, has it save a screenshot and
 * compares that with a kept picture. The table of screens supplies the arguments that lead to each
 * one, and the test is instantiated over that table. The program runs as a separate process, so
 * its exit status and the picture file are what the test gets back.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One picture per screen, each reached as a player would, on a fixed step so every run draws
// the same frame. The menus are reached from the splash so the ads are live.
struct Screen {
  // Also the file name of the kept picture, so renaming a screen means renaming its picture too.
  const char* name;
  std::string args;
};

// Both strings begin with a space because they are appended straight after other arguments.
const std::string kPastReward =
    " --press 230:/RewardCanvas/RewardsPanel/Days/Day1 --press 250:/RewardCanvas/Congratulation/OK";
// Built from kPastReward, so it must stay below it: globals in one file are initialised from top
// to bottom.
const std::string kInLevel =
    kPastReward + " --press 270:load:GamePlay --press 400:/Canvas/ObjectivePanel/OkayButton";

// The number before each press's colon is below that screen's --frames, so raising one may mean
// raising the other.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"splash", "--frames 100"},
      {"daily_reward", "--frames 225"},
      {"main_menu", "--frames 300" + kPastReward},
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

// The shell's exit status is 0 only if it finds the program.
bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Rgb {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

bool Read(const std::string& path, Rgb& out) {
  int channels = 0;
  // The last argument asks for three channels whatever the file holds, so pictures with and
  // without alpha compare alike.
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
  if (!data) return false;
  // The cast comes first so that the size is computed as size_t rather than int. The pixels are
  // copied because stb's buffer is freed on the next line.
  out.pixels.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

class GoldenScreens : public ::testing::TestWithParam<Screen> {};

// A frame drawn by the real front end under a virtual display, compared with the one kept in
// tests/desktop/golden: a pixel differs when a channel is off by more than 48, and up to 1 %
// of the pixels may (fonts and llvmpipe's edges). FURROW_REGENERATE_GOLDEN=1 rewrites the kept
// pictures from this build instead; look at each before committing it.
TEST_P(GoldenScreens, LookAsKept) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian: xvfb, xauth)";
  const Screen& screen = GetParam();
  const std::string shot =
      (fs::temp_directory_path() /
       ("furrow-golden-" + std::string(screen.name) + "-" + std::to_string(::getpid()) + ".png"))
          .string();
  // xvfb-run -a picks a free display number, so runs can overlap. The screen size is the one
  // asserted below, the dummy audio driver needs no sound device, and leak reports are turned off
  // so that they cannot change the exit status.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 "
      "1280x720x24\" " +
      std::string(FURROW_BINARY) + " --content " + FURROW_CONTENT_DIR +
      " desktop --fresh --step 0.02 " + screen.args + " --screenshot " + shot + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Rgb now;
  ASSERT_TRUE(Read(shot, now)) << shot;
  // The pixels are in memory by now, so the file can go before any comparison fails.
  fs::remove(shot);
  ASSERT_EQ(now.width, 1280);
  ASSERT_EQ(now.height, 720);
  const std::string kept = std::string(FURROW_TEST_DIR) + "/desktop/golden/" + screen.name + ".png";
  // This must come before the kept picture is read, since there may be none yet. Only the value
  // "1" counts, and nothing is compared in this case.
  if (const char* regenerate = std::getenv("FURROW_REGENERATE_GOLDEN");
      regenerate && std::string(regenerate) == "1") {
    fs::create_directories(fs::path(kept).parent_path());
    ASSERT_TRUE(
        stbi_write_png(kept.c_str(), now.width, now.height, 3, now.pixels.data(), now.width * 3));
    return;
  }
  Rgb golden;
  ASSERT_TRUE(Read(kept, golden)) << kept << " is missing; FURROW_REGENERATE_GOLDEN=1 writes it";
  // The loop below indexes both pictures with one counter, so the sizes have to agree first.
  ASSERT_EQ(golden.width, now.width);
  ASSERT_EQ(golden.height, now.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < now.pixels.size(); i += 3) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(now.pixels[i + c] - golden.pixels[i + c]));
    // The channels are not added up: (200, 100, 50) against (200, 149, 50) is off by 49 and
    // counts, while three channels off by 48 each do not.
    if (worst > 48) ++differing;
  }
  // Of 1280 x 720 = 921600 pixels, up to 9216 may differ.
  const double share = static_cast<double>(differing) / (now.width * now.height);
  EXPECT_LE(share, 0.01) << screen.name << ": " << share * 100 << " % of the pixels differ from "
                         << kept;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GoldenScreens, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           // GoogleTest wants letters and digits in these names, so daily_reward
                           // becomes dailyreward. Two screens whose names differ only in
                           // underscores would clash.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (*c != '_') name += *c;
                           return name;
                         });

}  // namespace
