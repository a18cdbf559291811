/*
 * Walks one ticker through frames closed by EndFrame, with a rising clock: a counter that rises
 * climbs from the number last shown, while a drop, a text that is no number and a label without
 * countUp show at once.
 */
#include "app/frontend/number_ticker.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace furrow {
namespace {

TEST(NumberTickerTest, ACounterCountsUpToARiseAndDropsAtOnce) {
  Text coins;
  coins.countUp = true;
  coins.text = "100";
  Text level;  // not a counter
  level.text = "01";
  NumberTicker ticker;
  EXPECT_EQ(ticker.Shown(coins, 0), "100") << "a counter seen first shows its number";
  ticker.EndFrame();
  coins.text = "600";
  level.text = "02";
  EXPECT_EQ(ticker.Shown(coins, 1), "100") << "the rise starts from what was shown";
  EXPECT_EQ(ticker.Shown(level, 1), "02");
  ticker.EndFrame();
  // The rise began at 1, so this reading falls inside it only while kSeconds is above 0.5.
  const int halfway = std::stoi(ticker.Shown(coins, 1.5));
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 600);
  ticker.EndFrame();
  EXPECT_EQ(ticker.Shown(coins, 1 + NumberTicker::kSeconds), "600");
  ticker.EndFrame();
  coins.text = "0";  // spent
  EXPECT_EQ(ticker.Shown(coins, 3), "0");
  ticker.EndFrame();
  coins.text = "Free";
  EXPECT_EQ(ticker.Shown(coins, 4), "Free");
}

}  // namespace
}  // namespace furrow
