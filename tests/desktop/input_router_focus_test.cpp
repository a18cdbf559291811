#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/input_router.h"
#include "desktop_support.h"
#include "engine/ui/button.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/simulated_ad_network.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow::desktop_test {
namespace {

// A menu (BACK, PLAY, SETTINGS in a row, a steering wheel) and a dialog that covers it.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdNetwork::SetCurrent(ads);
    LoadInto(world, R"([
      {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
        {"name": "Back", "rect": [40, 40, 200, 100],
         "components": [{"type": "Image"}, {"type": "Button", "cancel": true}]},
        {"name": "Play", "rect": [800, 400, 300, 150],
         "components": [{"type": "Image"}, {"type": "Button", "defaultFocus": true}]},
        {"name": "Settings", "rect": [1400, 400, 200, 150], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Wheel", "rect": [100, 600, 300, 300], "components": [{"type": "Image", "sprite": "wheel"}]},
        {"name": "Brake", "rect": [1500, 800, 150, 150],
         "components": [{"type": "Image"}, {"type": "OnScreenControl", "control": "brake"}],
         "children": [{"name": "Icon", "rect": [1530, 830, 90, 90],
                       "components": [{"type": "Image", "icon": "pause"}]}]},
        {"name": "Pedal", "rect": [1700, 700, 150, 300],
         "components": [{"type": "Image"}, {"type": "OnScreenPedal"}]},
        {"name": "Dialog", "active": false, "rect": [0, 0, 1920, 1080], "components": [{"type": "Image"}],
         "children": [
          {"name": "Ok", "rect": [860, 600, 200, 100],
           "components": [{"type": "Image"}, {"type": "Button", "defaultFocus": true}]}]}]}])");
    for (const char* path :
         {"/Canvas/Back", "/Canvas/Play", "/Canvas/Settings", "/Canvas/Dialog/Ok"})
      world.Find(path)->GetComponent<Button>()->onClick.AddListener(
          [this, path] { clicks.push_back(path); });
    router.Refresh();
  }
  void TearDown() override {
    AdNetwork::SetCurrent(nullptr);
    ads->Shutdown();
  }
  void Key(NamedKey key, bool shift = false) {
    router.Key(key, true, shift);
    router.Key(key, false, shift);
    router.Refresh();
  }
  void Pad(PadButton button) {
    router.PadButtonChanged(button, true);
    router.Refresh();
  }
  void Press(float x, float y) { router.PointerPressed(x, y); }
  void Move(float x, float y) { router.PointerMoved(x, y); }
  void Release(float x, float y) { router.PointerReleased(x, y); }
  std::string Focused() const {
    const Button* b = router.focused();
    return b ? b->gameObject().Path() : "";
  }

  World world;
  std::shared_ptr<SimulatedAdNetwork> ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router{world, *ads};
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, KeysAndThePadMoveTheFocusAndPressTheFocusedButton) {
  EXPECT_EQ(Focused(), "/Canvas/Play") << "the screen opens on its default button";
  struct Step {
    NamedKey key;
    bool shift;
    const char* focused;
  };
  int n = 0;
  for (const Step& s :
       {Step{NamedKey::Right, false, "/Canvas/Settings"},
        Step{NamedKey::Right, false, "/Canvas/Settings"},  // nothing further
        Step{NamedKey::A, false, "/Canvas/Play"}, Step{NamedKey::Up, false, "/Canvas/Back"},
        Step{NamedKey::Tab, false, "/Canvas/Play"},  // reading order
        Step{NamedKey::Tab, true, "/Canvas/Back"}, Step{NamedKey::Tab, true, "/Canvas/Settings"}}) {
    Key(s.key, s.shift);
    EXPECT_EQ(Focused(), s.focused) << "step " << n++;
  }
  EXPECT_TRUE(clicks.empty());
  Key(NamedKey::Enter);
  Key(NamedKey::Left);
  Key(NamedKey::Space);
  Pad(PadButton::DpadRight);
  Pad(PadButton::A);
  Key(NamedKey::Escape);  // the screen's cancel button
  Pad(PadButton::B);
  EXPECT_EQ(clicks, (std::vector<std::string>{"/Canvas/Settings", "/Canvas/Play",
                                              "/Canvas/Settings", "/Canvas/Back", "/Canvas/Back"}));
}

TEST_F(FocusTest, AnOpeningPanelTakesTheFocusAndWhatItCoversCannotHaveIt) {
  world.Find("/Canvas/Dialog")->SetActive(true);
  router.Refresh();
  EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok");
  for (NamedKey key : {NamedKey::Tab, NamedKey::Left, NamedKey::Up}) {
    Key(key);
    EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok") << static_cast<int>(key);
  }
  Key(NamedKey::Escape);
  EXPECT_TRUE(clicks.empty()) << "the covered BACK is not the dialog's cancel";
  Key(NamedKey::Enter);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Dialog/Ok"});
  world.Find("/Canvas/Dialog")->SetActive(false);
  router.Refresh();
  EXPECT_EQ(Focused(), "/Canvas/Play") << "closed, the screen's default has the focus again";
}

