/*
 * Checks that player settings survive the trip to text and back, and that a bad line or file is
 * reported while the rest still applies. Settings pass through WritePlayerSettings and return from
 * ParsePlayerSettings with a list of problems beside them; Bind and BindPad change bindings or
 * refuse with a reason. SettingsFile then runs against real paths in a temporary folder of the
 * test's own, and the path test changes XDG_CONFIG_HOME for the whole process, so it has to put it
 * back.
 */
#include "engine/storage/player_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/settings_file.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

TEST(PlayerSettingsText, WhatIsWrittenReadsBackTheSame) {
  PlayerSettings s;
  s.textSize = PlayerSettings::TextSize::Larger;
  s.fullScreen = true;
  s.windowWidth = 1600;
  s.windowHeight = 900;
  s.language = "de";
  s.colours = PlayerSettings::Colours::ColourBlindSafe;
  std::string why;
  ASSERT_TRUE(s.Bind(PlayerAction::Brake, {"B", "Space"}, why)) << why;
  ASSERT_TRUE(s.BindPad(PlayerAction::Brake, {"RightShoulder", "B"}, why)) << why;
  // An empty list is allowed for a pad action, whereas an empty key.brake line is refused.
  ASSERT_TRUE(s.BindPad(PlayerAction::View, {}, why)) << why;
  const ParsedSettings back = ParsePlayerSettings(WritePlayerSettings(s), "settings.conf");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(back.problems.empty()) << back.problems.front();
  EXPECT_EQ(WritePlayerSettings(back.settings), WritePlayerSettings(s));
  EXPECT_EQ(back.settings.TextScale(), 1.5f);
  EXPECT_EQ(back.settings.ActionOf("B"), PlayerAction::Brake);
  EXPECT_EQ(back.settings.ActionOfPadButton("RightShoulder"), PlayerAction::Brake);
  EXPECT_TRUE(back.settings.padButtons[static_cast<int>(PlayerAction::View)].empty());
  // Every setting has a comment line above it.
  std::istringstream lines(WritePlayerSettings(s));
  // Holds the line above the current one, as the loop updates it after its body. It starts empty,
  // so a setting on the very first line would fail the check.
  std::string previous;
  for (std::string line; std::getline(lines, line); previous = line)
    if (!line.empty() && line[0] != '#' && !line.starts_with("key.") && !line.starts_with("pad.")) {
      EXPECT_EQ(previous.substr(0, 1), "#") << line;
    }
}

struct BadLine {
  const char* line;
  const char* said;
};

class PlayerSettingsBadLine : public ::testing::TestWithParam<BadLine> {};

// A bad line is named with its file and line and left out; the good lines around it apply.
TEST_P(PlayerSettingsBadLine, IsReportedAndIgnored) {
  // The bad line is the third, after a setting and a comment, so the :3: expected below also
  // proves that comment lines are counted.
  const std::string text = std::string("text-size = large\n# a comment\n") + GetParam().line +
                           "\ncolours = colour-blind-safe\n";
  const ParsedSettings parsed = ParsePlayerSettings(text, "/home/p/.config/furrow/settings.conf");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].rfind("/home/p/.config/furrow/settings.conf:3: ", 0), 0u)
      << parsed.problems[0];
  EXPECT_NE(parsed.problems[0].find(GetParam().said), std::string::npos) << parsed.problems[0];
  EXPECT_EQ(parsed.settings.textSize, PlayerSettings::TextSize::Large);
  EXPECT_EQ(parsed.settings.colours, PlayerSettings::Colours::ColourBlindSafe);
  // Both tables must equal the defaults even for the key and pad cases, so a refused binding
  // leaves nothing half applied.
  EXPECT_EQ(parsed.settings.keys, PlayerSettings::DefaultKeys());
  EXPECT_EQ(parsed.settings.padButtons, PlayerSettings::DefaultPadButtons());
}

// Test names come from the position in this list, line0 to line14, so inserting a case renames
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayerSettingsBadLine,
    ::testing::Values(BadLine{"volume = 11", "unknown setting \"volume\""},
                      BadLine{"text-size = huge", "text-size is one of normal, large, larger"},
                      BadLine{"full-screen = maybe", "full-screen is yes or no"},
                      BadLine{"window = 100x100", "window is WIDTHxHEIGHT"},
                      BadLine{"window = 1280x720x3", "window is WIDTHxHEIGHT"},
                      BadLine{"language = xx", "language is one of auto, en, de"},
                      BadLine{"just some words", "expected `name = value`"},
                      BadLine{"key.jump = J", "no action \"jump\""},
                      BadLine{"key.brake = Hyper", "no key named \"Hyper\""},
                      BadLine{"key.brake = W", "W already does forward"},
                      BadLine{"key.brake =", "brake needs at least one key"},
                      BadLine{"key.view = F11", "F11 already does full screen"},
                      BadLine{"pad.brake = Trigger", "no pad button named \"Trigger\""},
                      BadLine{"pad.brake = A", "A already does forward"},
                      BadLine{"pad.fly = Y", "no action \"fly\""}),
    [](const auto& info) { return "line" + std::to_string(info.index); });

