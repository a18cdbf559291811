/*
 * Checks a wallet component that keeps a copy of the coin balance beside the stored one and shows
 * the stored one on a label. Each test fills the store, opens a small scene built from JSON text
 * and then calls the wallet. The store belongs to the world and survives Open(), which replaces
 * the scene, so coins must be stored before opening if the wallet is to load them. Several tests
 * make copy and store differ on purpose, to show which one a method reads.
 */
#include "progress/money_management.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "case_name.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "progress/keys.h"

namespace {

// A menu screen with one wallet and its coin label, as the main menu and the garage have.
class Wallet : public ::testing::Test {
 protected:
  // The extra objects are pasted straight after the last one in the list, so the text has to begin
  // with a comma.
  void Open(const std::string& extraObjects = "") {
    furrow::SceneLoader loader("");
    auto desc = loader.ReadSceneText(
        R"({"format": 1, "scene": "Menu", "objects": [
          {"name": "Menu", "components": [{"type": "MoneyManagement",
            "totalMoneyKey": "TotalCoins", "totalMoneyText": "/Coins"}]},
          {"name": "Coins", "components": [{"type": "Text", "text": "----"}]})" +
            extraObjects + "]}",
        "menu.json");
    // The previous scene goes first, so a second call leaves one wallet and not two. The
    // preferences are kept.
    world.ClearScene();
    furrow::SceneBuilder(world).BuildScene(*desc);
    world.RunFrame();
  }
  MoneyManagement& wallet() { return *world.Find("/Menu")->GetComponent<MoneyManagement>(); }
  std::string Label() { return world.Find("/Coins")->GetComponent<furrow::Text>()->text; }
  int Stored() { return world.prefs().GetInt("TotalCoins"); }
  void Store(int coins) { world.prefs().SetInt("TotalCoins", coins); }

  furrow::World world;
};

TEST_F(Wallet, AFreshStoreStartsAtZero) {
  furrow::ScopedLogCapture log;
  Open();
  EXPECT_EQ(wallet().GetMoney(), 0);
  EXPECT_EQ(Label(), "0");
  EXPECT_FALSE(log->ContainsError("below zero")) << "an empty wallet is no fault";
}

TEST_F(Wallet, ANegativeStoredBalanceIsLoggedAndKept) {
  furrow::ScopedLogCapture log;
  Store(-500);
  Open();
  EXPECT_EQ(wallet().GetMoney(), -500);
  EXPECT_EQ(Label(), "-500");
  EXPECT_TRUE(log->ContainsError("stored \"TotalCoins\" is -500, below zero"));
  // A negative balance is reported but not corrected in the store, the copy or the label.
  EXPECT_EQ(Stored(), -500);
}

TEST_F(Wallet, LoadsTheStoredBalanceWhenFirstEnabled) {
  Store(1234567);
  Open();
  EXPECT_EQ(wallet().GetMoney(), 1234567);
  EXPECT_EQ(Label(), "1234567");  // no separators
  // Later enables keep the copy.
  Store(10);
  // Switching the object off and on does not read the store again, so the 10 just written is
  // ignored.
  wallet().gameObject().SetActive(false);
  wallet().gameObject().SetActive(true);
  EXPECT_EQ(wallet().GetMoney(), 1234567);
}

struct Change {
  const char* name;
  // A pointer to the method under test, which lets one table run ChangeMoney and SetMoney through
  // the same checks.
  void (MoneyManagement::*operation)(int);
  int balance;
  int value;
  int after;
};
void PrintTo(const Change& c, std::ostream* out) {
  *out << c.name << "(" << c.value << ") on " << c.balance;
}

class WalletChanges : public Wallet, public ::testing::WithParamInterface<Change> {};

