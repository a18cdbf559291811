/*
 * Drives the garage scene through its buttons and checks what the player sees, what is stored and
 * what moves in the showroom. Each test writes a small content folder, builds a world on it and
 * opens the scene, which shows the vehicle numbered by the static InAppPurchase::ID. Browsing
 * changes that number, swaps the displayed copy and sends the camera towards another station,
 * while buying and selecting go through the preferences. ID outlives scenes and worlds, so it must
 * be reset before a test that expects the first vehicle. The preferences belong to the world and
 * last across repeated openings within a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/visual/render_settings.h"
#include "menus/menus_support.h"
#include "progress/in_app_purchase.h"
#include "progress/money_management.h"

namespace {

using furrow::Vector3;
using menus_test::Get;
using menus_test::Shown;

constexpr int kPrice1 = 1500;  // the scene's price of vehicle 1

// The game's garage scene with its display vehicles, and stand-ins for the scenes it leads to.
class GarageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InAppPurchase::ID = 0;  // a new run
    // The content has to be complete before the world is made on its path. The garage and its
    // three vehicle templates are the real ones, while the two neighbouring scenes hold just one
    // object each, enough to be loaded.
    content.Build({"MainMenu", "Inappurchase", "LevelSelection"});
    content.CopyFromGame("scenes/Inappurchase.json");
    for (int n = 0; n < 3; ++n)
      content.CopyFromGame("templates/GarageTractor" + std::to_string(n) + ".json");
    content.Scene("MainMenu", R"([{"name": "Menu"}])");
    content.Scene("LevelSelection", R"([{"name": "Levels"}])");
    world = menus_test::MakeWorld(content.path());
  }
  // ID and the preferences are left as they are, so a test can prepare them beforehand or open the
  // garage twice in the same run.
  void Open() {
    ASSERT_TRUE(world->scenes().LoadNow("Inappurchase"));
    world->RunFrame();
  }
  InAppPurchase& garage() { return Get<InAppPurchase>(*world, "/Garage"); }
  bool Enabled(const std::string& button) {
    return Get<furrow::Button>(*world, button).interactable;
  }
  std::string Price() { return Get<furrow::Text>(*world, "/Canvas/PriceText").text; }
  std::string Coins() { return Get<furrow::Text>(*world, "/Canvas/Coins/CoinsText").text; }
  // The name of the displayed copy and whether it stands on its display point.
  std::string Displayed() {
    furrow::GameObject* shown = garage().activeVehicle.Get();
    // An empty name stands for no vehicle on display, which the test with shortened lists relies
    // on.
    if (!shown) return "";
    Vector3 at = shown->transform().position();
    Vector3 point =
        Get<furrow::Transform>(*world, "/Showroom/Point" + std::to_string(InAppPurchase::ID))
            .position();
    // A displaced copy gets a suffix, so comparing the name alone also checks the position.
    return (at - point).Length() < 1e-4f ? shown->name() : shown->name() + " off its point";
  }
  // Counts the clicks since the world was made, so tests that have already pressed something
  // compare it with an earlier count.
  std::size_t Clicks() { return world->audio().recording()->SoundsOf("click").size(); }
  bool Click(const std::string& button) { return Get<furrow::Button>(*world, button).Click(); }

  furrow::ScopedLogCapture log;
  // Declared before the world, so the world is destroyed first and its content folder is still
  // there while it shuts down.
  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

TEST_F(GarageTest, FirstVisitGrantsTheFirstVehicleAndShowsIt) {
  Open();
  // The value 3 marks a vehicle as owned. A later test writes the same value to "Car2" to own it
  // without paying.
  EXPECT_EQ(world->prefs().GetInt("Car0"), 3);
  EXPECT_EQ(world->prefs().GetInt("FirstRun"), 3);
  EXPECT_FALSE(world->prefs().HasKey("CarID"));  // entering writes no vehicle number
  EXPECT_EQ(Displayed(), "GarageTractor0");
  EXPECT_EQ(Price(), "Free");
  EXPECT_TRUE(Shown(*world, "/Canvas/SelectButtons"));
  EXPECT_FALSE(Shown(*world, "/Canvas/Lock"));
  EXPECT_FALSE(Shown(*world, "/Canvas/BuyButton"));
  EXPECT_FALSE(Shown(*world, "/Canvas/PricePanel"));
  EXPECT_FALSE(Enabled("/Canvas/PrevButton"));
  EXPECT_TRUE(Enabled("/Canvas/NextButton"));
  EXPECT_TRUE(Shown(*world, "/Canvas/PlayHint"));
  EXPECT_EQ(Coins(), "0");
}

// A level's complete panel leaves the audio paused; the garage lifts the pause.
TEST_F(GarageTest, OpeningTheGarageLiftsTheAudioPause) {
  // The pause is set on the same world before the scene loads, so only opening the garage can have
  // lifted it.
  world->audio().SetPaused(true);
  Open();
  EXPECT_FALSE(world->audio().paused());
}

TEST_F(GarageTest, BrowsingToALockedVehicleStoresItAndOffersItForSale) {
  Open();
  ASSERT_TRUE(Click("/Canvas/NextButton"));
  // The frame runs before the lookups below, so the copy being replaced is gone by then.
  world->RunFrame();
  EXPECT_EQ(InAppPurchase::ID, 1);
  EXPECT_EQ(world->prefs().GetInt("CarID"), 1);
  EXPECT_EQ(Displayed(), "GarageTractor1");
  EXPECT_EQ(world->Find("/GarageTractor0"), nullptr) << "the previous copy is removed";
  EXPECT_TRUE(Shown(*world, "/Canvas/Lock"));
  EXPECT_TRUE(Shown(*world, "/Canvas/BuyButton"));
  EXPECT_FALSE(Shown(*world, "/Canvas/SelectButtons"));
  EXPECT_TRUE(Shown(*world, "/Canvas/PricePanel"));
  EXPECT_EQ(Price(), std::to_string(kPrice1));
  EXPECT_EQ(Clicks(), 1u);
}

// The scene may keep the not-enough-coins panel shown: the garage opens without it.
TEST_F(GarageTest, TheGarageOpensWithoutTheNotEnoughCoinsPanel) {
  // Loaded by hand instead of through Open(), because the panel has to be switched on between the
  // load and the first frame.
  ASSERT_TRUE(world->scenes().LoadNow("Inappurchase"));
  menus_test::Object(*world, "/Canvas/NotEnoughCoinsPanel").SetActive(true);
  world->RunFrame();
  EXPECT_FALSE(Shown(*world, "/Canvas/NotEnoughCoinsPanel"));
}

// Back in the garage on a vehicle not yet bought: its price and the balance show at once.
TEST_F(GarageTest, ReopeningOnALockedVehicleShowsItsPriceAndTheBalance) {
  // The garage opens on ID, so this alone puts the locked vehicle on show. The preferences below
  // make it a return visit with 2500 coins.
  InAppPurchase::ID = 1;
  world->prefs().SetInt("FirstRun", 3);
  world->prefs().SetInt("Car0", 3);
  world->prefs().SetInt("TotalCoins", 2500);
  Open();
  EXPECT_EQ(Price(), std::to_string(kPrice1));
  EXPECT_EQ(Coins(), "2500");
  EXPECT_TRUE(Shown(*world, "/Canvas/Lock"));
}

TEST_F(GarageTest, EachGarageButtonClicksOnce) {
  Open();
  // The order matters. Next has to come before Previous, which is disabled on the first vehicle,
  // and the second Next leads to a locked vehicle, where the buy button is shown. No frame runs in
  // between, so the load begun by the select button cannot replace the scene under the loop.
  for (const char* button :
       {"/Canvas/SelectButtons/SelectButton", "/Canvas/NextButton", "/Canvas/PrevButton",
        "/Canvas/NextButton", "/Canvas/BuyButton", "/Canvas/BackToMenu"}) {
    const std::size_t before = Clicks();
    ASSERT_TRUE(Click(button)) << button;
    EXPECT_EQ(Clicks(), before + 1) << button;
  }
}

// A press that gets through on the first vehicle stays there.
TEST_F(GarageTest, PreviousOnTheFirstVehicleKeepsIt) {
  Open();
  // Called directly, since the button is disabled on the first vehicle and a click would not get
  // through.
  garage().PrevCar();
  EXPECT_EQ(InAppPurchase::ID, 0);
  EXPECT_EQ(Displayed(), "GarageTractor0");
  EXPECT_FALSE(log->ContainsError("InAppPurchase"));
}

TEST_F(GarageTest, BuyingNeedsABalanceOfAtLeastThePrice) {
  struct Case {
    int balance;
    bool bought;
  };
  // The two balances sit on either side of the limit: 1500 buys the vehicle and leaves 0, while
  // 1499 is refused and stays untouched.
  for (const Case& c : {Case{kPrice1, true}, Case{kPrice1 - 1, false}}) {
    InAppPurchase::ID = 0;
    // Drops the "Car1" bought in the first case, which would otherwise show the vehicle as owned
    // in the second.
    world->prefs().DeleteAll();
    world->prefs().SetInt("TotalCoins", c.balance);
    Open();
    Click("/Canvas/NextButton");
    ASSERT_TRUE(Click("/Canvas/BuyButton"));
    const int left = c.bought ? 0 : c.balance;
    EXPECT_EQ(world->prefs().HasKey("Car1"), c.bought) << c.balance;
    EXPECT_EQ(world->prefs().GetInt("TotalCoins"), left) << c.balance;
    // The balance has to agree in three places: the store, the wallet's own copy and the label.
    EXPECT_EQ(Get<MoneyManagement>(*world, "/Garage").totalMoney, left) << c.balance;
    EXPECT_EQ(Coins(), std::to_string(left)) << c.balance;
    EXPECT_EQ(Shown(*world, "/Canvas/NotEnoughCoinsPanel"), !c.bought) << c.balance;
    EXPECT_EQ(Shown(*world, "/Canvas/SelectButtons"), c.bought) << c.balance;
    EXPECT_EQ(Shown(*world, "/Canvas/BuyButton"), !c.bought) << c.balance;
    EXPECT_EQ(Shown(*world, "/Canvas/Lock"), !c.bought) << c.balance;
    EXPECT_EQ(Price(), c.bought ? "Free" : std::to_string(kPrice1)) << c.balance;
    if (!c.bought) {
      ASSERT_TRUE(Click("/Canvas/NotEnoughCoinsPanel/CloseButton"));
      EXPECT_FALSE(Shown(*world, "/Canvas/NotEnoughCoinsPanel"));
    }
  }
}

TEST_F(GarageTest, SelectOnALockedVehicleOnlyHidesTheHint) {
  Open();
  Click("/Canvas/NextButton");
  const std::size_t clicks = Clicks();
  // Called directly, because the select buttons are hidden while the vehicle is locked.
  garage().SelectCar();
  EXPECT_FALSE(Shown(*world, "/Canvas/PlayHint"));
  EXPECT_FALSE(Shown(*world, "/Canvas/LoadingScreen"));
  EXPECT_EQ(Clicks(), clicks);
  // Longer than the 1.2 seconds after which selecting an owned vehicle has loaded the next scene,
  // so a load started by mistake would show.
  world->RunFor(2);
  EXPECT_EQ(world->scenes().activeScene(), "Inappurchase");
}

TEST_F(GarageTest, SelectingAnOwnedVehicleStoresItAndLoadsTheLevelSelection) {
  world->prefs().SetInt("Car2", 3);
  Open();
  Click("/Canvas/NextButton");
  Click("/Canvas/NextButton");
  // Browsing has already stored 2. Putting 0 back proves that the select button writes the number
  // itself.
  world->prefs().SetInt("CarID", 0);
  ASSERT_TRUE(Click("/Canvas/SelectButtons/SelectButton"));
  EXPECT_EQ(world->prefs().GetInt("CarID"), 2);
  EXPECT_TRUE(Shown(*world, "/Canvas/LoadingScreen"));
  world->RunFor(1.2);
  EXPECT_EQ(world->scenes().activeScene(), "LevelSelection");
}

TEST_F(GarageTest, BrowseButtonsStopAtBothEnds) {
  Open();
  Click("/Canvas/NextButton");
  EXPECT_TRUE(Enabled("/Canvas/PrevButton"));
  EXPECT_TRUE(Enabled("/Canvas/NextButton"));
  Click("/Canvas/NextButton");
  EXPECT_EQ(InAppPurchase::ID, 2);
  EXPECT_FALSE(Enabled("/Canvas/NextButton"));
  // Click returns false on a disabled button and the vehicle stays the same.
  EXPECT_FALSE(Click("/Canvas/NextButton"));
  garage().NextCar();  // a press that got through anyway stays on the last vehicle
  EXPECT_EQ(InAppPurchase::ID, 2);
  Click("/Canvas/PrevButton");
  EXPECT_TRUE(Enabled("/Canvas/NextButton"));
  Click("/Canvas/PrevButton");
  EXPECT_EQ(InAppPurchase::ID, 0);
  EXPECT_FALSE(Enabled("/Canvas/PrevButton"));
  EXPECT_EQ(Displayed(), "GarageTractor0");
}

TEST_F(GarageTest, ReenteringInTheSameRunShowsTheLastVehicle) {
  Open();
  Click("/Canvas/NextButton");
  Click("/Canvas/NextButton");
  world->prefs().SetInt("CarID", 0);  // the stored number is not what the garage opens on
  // ID is still 2 from the browsing above, and it decides what is shown, not the 0 just stored.
  Open();
  world->RunFrame();
  EXPECT_EQ(Displayed(), "GarageTractor2");
  EXPECT_TRUE(Enabled("/Canvas/PrevButton"));
  // The next button starts as the scene set it; one press keeps the vehicle and disables it.
  EXPECT_TRUE(Enabled("/Canvas/NextButton"));
  ASSERT_TRUE(Click("/Canvas/NextButton"));
  world->RunFrame();
  EXPECT_EQ(InAppPurchase::ID, 2);
  EXPECT_FALSE(Enabled("/Canvas/NextButton"));
  EXPECT_EQ(Displayed(), "GarageTractor2");
}

TEST_F(GarageTest, AnIdBeyondThisGaragesVehiclesIsLoggedAndKeptInRange) {
  struct Case {
    int id, kept;
  };
  // An ID above the range falls to the last vehicle and one below it rises to the first: 7 becomes
  // 2 and -3 becomes 0. The message carries the rejected number, so the first case's message
  // cannot satisfy the second.
  for (const Case& c : {Case{7, 2}, Case{-3, 0}}) {
    SCOPED_TRACE(c.id);
    InAppPurchase::ID = c.id;
    Open();
    EXPECT_EQ(InAppPurchase::ID, c.kept);
    EXPECT_EQ(Displayed(), "GarageTractor" + std::to_string(c.kept));
    EXPECT_TRUE(log->ContainsError("ID " + std::to_string(c.id) + " is outside the 3 vehicles"));
  }
}

TEST_F(GarageTest, ShortVehicleListsAreLoggedAndTheMissingVehicleCannotBeBought) {
  nlohmann::json scene = nlohmann::json::parse(
      std::ifstream(std::string(FURROW_CONTENT_DIR) + "/scenes/Inappurchase.json"));
  for (auto& component : scene["objects"][0]["components"])
    if (component["type"] == "InAppPurchase") {
      // Removing index 2 leaves two entries in each list while the garage still has three
      // vehicles, so vehicle 2 has no price, no camera position and no display point.
      component["Values"].erase(2);
      component["CamraPosition"].erase(2);
      component["point"].erase(2);
    }
  content.Write("scenes/Inappurchase.json", scene.dump());
  // More than enough coins, so the refusal further down can only come from the missing price.
  world->prefs().SetInt("TotalCoins", 100000);
  Open();
  for (const char* list : {"point", "CamraPosition", "Values"})
    EXPECT_TRUE(log->ContainsError(std::string(list) + " has 2 entries for 3 vehicles")) << list;
  Click("/Canvas/NextButton");
  Click("/Canvas/NextButton");
  EXPECT_EQ(InAppPurchase::ID, 2);
  EXPECT_EQ(Displayed(), "");
  EXPECT_TRUE(log->ContainsError("no vehicle or display point for vehicle 2"));
  auto& camera = Get<furrow::Transform>(*world, "/MainCamera");
  const Vector3 before = camera.position();
  world->RunFrames(3);
  // Compared with exactly zero, since a vehicle without a station must not move the camera at all.
  EXPECT_EQ((camera.position() - before).Length(), 0.0f) << "no station: the camera stays";
  Click("/Canvas/BuyButton");
  EXPECT_FALSE(world->prefs().HasKey("Car2"));
  EXPECT_EQ(world->prefs().GetInt("TotalCoins"), 100000);
  EXPECT_TRUE(log->ContainsError("Values has no price for vehicle 2"));
}

TEST_F(GarageTest, TheCameraClosesAShareOfTheWayToTheStationEachFrame) {
  Open();
  auto& camera = Get<furrow::Transform>(*world, "/MainCamera");
  const Vector3 station = Get<furrow::Transform>(*world, "/Showroom/CameraStation1").position();
  Click("/Canvas/NextButton");
  // The part of the remaining way covered in one frame of 0.02 seconds, capped at 1 so that a high
  // speed cannot overshoot. With a Speed of 5 the share is 0.1, and a gap of 10 shrinks to 9 and
  // then to 8.1.
  const float share = std::min(garage().Speed * 0.02f, 1.0f);
  // Measured after the click, so a step taken by the click itself is not counted as part of the
  // first frame.
  float gap = (station - camera.position()).Length();
  // With a tiny gap the tolerance below would accept a camera that does not move.
  ASSERT_GT(gap, 1.0f);
  for (int frame = 0; frame < 5; ++frame) {
    world->RunFrame();
    const float now = (station - camera.position()).Length();
    EXPECT_NEAR(now, gap * (1 - share), 1e-3f);
    gap = now;
  }
  // The gap shrinks by a factor and so only approaches zero, which is why position and rotation
  // are compared within a tolerance.
  world->RunFor(5);
  EXPECT_LT((station - camera.position()).Length(), 0.01f);
  EXPECT_LT(
      furrow::Quaternion::Angle(
          camera.rotation(), Get<furrow::Transform>(*world, "/Showroom/CameraStation1").rotation()),
      0.1f);
  // Browsing back steps at once, before the next frame.
  const Vector3 back = Get<furrow::Transform>(*world, "/Showroom/CameraStation0").position();
  gap = (back - camera.position()).Length();
  Click("/Canvas/PrevButton");
  EXPECT_NEAR((back - camera.position()).Length(), gap * (1 - share), 1e-3f);
}

TEST_F(GarageTest, TheSkyTurnsHalfADegreePerSecondOfGameTime) {
  Open();
  world->RunFor(4);
  furrow::Material* sky = world->renderSettings().skybox();
  ASSERT_NE(sky, nullptr);
  // Uses the world's own clock because the frame run by Open() counts too. After about 4 seconds
  // the angle is near 2 degrees.
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 0.5 * world->time().time, 1e-3);
}

TEST_F(GarageTest, TheSunOrbitsTheShowroomTenDegreesPerSecond) {
  Open();
  auto& sun = Get<furrow::Transform>(*world, "/Sun");
  const Vector3 centre = Get<furrow::Transform>(*world, "/Showroom").position();
  const Vector3 before = sun.position() - centre;
  // Fifty frames of 0.02 seconds make one second, so the expected turn is 10 degrees.
  world->RunFrames(50);
  const Vector3 after = sun.position() - centre;
  // The angle between the two offsets on the ground plane, from their cross and dot products. The
  // check takes its absolute value, so either direction of orbit passes.
  const float turned =
      std::atan2(before.x * after.z - before.z * after.x, before.x * after.x + before.z * after.z);
  EXPECT_NEAR(std::fabs(turned) * 180 / 3.14159265f, 10.0f, 0.05f);
  EXPECT_NEAR(after.Length(), before.Length(), 1e-3f);
}

}  // namespace
