/*
 * Exercises the UI controls through scenes written as JSON text and through direct calls,
 * comparing what the control reports with what was written to it. The button tests use a rig whose
 * scene bindings call a probe, which notes the calls in order, while code listeners are added on
 * top. The other tests load a small scene, or create one object, and check clamping, scrolling,
 * rich text, group alpha and the loader's error messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services_fixture.h"

namespace furrow::services_test {
namespace {

// A panel with a button bound in the scene to a probe: a binding that fails sits between two
// that work.
struct ClickRig {
  // Each rig loads its own world, so a test can build as many as it needs. The pointers are
  // borrowed from that world and are valid only as long as the rig lives.
  ClickRig() {
    LoadInto(world, R"([
      {"name": "Target", "components": [{"type": "ServicesProbe"}]},
      {"name": "Canvas", "children": [
        {"name": "Panel", "children": [
          {"name": "Okay", "rect": [860, 900, 200, 80], "components": [
            {"type": "Button", "onClick": [
              {"target": "/Target", "component": "ServicesProbe", "method": "Hit", "int": 1},
              {"target": "/Target", "component": "ServicesProbe", "method": "Fail"},
              {"target": "/Target", "component": "ServicesProbe", "method": "Hit", "int": 2}]}]}]}]}])");
    button = world.Find("/Canvas/Panel/Okay")->GetComponent<Button>();
    probe = world.Find("/Target")->GetComponent<Probe>();
  }
  World world;
  Button* button = nullptr;
  Probe* probe = nullptr;
};

// The members are initialised in the order they are declared, so rig has to stay ahead of the two
// pointers copied from it. The button lives in the rig's world, not in the world inherited from
// ServicesTest.
class ButtonTest : public ServicesTest {
 protected:
  ClickRig rig;
  Button* button = rig.button;
  Probe* probe = rig.probe;
};

TEST_F(ButtonTest, BindingsRunBeforeListenersAndAFailureDoesNotStopTheRest) {
  button->onClick.AddListener([&] { probe->calls.push_back("listener"); });
  button->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
  button->onClick.AddListener([&] { probe->calls.push_back("last"); });
  // Click still returns true although one binding and one listener throw: a failure is logged and
  // the next call goes ahead, so "Hit 2" and "last" are both noted.
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit 1", "Hit 2", "listener", "last"}));
  EXPECT_TRUE(log->ContainsError("ServicesProbe.Fail on /Target: probe failed"));
  EXPECT_TRUE(log->ContainsError("listener failed"));
}

TEST_F(ButtonTest, AListenerAddedTwiceIsCalledTwice) {
  int clicks = 0;
  auto count = [&] { ++clicks; };
  button->onClick.AddListener(count);
  button->onClick.AddListener(count);
  button->Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AClickCountsOnlyWhileTheButtonCanBePressed) {
  // Each change breaks one condition for a click on an otherwise working button.
  struct Case {
    const char* name;
    std::function<void(ClickRig&)> change;
  };
  const std::vector<Case> cases = {
      {"not interactable", [](ClickRig& t) { t.button->interactable = false; }},
      {"parent inactive", [](ClickRig& t) { t.world.Find("/Canvas/Panel")->SetActive(false); }},
      {"own object inactive", [](ClickRig& t) { t.button->gameObject().SetActive(false); }},
      {"component disabled", [](ClickRig& t) { t.button->SetEnabled(false); }},
      {"locked by a group above",
       [](ClickRig& t) {
         // The group sits on Canvas, two levels above the button, so this also shows that the lock
         // reaches through Panel, which has no group of its own.
         t.world.Find("/Canvas")->AddComponent<CanvasGroup>().interactable = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rig for each case keeps one case's change from blocking the click in the next.
    ClickRig t;
    bool heard = false;
    t.button->onClick.AddListener([&] { heard = true; });
    c.change(t);
    EXPECT_FALSE(t.button->IsClickable());
    EXPECT_FALSE(t.button->Click());
    EXPECT_FALSE(heard);
    EXPECT_TRUE(t.probe->calls.empty());
  }
}

TEST_F(ServicesTest, ImageFillAndSliderValueStayInRangeWhateverTheSceneOrCodeWrites) {
  // The loader's values go through the same limits as code: 1.7 becomes 1 and -3 becomes 0. Limits
  // given backwards are swapped, so 10 and 2 make the range 2 to 10, and 11 is cut to 10.
  Load(R"([{"name": "Bar", "components": [{"type": "Image", "fillAmount": 1.7}]},
           {"name": "Splash", "components": [
             {"type": "Slider", "minValue": 0, "maxValue": 1, "value": -3}]},
           {"name": "Backwards", "components": [
             {"type": "Slider", "minValue": 10, "maxValue": 2, "value": 11}]}])");
  Image& bar = Get<Image>("/Bar");
  Slider& splash = Get<Slider>("/Splash");
  Slider& backwards = Get<Slider>("/Backwards");
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  EXPECT_EQ(splash.value(), 0.0f);
  EXPECT_EQ(backwards.minValue(), 2.0f);
  EXPECT_EQ(backwards.value(), 10.0f);

  // Comparisons with NaN are false, so a clamp built from them can let it through; here it has to
  // end as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float written, fill, slider;
  };
  for (Case c : {Case{0.25f, 0.25f, 0.25f}, Case{-0.5f, 0, 0}, Case{2, 1, 1}, Case{nan, 0, 0}}) {
    SCOPED_TRACE(c.written);
    bar.SetFillAmount(c.written);
    splash.SetValue(c.written);
    EXPECT_EQ(bar.fillAmount(), c.fill);
    EXPECT_EQ(splash.value(), c.slider);
  }
}

TEST_F(ServicesTest, ASliderFilledBySmallStepsReachesItsTopExactly) {
  // The splash bar tests for equality with 1 after adding a share each frame.
  Slider& slider = world.CreateObject("Fill").AddComponent<Slider>();
  // A step is about 0.00842, so the 119th would pass 1 and is cut to exactly 1, which makes the
  // equality test work. The limit of 200 frames ends the loop if that ever fails.
  for (int frame = 0; frame < 200 && slider.value() != 1.0f; ++frame)
    slider.SetValue(slider.value() + 1.0f / 60.0f / 2.0f * 1.01f);
  EXPECT_EQ(slider.value(), 1.0f);
  // Narrowing the range pulls the current value along, from 1 to 0.5, which is again the top and
  // so 1 when normalized.
  slider.SetRange(0, 0.5f);
  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(slider.normalizedValue(), 1.0f);
}

TEST_F(ServicesTest, ADisabledScrollListDoesNotMove) {
  Load(R"([{"name": "Scroll", "components": [{"type": "ScrollRect", "content": "/Scroll/Content"}],
            "children": [{"name": "Content", "rect": [0, 100, 800, 2000],
              "children": [{"name": "Level1", "rect": [10, 120, 200, 80]}]}]}])");
  ScrollRect& scroll = Get<ScrollRect>("/Scroll");
  UiRect& level = *world.Find("/Scroll/Content/Level1")->rect;
  // Scrolling the content carries its children with it: Level1 goes from 120 to 120 - 40 = 80. The
  // call reports true because the vertical part moved something.
  EXPECT_TRUE(scroll.ScrollBy(50, -40));
  EXPECT_EQ(level.x, 10);  // horizontal scrolling is off by default
  EXPECT_EQ(level.y, 80);
  scroll.SetEnabled(false);
  EXPECT_FALSE(scroll.ScrollBy(0, -40));
  EXPECT_EQ(level.y, 80);
}

TEST_F(ServicesTest, TextKeepsRichTextTagsAndShowsOnlyTheLetters) {
  // The closing "<3" opens no tag, so it has to survive as plain letters.
  Load(R"([{"name": "Label", "components": [{"type": "Text",
    "text": "You Got <color=yellow>M4 Flame</color> and <b>3500</b> Coins <3"}]}])");
  Text& label = Get<Text>("/Label");
  EXPECT_EQ(label.text, "You Got <color=yellow>M4 Flame</color> and <b>3500</b> Coins <3");
  EXPECT_EQ(label.VisibleText(), "You Got M4 Flame and 3500 Coins <3");
}

TEST_F(ServicesTest, GroupAlphaMultipliesDownTheTree) {
  // The inner alpha of 2 counts as 1, giving 0.5 * 1 = 0.5. With the outer group disabled its
  // factor drops out and 1 is left.
  Load(R"([{"name": "Fader", "components": [{"type": "CanvasGroup", "alpha": 0.5}],
            "children": [{"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 2}],
              "children": [{"name": "Picture", "components": [{"type": "Image"}]}]}]}])");
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*world.Find("/Fader/Inner/Picture")), 0.5f);
  Get<CanvasGroup>("/Fader").SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(*world.Find("/Fader/Inner/Picture")), 1.0f);
}

TEST_F(ServicesTest, SceneFieldsOfUiControlsAreCheckedByTheLoader) {
  // Two mistakes in one scene: both have to appear in the same message, so loading may not stop at
  // the first. LoadError gives an empty string if the scene loads, which fails both searches.
  std::string error = LoadError(R"([{"name": "B", "components": [
    {"type": "Button", "interactible": true,
     "onClick": [{"target": "/B", "component": "Button", "method": "Press"}]}]}])");
  EXPECT_NE(error.find("Button has no field \"interactible\""), std::string::npos) << error;
  EXPECT_NE(error.find("Button has no method \"Press\""), std::string::npos) << error;
}

}  // namespace
}  // namespace furrow::services_test
