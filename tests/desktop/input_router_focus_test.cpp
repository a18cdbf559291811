#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/frontend/input_router.h"
#include "app/frontend/ui_hit_test.h"
#include "desktop_support.h"
#include "engine/storage/player_settings_home.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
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
  void Key(std::string_view key, bool shift = false) {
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

  // The order matters: world and ads are built before the router that takes them, and destroyed
  // after it.
  World world;
  std::shared_ptr<SimulatedAdNetwork> ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router{world, *ads};
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, KeysAndThePadMoveTheFocusAndPressTheFocusedButton) {
  EXPECT_EQ(Focused(), "/Canvas/Play") << "the screen opens on its default button";
  struct Step {
    std::string_view key;
    bool shift;
    const char* focused;
  };
  int n = 0;
  for (const Step& s : {Step{"Right", false, "/Canvas/Settings"},
                        Step{"Right", false, "/Canvas/Settings"},  // nothing further
                        Step{"A", false, "/Canvas/Play"}, Step{"Up", false, "/Canvas/Back"},
                        Step{"Tab", false, "/Canvas/Play"},  // reading order
                        Step{"Tab", true, "/Canvas/Back"}, Step{"Tab", true, "/Canvas/Settings"}}) {
    Key(s.key, s.shift);
    EXPECT_EQ(Focused(), s.focused) << "step " << n++;
  }
  EXPECT_TRUE(clicks.empty());
  Key("Enter");
  Key("Left");
  Key("Space");
  Pad(PadButton::DpadRight);
  Pad(PadButton::A);
  Key("Escape");  // the screen's cancel button
  Pad(PadButton::B);
  EXPECT_EQ(clicks, (std::vector<std::string>{"/Canvas/Settings", "/Canvas/Play",
                                              "/Canvas/Settings", "/Canvas/Back", "/Canvas/Back"}));
}

// Rebound keys work the menus by their new actions: Tab pauses (the cancel button), Space no
// longer presses, C (now the brake) does.
TEST_F(FocusTest, MenusFollowThePlayersBindings) {
  PlayerSettings bindings;
  std::string why;
  ASSERT_TRUE(bindings.Bind(PlayerAction::Pause, {"Tab"}, why)) << why;
  ASSERT_TRUE(bindings.Bind(PlayerAction::View, {"Escape"}, why)) << why;
  ASSERT_TRUE(bindings.Bind(PlayerAction::Brake, {"C"}, why)) << why;
  ASSERT_TRUE(bindings.Bind(PlayerAction::Right, {"Space"}, why)) << why;
  world.playerSettings().Change(bindings);
  Key("Space");
  EXPECT_EQ(Focused(), "/Canvas/Settings");
  EXPECT_TRUE(clicks.empty());
  Key("C");
  Key("Tab");
  EXPECT_EQ(clicks, (std::vector<std::string>{"/Canvas/Settings", "/Canvas/Back"}));
}

// While the settings screen waits for a key to bind, the next key or pad button goes to it and
// does nothing else; the one after works the screen again.
TEST_F(FocusTest, AKeyAwaitedByTheSettingsGoesThereAndNowhereElse) {
  PlayerSettingsHome& home = world.playerSettings();
  for (const bool pad : {false, true}) {
    home.StartCapture();
    if (pad)
      Pad(PadButton::A);
    else
      Key("Right");
    EXPECT_EQ(Focused(), "/Canvas/Play");
    EXPECT_TRUE(clicks.empty());
    std::optional<PlayerSettingsHome::Pressed> taken = home.TakeCaptured();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->device,
              pad ? PlayerSettingsHome::Device::PadButton : PlayerSettingsHome::Device::Key);
    EXPECT_EQ(taken->name, pad ? "A" : "Right");
  }
  Key("Right");
  EXPECT_EQ(Focused(), "/Canvas/Settings");
}

// Pad buttons drive by the player's bindings; on a menu the d-pad, A and B still work it.
TEST_F(FocusTest, PadButtonsDriveByThePlayersBindings) {
  PlayerSettings bindings;
  std::string why;
  ASSERT_TRUE(bindings.BindPad(PlayerAction::Forward, {"RightShoulder"}, why)) << why;
  ASSERT_TRUE(bindings.BindPad(PlayerAction::Brake, {"LeftShoulder"}, why)) << why;
  world.playerSettings().Change(bindings);
  router.PadButtonChanged(PadButton::RightShoulder, true);
  router.PadButtonChanged(PadButton::LeftShoulder, true);
  EXPECT_TRUE(router.Device().accelerate);
  EXPECT_TRUE(router.Device().brake);
  router.PadButtonChanged(PadButton::RightShoulder, false);
  EXPECT_FALSE(router.Device().accelerate);
  Pad(PadButton::A);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Play"});
}