TEST_F(FocusTest, EscapeClosesAFullScreenAdAndNothingUnderItIsPressed) {
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  ad->Load({});
  ads->Pump(1);
  ad->Show();
  ads->Pump(1.1);
  ASSERT_TRUE(ads->Showing());
  Key(NamedKey::Enter);
  Key(NamedKey::Space);
  EXPECT_TRUE(ads->Showing());
  Key(NamedKey::Escape);
  ads->Pump(1.2);
  EXPECT_FALSE(ads->Showing());
  EXPECT_TRUE(clicks.empty());
}

// The wheel follows the pointer round its middle (250, 750), a half turn at most each way,
// and recentres when let go.
TEST_F(FocusTest, DraggingTheSteeringWheelTurnsItAndLettingGoRecentresIt) {
  Press(250, 620);  // at the top
  Move(380, 750);   // a quarter turn clockwise
  EXPECT_NEAR(router.wheelDegrees(), 90, 0.5f);
  Move(250, 880);
  Move(120, 750);
  Move(250, 620);  // a whole turn asked for: held at the stop
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees, 0.5f);
  Move(120, 750);  // back a quarter
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees - 90, 0.5f);
  Release(120, 750);
  EXPECT_EQ(router.wheelDegrees(), 0);
  Press(250, 620);
  Move(120, 750);
  EXPECT_NEAR(router.wheelDegrees(), -90, 0.5f) << "and turns the other way";
  EXPECT_TRUE(clicks.empty());
}

// A driving button works while held, through its icon too, and stops when let go.
TEST_F(FocusTest, AnOnScreenDrivingButtonWorksWhileHeld) {
  EXPECT_FALSE(router.Device().brake);
  Press(1575, 875);
  EXPECT_TRUE(router.Device().brake);
  Move(1560, 860);
  EXPECT_TRUE(router.Device().brake);
  Release(1560, 860);
  EXPECT_FALSE(router.Device().brake);
}

// Every finger works the control it went down on, whichever went down first: the pedal held
// and then the wheel dragged turns the wheel, a third finger holds the brake, a fourth clicks a
// button; lifting one lets go of its control only.
struct FingerOrder {
  const char* name;
  bool wheelFirst;
  bool pedalByMouse;  // the desktop's mouse as one of the hands
};

class FingerOrderTest : public FocusTest, public ::testing::WithParamInterface<FingerOrder> {};

TEST_P(FingerOrderTest, EveryFingerWorksItsOwnControl) {
  OnScreenPedal* pedal = world.Find("/Canvas/Pedal")->GetComponent<OnScreenPedal>();
  auto holdPedal = [&] {
    if (GetParam().pedalByMouse)
      Press(1775, 850);
    else
      router.FingerPressed(1, 1775, 850);
  };
  if (!GetParam().wheelFirst) holdPedal();
  router.FingerPressed(2, 250, 620);
  if (GetParam().wheelFirst) holdPedal();
  router.FingerMoved(2, 380, 750);  // a quarter turn clockwise
  EXPECT_NEAR(router.wheelDegrees(), 90, 0.5f);
  EXPECT_NEAR(router.Device().wheelAngle, 90, 0.5f);
  EXPECT_TRUE(pedal->pressed);
  router.FingerPressed(3, 1575, 875);
  EXPECT_TRUE(router.Device().brake);
  router.FingerPressed(4, 900, 450);
  router.FingerReleased(4, 900, 450);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Play"});
  router.FingerReleased(3, 1575, 875);
  EXPECT_FALSE(router.Device().brake);
  EXPECT_NEAR(router.wheelDegrees(), 90, 0.5f) << "the wheel's finger is still down";
  router.FingerReleased(2, 380, 750);
  EXPECT_EQ(router.wheelDegrees(), 0);
  EXPECT_TRUE(pedal->pressed);
  if (GetParam().pedalByMouse)
    Release(1775, 850);
  else
    router.FingerReleased(1, 1775, 850);
  EXPECT_FALSE(pedal->pressed);
}

INSTANTIATE_TEST_SUITE_P(Orders, FingerOrderTest,
                         ::testing::Values(FingerOrder{"PedalFirst", false, false},
                                           FingerOrder{"WheelFirst", true, false},
                                           FingerOrder{"PedalByMouse", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger on nothing holds nothing and clicks nothing; a finger dragged off a button before
// it lifts does not click it.
TEST_F(FocusTest, AFingerClicksOnlyWhereItWentDownAndLifted) {
  router.FingerPressed(8, 1000, 100);
  router.FingerReleased(8, 1000, 100);
  router.FingerPressed(9, 900, 450);
  router.FingerMoved(9, 1300, 900);
  router.FingerReleased(9, 1300, 900);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(router.Device().brake);
}

}  // namespace
}  // namespace furrow::desktop_test
