/*
 * Checks which button a pointer position reaches when canvases, siblings and children overlap. The
 * fixture loads a two-canvas scene into a fresh world for each test, and the tests probe it with
 * canvas coordinates, comparing the button found with one looked up by path. Some then switch
 * objects off or make a button interactable and probe the same point again, so the order of those
 * steps matters.
 */
#include "app/frontend/ui_hit_test.h"

#include <gtest/gtest.h>

#include "desktop_support.h"
#include "engine/ui/button.h"

namespace furrow::desktop_test {
namespace {

// Two canvases: the later one in the file is drawn first, because its sorting order is lower.
// On the top canvas a panel covers the right half; on the lower one a row of buttons.
class UiHitTestTest : public ::testing::Test {
 protected:
  // Rects are in canvas units, not relative to the parent: Okay lies at x 1200 although its panel
  // starts at 960. Fader covers the whole top canvas and comes last in it, but its alpha is 0; the
  // tests rely on it letting clicks through to everything below.
  void SetUp() override {
    LoadInto(world, R"([
      {"name": "Top", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas", "sortingOrder": 2}],
       "children": [
        {"name": "Panel", "rect": [960, 0, 960, 1080], "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}],
         "children": [
          {"name": "Okay", "rect": [1200, 500, 300, 100], "components": [{"type": "Image"}, {"type": "Button"}],
           "children": [
            {"name": "Label", "rect": [1200, 500, 300, 100], "components": [{"type": "Text", "text": "OKAY"}]}]}]},
        {"name": "Fader", "rect": [0, 0, 1920, 1080], "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}]},
      {"name": "Bottom", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas", "sortingOrder": 1}],
       "children": [
        {"name": "Left", "rect": [100, 100, 400, 200], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Over", "rect": [300, 100, 400, 200], "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [
          {"name": "Icon", "rect": [320, 120, 50, 50], "components": [{"type": "Image"}]}]},
        {"name": "Locked", "rect": [100, 600, 400, 200], "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
        {"name": "Under", "rect": [1000, 100, 300, 100], "components": [{"type": "Image"}, {"type": "Button"}]}]}])");
  }
  Button* At(float x, float y) { return UiHitTest::ButtonAt(world, x, y); }
  // The path must name an object in the scene, since the result of Find is used unchecked.
  Button* ButtonOf(const char* path) { return world.Find(path)->GetComponent<Button>(); }

  World world;
};

// The points are chosen by overlap. Left spans x 100 to 500 and Over 300 to 700, so 150 touches
// Left alone while 400 lies in both. At (800, 900) there is nothing but the transparent Fader, so
// no button is found.
TEST_F(UiHitTestTest, TheTopmostButtonUnderThePointerIsPressed) {
  EXPECT_EQ(At(150, 150), ButtonOf("/Bottom/Left"));
  EXPECT_EQ(At(400, 150), ButtonOf("/Bottom/Over"))
      << "the later sibling is drawn over the earlier";
  EXPECT_EQ(At(330, 130), ButtonOf("/Bottom/Over"))
      << "an image inside a button presses the button";
  EXPECT_EQ(At(1300, 550), ButtonOf("/Top/Panel/Okay")) << "a label passes the click to its button";
  EXPECT_EQ(At(800, 900), nullptr);
}

TEST_F(UiHitTestTest, APanelAboveKeepsClicksFromTheButtonsUnderIt) {
  EXPECT_EQ(At(1100, 150), nullptr) << "Under sits below the top canvas's panel";
  // Under spans x 1000 to 1300, inside the panel's half. Probing the same point with the panel off
  // shows that the panel, not the position, held the click back.
  world.Find("/Top/Panel")->SetActive(false);
  EXPECT_EQ(At(1100, 150), ButtonOf("/Bottom/Under"));
}

TEST_F(UiHitTestTest, AButtonThatCannotBeClickedIsNotPressedAndBlocks) {
  EXPECT_EQ(At(200, 700), nullptr);
  // ButtonAt gives null both for empty space and for a locked button. TargetAt tells them apart:
  // the locked object is still what the pointer hits.
  EXPECT_EQ(UiHitTest::TargetAt(world, 200, 700), world.Find("/Bottom/Locked"));
  ButtonOf("/Bottom/Locked")->interactable = true;
  EXPECT_EQ(At(200, 700), ButtonOf("/Bottom/Locked"));
  world.Find("/Bottom/Left")->SetActive(false);
  EXPECT_EQ(At(150, 150), nullptr) << "an inactive button is not there";
}

}  // namespace
}  // namespace furrow::desktop_test
