#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "gameplay/game_manger.h"
#include "menus_support.h"

namespace {

using menus_test::Get;

// The complete panel adds the level's coins to the store; the balance beside it ends there.
TEST(StoredNumberText, TheLevelsCoinBalanceEndsOnTheStoredTotal) {
  auto world = menus_test::MakeWorld(FURROW_CONTENT_DIR);
  world->prefs().SetInt("TotalCoins", 600);
  ASSERT_TRUE(world->scenes().LoadNow("GamePlay"));
  world->RunFrame();
  EXPECT_EQ(Get<furrow::Text>(*world, "/Canvas/CoinsBadge/CoinsText").text, "600");
  GameManger::instance->ShowCompletePanel();
  world->RunFrame();
  const int stored = world->prefs().GetInt("TotalCoins");
  EXPECT_GT(stored, 600);
  EXPECT_EQ(Get<furrow::Text>(*world, "/Canvas/CoinsBadge/CoinsText").text, std::to_string(stored));
}

}  // namespace