TEST_P(WalletChanges, AddToTheBalanceStoreItAndShowIt) {
  const Change& c = GetParam();
  Store(c.balance);
  Open();
  (wallet().*c.operation)(c.value);
  EXPECT_EQ(wallet().GetMoney(), c.after);
  EXPECT_EQ(Stored(), c.after);
  EXPECT_EQ(Label(), std::to_string(c.after));
}

// SetMoney adds to the balance just as ChangeMoney does: 250 on 1000 gives 1250. Spending is a
// negative value, and it may take the balance below zero, as 100 - 500 = -400 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, WalletChanges,
    ::testing::Values(Change{"ChangeMoney", &MoneyManagement::ChangeMoney, 1000, 250, 1250},
                      Change{"SetMoney", &MoneyManagement::SetMoney, 1000, 250, 1250},
                      Change{"ChangeMoney", &MoneyManagement::ChangeMoney, 1500, -1500, 0},
                      Change{"ChangeMoney", &MoneyManagement::ChangeMoney, 100, -500, -400},
                      Change{"SetMoney", &MoneyManagement::SetMoney, 0, 0, 0}),
    [](const auto& info) {
      const Change& c = info.param;
      return furrow::testing_support::CaseName(std::string(c.name) + " " + std::to_string(c.value) +
                                               " on " + std::to_string(c.balance));
    });

TEST_F(Wallet, CoinsCreditedInTheStoreBetweenTwoChangesAreKept) {
  Store(1000);
  Open();
  wallet().ChangeMoney(100);  // a rewarded ad
  EXPECT_EQ(Stored(), 1100);
  Store(Stored() + 500);  // the daily reward credits the store directly
  EXPECT_EQ(Label(), "1100");
  // The change starts from the stored 1600, not from the copy of 1100. Adding to the copy would
  // give 1200 and lose the 500 coins of the daily reward.
  wallet().ChangeMoney(100);  // another rewarded ad in the same visit
  EXPECT_EQ(Stored(), 1700);
  EXPECT_EQ(wallet().GetMoney(), 1700);
  EXPECT_EQ(Label(), "1700");
}

TEST_F(Wallet, TheLabelShowsTheStoreNotTheCopy) {
  Store(300);
  Open();
  Store(900);
  // Refreshes the label from the store and leaves the copy at 300.
  wallet().UpdateDisplay();
  EXPECT_EQ(Label(), "900");
  EXPECT_EQ(wallet().GetMoney(), 300);
}

TEST_F(Wallet, TheFirstWalletOfEachSceneRegisters) {
  Open(R"(, {"name": "Second", "components": [{"type": "MoneyManagement",
            "totalMoneyKey": "TotalCoins", "totalMoneyText": "/Coins"}]})");
  // A second wallet in the same scene does not take the place of the first.
  EXPECT_EQ(MoneyManagement::instance.Get(), &wallet());
  Open();  // the next scene: the old wallet is gone
  EXPECT_EQ(MoneyManagement::instance.Get(), &wallet());
}

TEST_F(Wallet, ABalanceStopsAtTheEdgesOfTheStoredRange) {
  Store(2147483000);
  Open();
  // The sum would be 2147484000, which is 353 above the largest int, so the balance stops at that
  // limit.
  wallet().ChangeMoney(1000);
  EXPECT_EQ(Stored(), 2147483647);
  // The first spend brings the balance to 0, the second to -2147483647, and the third stops at the
  // smallest int.
  for (int spend = 0; spend < 3; ++spend) wallet().ChangeMoney(-2147483647);
  EXPECT_EQ(Stored(), -2147483647 - 1);
}

TEST_F(Wallet, ChangesAreStoredUnderTheConfiguredKey) {
  Store(50);
  Open();
  wallet().totalMoneyKey = "OtherCoins";
  wallet().ChangeMoney(5);
  // Nothing is stored under the new key yet, so the change builds on the 50 the wallet holds. The
  // old key keeps its value.
  EXPECT_EQ(world.prefs().GetInt("OtherCoins"), 55);
  EXPECT_EQ(Stored(), 50);
}

}  // namespace
