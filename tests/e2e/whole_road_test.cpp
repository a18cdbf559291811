#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

#include "app/autoplay.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/prefs.h"
#include "gameplay/game_manger.h"
#include "progress/stored_keys.h"

namespace furrow {
namespace {

// Lets the test read the store after the runner, which owns its store, has finished.
class SharedPrefs : public PrefsStore {
 public:
  explicit SharedPrefs(PrefsStore& target) : target_(target) {}
  int GetInt(std::string_view key) const override { return target_.GetInt(key); }
  void SetInt(std::string_view key, int value) override { target_.SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return target_.HasKey(key); }
  void DeleteAll() override { target_.DeleteAll(); }
  std::vector<std::pair<std::string, int>> All() const override { return target_.All(); }

 private:
  PrefsStore& target_;
};

int CoinsOfAllLevels() {
  World world(WorldOptions{FURROW_CONTENT_DIR});
  EXPECT_TRUE(world.scenes().LoadNow("GamePlay"));
  GameManger* gm = GameManger::instance.Get();
  if (!gm) return -1;
  const std::vector<int>& coins = gm->coinsOnEachLevel;
  EXPECT_EQ(coins.size(), 15u);
  return std::accumulate(coins.begin(), coins.end(), 0);
}

struct RoadCase {
  const char* name;
  AutoplayOptions::Ads ads;
};

class WholeRoadTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(WholeRoadTest, AFreshPlayerFinishesAllFifteenLevelsAndIsBackInTheMainMenu) {
  MemoryPrefsStore store;
  AutoplayOptions options;
  options.contentDir = FURROW_CONTENT_DIR;
  options.prefs = std::make_unique<SharedPrefs>(store);
  options.ads = GetParam().ads;
  options.checkBanners = true;
  std::ostringstream out;
  ASSERT_EQ(RunAutoplay(std::move(options), out), 0) << out.str();
  std::string transcript = out.str();
  EXPECT_NE(transcript.find("back in MainMenu after level 15"), std::string::npos) << transcript;
  EXPECT_EQ(store.GetInt("LevelNumberCottonMode"), 15);
  EXPECT_EQ(store.GetInt("LevelsUnlockedCottonMode"), 14);
  const int dailyReward = 500;  // the first day of the calendar
  const int spentInGarage = 0;  // the road plays vehicle 0, which is free
  EXPECT_EQ(store.GetInt("TotalCoins"), dailyReward + CoinsOfAllLevels() - spentInGarage);
  for (int level = 1; level <= 15; ++level) {
    std::string label = (level < 10 ? "0" : "") + std::to_string(level);
    EXPECT_NE(transcript.find("level " + label + " complete"), std::string::npos) << label;
  }
  // Every key the road stored is one the game's table lists (and docs/saved-data.md with it).
  for (const auto& [key, value] : store.All())
    EXPECT_NE(FindStoredKey(key), nullptr) << key << " is stored but not in the stored-keys table";
}

INSTANTIATE_TEST_SUITE_P(Ads, WholeRoadTest,
                         ::testing::Values(RoadCase{"filling", AutoplayOptions::Ads::Fill},
                                           RoadCase{"neverFilling", AutoplayOptions::Ads::NoFill},
                                           RoadCase{"offline", AutoplayOptions::Ads::Offline}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  double step;
  AutoplayOptions::Ads ads;
};

class WholeRoadStepTest : public ::testing::TestWithParam<StepCase> {};

// The frame step changes where the vehicle is on each frame, so the road must be driven (by
// its roads, gates and bridges) and each field worked at any step a machine may run at.
TEST_P(WholeRoadStepTest, EveryLevelIsFinishedAtThisFrameStep) {
  AutoplayOptions options;
  options.contentDir = FURROW_CONTENT_DIR;
  options.step = GetParam().step;
  options.ads = GetParam().ads;
  std::ostringstream out;
  EXPECT_EQ(RunAutoplay(std::move(options), out), 0) << out.str();
  EXPECT_NE(out.str().find("back in MainMenu after level 15"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Steps, WholeRoadStepTest,
                         ::testing::Values(StepCase{0.005, AutoplayOptions::Ads::Fill},
                                           StepCase{0.0125, AutoplayOptions::Ads::NoFill},
                                           StepCase{0.03, AutoplayOptions::Ads::Fill},
                                           StepCase{0.03, AutoplayOptions::Ads::Offline},
                                           StepCase{0.0415, AutoplayOptions::Ads::NoFill},
                                           StepCase{0.05, AutoplayOptions::Ads::Offline}),
                         [](const auto& info) {
                           return "us" +
                                  std::to_string(
                                      static_cast<int>(std::lround(info.param.step * 1e6))) +
                                  "_" + std::to_string(info.index);
                         });

// The runner's whole transcript with the default seed and step is kept in the repository.
// After a deliberate change, regenerate it with (from the repository's folder):
//   build/release/furrow autoplay --fresh > tests/e2e/whole_road.transcript
TEST(WholeRoadTranscriptTest, MatchesTheCommittedTranscript) {
  std::string command = std::string(FURROW_BINARY) + " --content " + FURROW_CONTENT_DIR +
                        " autoplay --fresh 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string actual;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) actual.append(buffer, n);
  int status = pclose(pipe);
  EXPECT_EQ(status, 0) << actual;

  std::ifstream in(std::string(FURROW_TEST_DIR) + "/e2e/whole_road.transcript");
  ASSERT_TRUE(in) << "tests/e2e/whole_road.transcript is missing";
  std::stringstream expected;
  expected << in.rdbuf();
  std::istringstream a(actual), e(expected.str());
  std::string la, le;
  int line = 0;
  while (true) {
    bool moreA = static_cast<bool>(std::getline(a, la));
    bool moreE = static_cast<bool>(std::getline(e, le));
    ++line;
    if (!moreA && !moreE) break;
    ASSERT_EQ(moreA ? la : "<end>", moreE ? le : "<end>")
        << "the transcript differs at line " << line
        << "; after a deliberate change, regenerate it (see this test's comment)";
  }
}

}  // namespace
}  // namespace furrow