TEST_F(FocusTest, AnOpeningPanelTakesTheFocusAndWhatItCoversCannotHaveIt) {
  world.Find("/Canvas/Dialog")->SetActive(true);
  router.Refresh();
  EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok");
  for (std::string_view key : {"Tab", "Left", "Up"}) {
    Key(key);
    EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok") << key;
  }
  Key("Escape");
  EXPECT_TRUE(clicks.empty()) << "the covered BACK is not the dialog's cancel";
  Key("Enter");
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
  Key("Enter");
  Key("Space");
  EXPECT_TRUE(ads->Showing());
  Key("Escape");
  ads->Pump(1.2);
  EXPECT_FALSE(ads->Showing());
  EXPECT_TRUE(clicks.empty());
}

// An ad that goes by itself as the player presses Escape to close it: the key closes that one
// thing, not also the screen under it; a moment later Escape works the screen again.
TEST_F(FocusTest, EscapeJustAfterAnAdWentDoesNotAlsoPressTheScreensCancel) {
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  ad->Load({});
  ads->Pump(1);
  ad->Show();
  ads->Pump(1.1);
  router.Refresh();
  ASSERT_TRUE(ads->Showing());
  ads->Pump(3.2);  // past its screen time: it closes itself
  router.Refresh();
  ASSERT_FALSE(ads->Showing());
  Key("Escape");
  EXPECT_TRUE(clicks.empty());
  for (int i = 0; i < 60; ++i) world.RunFrame();
  Key("Escape");
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Back"});
}

// The wheel follows the pointer round its middle (250, 750), a half turn at most each way,
// and recentres when let go.
TEST_F(FocusTest, DraggingTheSteeringWheelTurnsItAndLettingGoRecentresIt) {
  Press(250, 620);  // at the top
  Move(380, 750);   // a quarter turn clockwise
  EXPECT_NEAR(router.wheelDegrees(), 90, 0.5f);
  // Every move is a quarter turn, which leaves no doubt about its direction: the pointer has gone
  // 180 degrees here, then 270, then 360.
  Move(250, 880);
  Move(120, 750);
  Move(250, 620);  // a whole turn asked for: held at the stop
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees, 0.5f);
  // The turn asked for beyond the stop is dropped, not stored: counted from 360, going back a
  // quarter would give 270 and the wheel would still be at its stop.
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
  // The middle of Brake and also inside its child Icon, [1530, 830, 90, 90]. The control is on the
  // parent, so a press on the child has to count for it.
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

// In the wheel mode the on-screen wheel shows the steering the keys and the pad give; in the
// other modes it stays. (On this menu the arrows work the focus, so the pad's stick steers.)
TEST_F(FocusTest, TheOnScreenWheelTurnsWithTheKeysAndThePadInTheWheelMode) {
  MobileControls::SetMode(ControlMode::SteeringWheel);
  router.PadAxisMoved(PadAxis::LeftX, 1);
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees, 0.5f);
  router.PadAxisMoved(PadAxis::LeftX, -0.5f);
  EXPECT_NEAR(router.wheelDegrees(), -MobileControls::kFullWheelDegrees / 2, 0.5f);
  router.PadAxisMoved(PadAxis::LeftX, 0);
  EXPECT_EQ(router.wheelDegrees(), 0);
  MobileControls::SetMode(ControlMode::TouchButtons);
  router.PadAxisMoved(PadAxis::LeftX, 1);
  EXPECT_EQ(router.wheelDegrees(), 0);
  router.PadAxisMoved(PadAxis::LeftX, 0);
}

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

// The focus stays where the player put it: a shine over the default button, or a picture that
// covers it for a moment, hands it back to no one; a panel opening over it does.
TEST_F(FocusTest, TheFocusStaysWhereThePlayerPutItUntilItsButtonGoesAway) {
  Key("Right");
  ASSERT_EQ(Focused(), "/Canvas/Settings");
  GameObject* canvas = world.Find("/Canvas");
  GameObject& blink = world.CreateObject("Blink", &canvas->transform());
  blink.rect = UiRect{800, 400, 300, 150};
  blink.AddComponent<Image>();
  for (bool shown : {false, true, false}) {
    blink.SetActive(shown);
    router.Refresh();
    EXPECT_EQ(Focused(), "/Canvas/Settings") << "PLAY covered: " << shown;
  }
  world.Find("/Canvas/Dialog")->SetActive(true);
  router.Refresh();
  EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok");
}

