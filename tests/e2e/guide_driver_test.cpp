#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/autoplay.h"
#include "engine/storage/prefs.h"
#include "progress/keys.h"

namespace furrow {
namespace {

struct RoadRun {
  int result = 1;
  std::string transcript;
  int levels = 0;      // levels finished
  double seconds = 0;  // their times added up, from start to the complete panel
};

// The time of a transcript line "[  12.34] level 03 WHAT...", or nothing for any other line.
// (Not std::regex: GCC 12 warns inside its headers under the sanitizer build.)
std::optional<double> TimeOfLevelLine(const std::string& line, std::string_view what) {
  const std::size_t close = line.find(']');
  if (line.empty() || line[0] != '[' || close == std::string::npos) return std::nullopt;
  const std::string_view rest = std::string_view(line).substr(close + 1);
  if (!rest.starts_with(" level ") || rest.size() < 9 || rest.substr(9, 1) != " " ||
      !rest.substr(10).starts_with(what))
    return std::nullopt;
  try {
    return std::stod(line.substr(1, close - 1));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Plays levels first..last (0-based) with the given driver, the first of them unlocked.
RoadRun Play(AutoplayOptions::Driver driver, int first, int last) {
  AutoplayOptions options;
  options.contentDir = FURROW_CONTENT_DIR;
  options.prefs = std::make_unique<MemoryPrefsStore>();
  options.prefs->SetInt(PreffsManager::cottonModeLevelsUnlocked, first);
  // A player that far on has seen the level list's first-visit lesson, which holds the list
  // still; the guide driver pages the list to the level as that player would.
  if (first > 0) options.prefs->SetInt(PreffsManager::firstTimeOnBoarding, 1);
  options.firstLevel = first;
  options.lastLevel = last;
  options.driver = driver;
  std::ostringstream out;
  RoadRun run;
  run.result = RunAutoplay(std::move(options), out);
  run.transcript = out.str();
  // Both drivers print when a level starts and when its complete panel shows.
  std::istringstream lines(run.transcript);
  double startedAt = 0;
  for (std::string line; std::getline(lines, line);) {
    if (std::optional<double> at = TimeOfLevelLine(line, "starts")) startedAt = *at;
    if (std::optional<double> at = TimeOfLevelLine(line, "complete")) {
      run.seconds += *at - startedAt;
      ++run.levels;
    }
  }
  return run;
}

// The driver that sees only the guide, the bar and the panels finishes every level: a level
// it cannot finish is one a player cannot find the way through. Shards of five levels run
// side by side under ctest.
class GuideDriverShard : public ::testing::TestWithParam<int> {};

TEST_P(GuideDriverShard, FinishesEachLevelOfItsShard) {
  const int first = GetParam() * 5, last = first + 4;
  const RoadRun run = Play(AutoplayOptions::Driver::Guide, first, last);
  ASSERT_EQ(run.result, 0) << run.transcript;
  EXPECT_EQ(run.levels, last - first + 1) << run.transcript;
  for (int level = first; level <= last; ++level) {
    char took[32];
    std::snprintf(took, sizeof took, "level %02d took ", level + 1);
    EXPECT_NE(run.transcript.find(took), std::string::npos) << took << "\n" << run.transcript;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GuideDriverShard, ::testing::Values(0, 1, 2),
                         [](const auto& info) {
                           const int first = info.param * 5 + 1;
                           return "Levels" + std::to_string(first) + "To" +
                                  std::to_string(first + 4);
                         });

// From a new player through all fifteen levels, the guide's way costs at most 1.3 times the
// autopilot's, which reads the level itself.
TEST(GuideDriverTest, AFreshPlayersRoadTakesAtMostAThirdMoreThanTheAutopilots) {
  const RoadRun guide = Play(AutoplayOptions::Driver::Guide, 0, 14);
  const RoadRun autopilot = Play(AutoplayOptions::Driver::Autopilot, 0, 14);
  ASSERT_EQ(guide.result, 0) << guide.transcript;
  ASSERT_EQ(autopilot.result, 0) << autopilot.transcript;
  EXPECT_EQ(guide.levels, 15);
  EXPECT_LE(guide.seconds, 1.3 * autopilot.seconds)
      << "guide " << guide.seconds << " s, autopilot " << autopilot.seconds << " s";
  std::printf("guide %.1f s, autopilot %.1f s, ratio %.2f\n", guide.seconds, autopilot.seconds,
              guide.seconds / autopilot.seconds);
}

}  // namespace
}  // namespace furrow