// A rewrite of the file (the window resized, F11) keeps what the player typed and the game did
// not understand, as comments, and reads them back without a second warning.
TEST(PlayerSettingsText, LinesNotUnderstoodSurviveARewrite) {
  const ParsedSettings first =
      ParsePlayerSettings("text-size = larger\nvolume = 11\nfull-screen = maybe\n", "s.conf");
  ASSERT_EQ(first.problems.size(), 2u);
  const std::string written = WritePlayerSettings(first.settings);
  EXPECT_NE(written.find("# not understood: volume = 11\n"), std::string::npos) << written;
  EXPECT_NE(written.find("# not understood: full-screen = maybe\n"), std::string::npos);
  const ParsedSettings again = ParsePlayerSettings(written, "s.conf");
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.settings.textSize, PlayerSettings::TextSize::Larger);
  // A second write gives the same text: the kept lines are neither doubled nor prefixed again.
  EXPECT_EQ(WritePlayerSettings(again.settings), written);
}

TEST(PlayerSettingsKeys, ARefusedBindingChangesNothingAndTheDefaultsComeBack) {
  PlayerSettings s;
  std::string why;
  // J is free but Up is taken, and one taken key refuses the whole list, so J is not bound either.
  EXPECT_FALSE(s.Bind(PlayerAction::Left, {"J", "Up"}, why));
  EXPECT_EQ(why, "Up already does forward");
  EXPECT_EQ(s.keys, PlayerSettings::DefaultKeys());
  ASSERT_TRUE(s.Bind(PlayerAction::Left, {"J"}, why));
  // Bind replaces the action's keys instead of adding to them, which frees A; Count is the answer
  // for a key that does nothing.
  EXPECT_EQ(s.ActionOf("A"), PlayerAction::Count);
  s.keys = PlayerSettings::DefaultKeys();
  EXPECT_EQ(s.ActionOf("A"), PlayerAction::Left);
}

// Gives each test a path whose folders do not exist yet, so Save has to create them. The process
// id keeps test runs going on at once apart.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("furrow-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "furrow" / "settings.conf").string(); }
  fs::path dir_;
};

TEST_F(SettingsFileTest, AMissingFileIsTheDefaultsAndASavedOneReadsBack) {
  SettingsFile file(Path());
  ParsedSettings none = file.Load();
  EXPECT_TRUE(none.problems.empty());
  EXPECT_EQ(none.settings.textSize, PlayerSettings::TextSize::Normal);
  PlayerSettings s;
  s.textSize = PlayerSettings::TextSize::Large;
  std::string why;
  ASSERT_TRUE(file.Save(s, why)) << why;
  EXPECT_FALSE(fs::exists(Path() + ".new"));
  EXPECT_EQ(file.Load().settings.textSize, PlayerSettings::TextSize::Large);
}

TEST_F(SettingsFileTest, AFolderOrAHugeFileInItsPlaceIsOneProblemAndTheDefaults) {
  // Makes a folder at the settings file's own path, not just its parents.
  fs::create_directories(Path());
  ParsedSettings folder = SettingsFile(Path()).Load();
  ASSERT_EQ(folder.problems.size(), 1u);
  EXPECT_NE(folder.problems[0].find("not a regular file"), std::string::npos);
  fs::remove(Path());
  // The temporary stream closes at the end of this statement, so all 100 KiB are written before
  // Load. Being one long comment line, the text gives no cause for complaint but its size.
  std::ofstream(Path()) << std::string(100 * 1024, '#');
  ParsedSettings huge = SettingsFile(Path()).Load();
  ASSERT_EQ(huge.problems.size(), 1u);
  EXPECT_NE(huge.problems[0].find("64 KiB"), std::string::npos);
}

TEST(SettingsFilePath, FollowsXdgConfigHomeWhenAbsolute) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied before the first setenv, which may invalidate the pointer getenv returned; afterwards
  // saved is only tested for null, to tell an unset variable from an empty one.
  const std::string restore = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(SettingsFile::DefaultPath(), "/tmp/cfg/furrow/settings.conf");
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_NE(SettingsFile::DefaultPath().find("/.config/furrow/settings.conf"), std::string::npos);
  if (saved)
    setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace furrow