// A screen built again (a level restarted from its complete panel) opens on its default,
// whatever the player had focused on the screen it replaced.
TEST(FocusReloadTest, AScreenBuiltAgainOpensOnItsDefaultNotOnTheOldFocus) {
  const char* panel =
      R"([{"name": "Panel", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
      {"name": "Restart", "rect": [600, 700, 200, 100], "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Next", "rect": [1000, 700, 200, 100],
       "components": [{"type": "Image"}, {"type": "Button", "defaultFocus": true}]}]}])";
  World world;
  auto ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router(world, *ads);
  for (int build = 0; build < 3; ++build) {
    LoadInto(world, panel);
    router.Refresh();
    ASSERT_NE(router.focused(), nullptr) << "build " << build;
    EXPECT_EQ(router.focused()->gameObject().name(), "Next") << "build " << build;
    router.Key("Left", true);
    router.Refresh();
    EXPECT_EQ(router.focused()->gameObject().name(), "Restart");
    // Gone and built again within one frame, as a scene load does: the new NEXT may live
    // where the old one did, and is still a new button.
    world.DestroyNow(*world.Find("/Panel"));
  }
  ads->Shutdown();
}

// Reading order depends on where buttons are, not on the order of the scene: middles a few
// units apart share a row, even when a chain of them would span more.
TEST(FocusOrderTest, TabOrderIsTheSameWhateverOrderTheSceneListsTheButtons) {
  const char* buttons[] = {
      R"({"name": "A", "rect": [100, 500, 100, 100], "components": [{"type": "Image"}, {"type": "Button"}]})",
      R"({"name": "B", "rect": [400, 515, 100, 100], "components": [{"type": "Image"}, {"type": "Button"}]})",
      R"({"name": "C", "rect": [700, 530, 100, 100], "components": [{"type": "Image"}, {"type": "Button"}]})",
      R"({"name": "D", "rect": [250, 800, 100, 100], "components": [{"type": "Image"}, {"type": "Button"}]})"};
  std::vector<std::string> first;
  for (const std::vector<int>& order :
       {std::vector<int>{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}}) {
    std::string children;
    for (int i : order) children += std::string(children.empty() ? "" : ",") + buttons[i];
    World world;
    LoadInto(
        world,
        R"([{"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [)" +
            children + "]}]");
    std::vector<std::string> names;
    for (Button* b : UiFocus::Reachable(world)) names.push_back(b->gameObject().name());
    if (first.empty()) first = names;
    EXPECT_EQ(names, first);
  }
  EXPECT_EQ(first, (std::vector<std::string>{"A", "B", "C", "D"}));
}

// A list showing three of its six tiles: Tab walks on past the view and the list follows, so
// the focused tile is always in view; what lies outside the view is neither drawn nor hit.
TEST(FocusOrderTest, FocusOnATileOutsideItsListsViewScrollsTheListToIt) {
  World world;
  std::string tiles;
  for (int i = 0; i < 6; ++i)
    tiles += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) + R"(", "rect": [)" +
             std::to_string(120 + 300 * i) +
             R"(, 400, 240, 200], "components": [{"type": "Image"}, {"type": "Button"}]})";
  LoadInto(
      world,
      R"([{"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "rect": [100, 380, 900, 240],
       "components": [{"type": "ScrollRect", "content": "/Canvas/List/Content", "horizontal": true, "vertical": false}],
       "children": [{"name": "Content", "rect": [100, 380, 1820, 240], "children": [)" +
          tiles + "]}]}]}]");
  auto ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router(world, *ads);
  EXPECT_EQ(UiHitTest::ButtonAt(world, 1260, 500), nullptr) << "T4 lies outside the view";
  const UiRect& view = *world.Find("/Canvas/List")->rect;
  for (int i = 0; i < 6; ++i) {
    router.Key("Tab", true);
    router.Refresh();
    ASSERT_NE(router.focused(), nullptr);
    EXPECT_EQ(router.focused()->gameObject().name(), "T" + std::to_string(i));
    const UiRect& r = *router.focused()->gameObject().rect;
    EXPECT_GE(r.x, view.x);
    EXPECT_LE(r.x + r.width, view.x + view.width) << "T" << i << " in view";
  }
  ads->Shutdown();
}

}  // namespace
}  // namespace furrow::desktop_test
