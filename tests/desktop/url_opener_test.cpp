#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/sdl_share_targets.h"
#include "app/frontend/store_web_address.h"
#include "case_name.h"

namespace furrow::desktop_test {
namespace {

TEST(StoreWebAddressTest, StoreLinksBecomeTheStoresWebPages) {
  EXPECT_EQ(StoreWebAddress("market://details?id=com.furrow.farming"),
            "https://play.google.com/store/apps/details?id=com.furrow.farming");
  EXPECT_EQ(StoreWebAddress("market://search?q=pub:Furrow+Games"),
            "https://play.google.com/store/search?q=pub:Furrow+Games");
  EXPECT_EQ(StoreWebAddress("https://example.org/x"), "https://example.org/x");
}

struct OpenerCase {
  const char* program;
  const char* said;
};

class UrlOpenerTest : public ::testing::TestWithParam<OpenerCase> {};

// What the window says is what the opener program answered: a refusal is not "Opened".
TEST_P(UrlOpenerTest, SaysWhatTheOpenerAnswered) {
  std::vector<std::string> said;
  SdlUrlOpener opener([&said](std::string text) { said.push_back(std::move(text)); },
                      GetParam().program);
  opener.Open("market://details?id=com.furrow.farming");
  EXPECT_EQ(said, std::vector<std::string>{GetParam().said});
}

// An opener that exits with 0, one that exits with a failure and one that cannot be found; the
// last two must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Answers, UrlOpenerTest,
    ::testing::Values(OpenerCase{"true", "Opened in your browser"},
                      OpenerCase{"false", "Could not open the store page"},
                      OpenerCase{"furrow-no-such-opener", "Could not open the store page"}),
    [](const auto& info) { return furrow::testing_support::CaseName(info.param.program); });

}  // namespace
}  // namespace furrow::desktop_test
