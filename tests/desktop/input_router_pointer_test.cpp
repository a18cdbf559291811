/*
 * Feeds made-up SDL mouse and finger events through SdlInput and InputRouter into a small loaded
 * scene, then checks which buttons were clicked and how far a list moved. The canvas and the
 * window have the same size, so a window pixel and a canvas unit are the same number in these
 * tests. Button listeners append their own path to one shared list, which makes both the number
 * and the order of clicks visible. The last test puts a full-screen ad from the simulated network
 * in front of the same scene.
 */
#include <gtest/gtest.h>

#include "app/desktop/sdl_input.h"
#include "app/frontend/canvas_fit.h"
#include "app/frontend/input_router.h"
#include "desktop_support.h"
#include "engine/ui/button.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow::desktop_test {
namespace {

// A button, and a sideways list of one button, in a window the size of the canvas.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rects are in canvas coordinates, also for nested objects: Play covers x 100 to 300 and y 100
    // to 200, Item covers x 100 to 300 and y 450 to 650. The points pressed in the tests rely on
    // these numbers.
    LoadInto(world, R"([
      {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "rect": [100, 100, 200, 100], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "List", "rect": [0, 400, 1920, 300],
         "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "/Canvas/List/Content",
                                           "horizontal": true, "vertical": false}],
         "children": [
          {"name": "Content", "children": [
            {"name": "Item", "rect": [100, 450, 200, 200], "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}])");
    // The listener copies the path pointer, which stays valid after the loop because it points at
    // a string literal.
    for (const char* path : {"/Canvas/Play", "/Canvas/List/Content/Item"})
      world.Find(path)->GetComponent<Button>()->onClick.AddListener(
          [this, path] { clicks.push_back(path); });
  }
  // SDL_Event is a union, so the position goes into the member that belongs to the event type. The
  // device id stays 0, which marks a real mouse and not SDL's copy of a touch.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    sdl.Handle(e, fit, 1920, 1080);
  }
  // A finger at window pixel (x, y); SDL reports it 0 .. 1 across the window, and again as
  // the mouse, which the game leaves out.
  void Finger(Uint32 type, SDL_FingerID id, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(x) / 1920;
    e.tfinger.y = static_cast<float>(y) / 1080;
    sdl.Handle(e, fit, 1920, 1080);
    SDL_Event mouse{};
    // The copy follows its finger event at the same pixel, with the matching mouse type and the id
    // SDL gives to touches. If the game took it as a mouse, the tap on Play would be counted
    // twice.
    mouse.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                 : type == SDL_FINGERUP ? SDL_MOUSEBUTTONUP
                                        : SDL_MOUSEMOTION;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = x;
    mouse.button.y = y;
    if (type == SDL_FINGERMOTION) {
      mouse.motion.which = SDL_TOUCH_MOUSEID;
      mouse.motion.x = x;
      mouse.motion.y = y;
    }
    sdl.Handle(mouse, fit, 1920, 1080);
  }

  World world;
  std::shared_ptr<SimulatedAdNetwork> ads = std::make_shared<SimulatedAdNetwork>();
  // Members are built in the order they are declared: the router needs the world and the ad
  // network, and the SDL input needs the router. Keep this order.
  InputRouter router{world, *ads};
  SdlInput sdl{router};
  CanvasFit fit{1920, 1080};
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, AClickCountsWhenPressedAndReleasedOnTheSameButton) {
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  Mouse(SDL_MOUSEBUTTONUP, 160, 150);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Play"});
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  // x 800 is well past the button's right edge at 300, so the release lands elsewhere and the list
  // keeps its single earlier click.
  Mouse(SDL_MOUSEMOTION, 800, 150);
  Mouse(SDL_MOUSEBUTTONUP, 800, 150);
  EXPECT_EQ(clicks.size(), 1u) << "released away from the button";
}

// The window's touches are fingers of their own: one drags the list while another taps the
// button, and SDL's copy of each touch as the mouse clicks nothing more.
TEST_F(PointerTest, TheWindowsFingersWorkTheirOwnControlsAndAreNotAlsoTheMouse) {
  // Finger 5 lands on Item and finger 6 on Play. Finger 6 is lifted while finger 5 is still
  // dragging, so the two presses have to be followed separately by id.
  Finger(SDL_FINGERDOWN, 5, 150, 500);
  Finger(SDL_FINGERDOWN, 6, 150, 150);
  Finger(SDL_FINGERMOTION, 5, 250, 500);
  Finger(SDL_FINGERUP, 6, 150, 150);
  Finger(SDL_FINGERUP, 5, 250, 500);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Play"});
  // The drag from x 150 to 250 moves the item by 100, from 100 to 200.
  EXPECT_FLOAT_EQ(world.Find("/Canvas/List/Content/Item")->rect->x, 200);
}

TEST_F(PointerTest, DraggingAListScrollsItAndIsNotAClick) {
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 500);
  // The move is 100 across and 20 down. The release is still over the item, which has moved along
  // with the pointer, so it is the drag itself that must rule out the click.
  Mouse(SDL_MOUSEMOTION, 250, 520);
  Mouse(SDL_MOUSEBUTTONUP, 250, 520);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(world.Find("/Canvas/List/Content/Item")->rect->x, 200);
  EXPECT_FLOAT_EQ(world.Find("/Canvas/List/Content/Item")->rect->y, 450)
      << "the list only moves sideways";
  // The item now covers x 200 to 400, so this press hits it at its scrolled place. A move of 5
  // across and 2 down still counts as a click.
  Mouse(SDL_MOUSEBUTTONDOWN, 250, 500);
  Mouse(SDL_MOUSEMOTION, 255, 502);  // a shaky click
  Mouse(SDL_MOUSEBUTTONUP, 255, 502);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/List/Content/Item"});
}

TEST_F(PointerTest, AFullScreenAdTakesEveryClickUntilItsCloseButtonIsPressed) {
  AdUnitScript stays;
  // Without this the ad could end by itself, and the test could not tell that the close button
  // ended it.
  stays.autoClose = false;
  ads->SetDefaultScript(stays);
  // The network is made current before the ad is created, and cleared at the end so that later
  // tests do not inherit it.
  AdNetwork::SetCurrent(ads);
  auto ad = InterstitialAd::Create(ad_units::kTestInterstitial);
  ad->Load({});
  ads->Pump(0.5);
  ad->Show();
  ASSERT_TRUE(ads->Showing());

  Mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  Mouse(SDL_MOUSEBUTTONUP, 150, 150);
  EXPECT_TRUE(clicks.empty()) << "the button is under the ad";
  UiRect close = UiPainter::AdCloseRect();
  int x = static_cast<int>(close.x + close.width / 2),
      y = static_cast<int>(close.y + close.height / 2);
  Mouse(SDL_MOUSEBUTTONDOWN, x, y);
  Mouse(SDL_MOUSEBUTTONUP, x, y);
  ads->Pump(1);
  EXPECT_FALSE(ads->Showing());
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
  Mouse(SDL_MOUSEBUTTONUP, 150, 150);
  EXPECT_EQ(clicks, std::vector<std::string>{"/Canvas/Play"});
  AdNetwork::SetCurrent(nullptr);
}

}  // namespace
}  // namespace furrow::desktop_test
