#include <gtest/gtest.h>

#include "app/desktop/canvas_fit.h"
#include "app/desktop/input_router.h"
#include "desktop_support.h"
#include "engine/button.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/simulated_ad_network.h"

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
  void Key(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.scancode = key;
      e.key.keysym.mod = mod;
      router.Handle(e, fit);
    }
    router.Refresh();
  }
  void Pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    router.Handle(e, fit);
    router.Refresh();
  }
  void Mouse(Uint32 type, int x, int y) { router.Handle(MouseEvent(type, x, y), fit); }
  std::string Focused() const {
    const Button* b = router.focused();
    return b ? b->gameObject().Path() : "";
  }

  World world;
  std::shared_ptr<SimulatedAdNetwork> ads = std::make_shared<SimulatedAdNetwork>();
  InputRouter router{world, *ads};
  CanvasFit fit{1920, 1080};
  std::vector<std::string> clicks;
};

TEST_F(FocusTest, KeysAndThePadMoveTheFocusAndPressTheFocusedButton) {
  EXPECT_EQ(Focused(), "/Canvas/Play") << "the screen opens on its default button";
  struct Step {
    SDL_Scancode key;
    Uint16 mod;
    const char* focused;
  };
  for (const Step& s : {Step{SDL_SCANCODE_RIGHT, KMOD_NONE, "/Canvas/Settings"},
                        Step{SDL_SCANCODE_RIGHT, KMOD_NONE, "/Canvas/Settings"},  // nothing further
                        Step{SDL_SCANCODE_A, KMOD_NONE, "/Canvas/Play"},
                        Step{SDL_SCANCODE_UP, KMOD_NONE, "/Canvas/Back"},
                        Step{SDL_SCANCODE_TAB, KMOD_NONE, "/Canvas/Play"},  // reading order
                        Step{SDL_SCANCODE_TAB, KMOD_LSHIFT, "/Canvas/Back"},
                        Step{SDL_SCANCODE_TAB, KMOD_LSHIFT, "/Canvas/Settings"}}) {
    Key(s.key, s.mod);
    EXPECT_EQ(Focused(), s.focused) << SDL_GetScancodeName(s.key);
  }
  EXPECT_TRUE(clicks.empty());
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_LEFT);
  Key(SDL_SCANCODE_SPACE);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Pad(SDL_CONTROLLER_BUTTON_A);
  Key(SDL_SCANCODE_ESCAPE);  // the screen's cancel button
  Pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(clicks, (std::vector<std::string>{"/Canvas/Settings", "/Canvas/Play",
                                              "/Canvas/Settings", "/Canvas/Back", "/Canvas/Back"}));
}

TEST_F(FocusTest, AnOpeningPanelTakesTheFocusAndWhatItCoversCannotHaveIt) {
  world.Find("/Canvas/Dialog")->SetActive(true);
  router.Refresh();
  EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok");
  for (SDL_Scancode key : {SDL_SCANCODE_TAB, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}) {
    Key(key);
    EXPECT_EQ(Focused(), "/Canvas/Dialog/Ok") << SDL_GetScancodeName(key);
  }
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(clicks.empty()) << "the covered BACK is not the dialog's cancel";
  Key(SDL_SCANCODE_RETURN);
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
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(ads->Showing());
  Key(SDL_SCANCODE_ESCAPE);
  ads->Pump(1.2);
  EXPECT_FALSE(ads->Showing());
  EXPECT_TRUE(clicks.empty());
}

// The wheel follows the pointer round its middle (250, 750), a half turn at most each way,
// and recentres when let go.
TEST_F(FocusTest, DraggingTheSteeringWheelTurnsItAndLettingGoRecentresIt) {
  Mouse(SDL_MOUSEBUTTONDOWN, 250, 620);  // at the top
  Mouse(SDL_MOUSEMOTION, 380, 750);      // a quarter turn clockwise
  EXPECT_NEAR(router.wheelDegrees(), 90, 0.5f);
  Mouse(SDL_MOUSEMOTION, 250, 880);
  Mouse(SDL_MOUSEMOTION, 120, 750);
  Mouse(SDL_MOUSEMOTION, 250, 620);  // a whole turn asked for: held at the stop
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees, 0.5f);
  Mouse(SDL_MOUSEMOTION, 120, 750);  // back a quarter
  EXPECT_NEAR(router.wheelDegrees(), MobileControls::kFullWheelDegrees - 90, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 120, 750);
  EXPECT_EQ(router.wheelDegrees(), 0);
  Mouse(SDL_MOUSEBUTTONDOWN, 250, 620);
  Mouse(SDL_MOUSEMOTION, 120, 750);
  EXPECT_NEAR(router.wheelDegrees(), -90, 0.5f) << "and turns the other way";
  EXPECT_TRUE(clicks.empty());
}

// A driving button works while held, through its icon too, and stops when let go.
TEST_F(FocusTest, AnOnScreenDrivingButtonWorksWhileHeld) {
  EXPECT_FALSE(router.Device().brake);
  Mouse(SDL_MOUSEBUTTONDOWN, 1575, 875);
  EXPECT_TRUE(router.Device().brake);
  Mouse(SDL_MOUSEMOTION, 1560, 860);
  EXPECT_TRUE(router.Device().brake);
  Mouse(SDL_MOUSEBUTTONUP, 1560, 860);
  EXPECT_FALSE(router.Device().brake);
}

}  // namespace
}  // namespace furrow::desktop_test
