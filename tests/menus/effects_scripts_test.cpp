#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "menus/t_text.h"
#include "menus/ui_mask_effect.h"
#include "menus_support.h"

namespace {

using furrow::Vector3;

// One scene "Menu" in a content folder of its own, on a 20 ms step.
class EffectsTest : public ::testing::Test {
 protected:
  void Load(const std::string& objects) {
    content.Build({"Menu"});
    content.Scene("Menu", objects);
    world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Menu"));
  }
  furrow::GameObject& Object(const std::string& path) { return menus_test::Object(*world, path); }
  template <class T>
  T& Get(const std::string& path) {
    return menus_test::Get<T>(*world, path);
  }
  std::vector<furrow::RecordingAudioBackend::Sound> Clicks() {
    return world->audio().recording()->SoundsOf("Click");
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const furrow::LogLine& line : log->Lines())
      if (line.level == furrow::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }

  furrow::ScopedLogCapture log;
  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

std::string TypedLabel(const std::string& statement, const std::string& shown) {
  return R"([{"name": "Title", "rect": [0, 0, 800, 80], "components": [
    {"type": "Text", "text": ")" +
         shown + R"("}, {"type": "AudioSource", "playOnAwake": false},
    {"type": "T_Text", "Statement": ")" +
         statement + R"(", "MyText": "/Title", "clip": "Click"}]}])";
}

TEST_F(EffectsTest, FiveLettersAreTypedBehindWhatTheLabelShowedOneClickEach) {
  Load(TypedLabel("Hello", "Hi "));
  const std::string& text = Get<furrow::Text>("/Title").text;
  EXPECT_EQ(text, "Hi ");
  world->RunFrame();  // the object starts: the first letter comes at once
  EXPECT_EQ(text, "Hi H");
  ASSERT_EQ(Clicks().size(), 1u);
  EXPECT_FLOAT_EQ(Clicks()[0].start.volume, 0.8f);
  EXPECT_TRUE(Clicks()[0].start.oneShot);

  world->RunFor(0.14);  // three more waits of 0.04 s and a bit
  EXPECT_EQ(text, "Hi Hell");
  world->RunFor(0.04);  // the fourth wait ends
  EXPECT_EQ(text, "Hi Hello");
  EXPECT_EQ(Clicks().size(), 5u);

  // Once per start: neither time nor a new enable types it again.
  world->RunFor(1);
  Object("/Title").SetActive(false);
  Object("/Title").SetActive(true);
  world->RunFor(1);
  EXPECT_EQ(text, "Hi Hello");
  EXPECT_EQ(Clicks().size(), 5u);
}

struct StatementCase {
  std::string statement;           // as written in the scene file
  std::vector<std::string> shown;  // what the label shows after each letter
};

class EffectsLetters : public EffectsTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(EffectsLetters, EachLetterIsTypedWholeWithItsClick) {
  Load(TypedLabel(GetParam().statement, ""));
  const std::string& text = Get<furrow::Text>("/Title").text;
  std::vector<std::string> shown;
  for (int frame = 0; frame < 30; ++frame) {
    world->RunFrame();
    if (text != (shown.empty() ? "" : shown.back())) shown.push_back(text);
  }
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(Clicks().size(), GetParam().shown.size());
}

INSTANTIATE_TEST_SUITE_P(
    Statements, EffectsLetters,
    ::testing::Values(StatementCase{"", {}}, StatementCase{"Go!", {"G", "Go", "Go!"}},
                      // Two-byte and three-byte letters, never half of one on the label.
                      StatementCase{"\u00e9t\u20ac", {"\u00e9", "\u00e9t", "\u00e9t\u20ac"}}),
    [](const auto& info) {
      const StatementCase& c = info.param;
      // More bytes than letters: some take several.
      return (c.statement.size() > c.shown.size() ? "Multibyte" : "Ascii") +
             std::to_string(c.shown.size());
    });

TEST_F(EffectsTest, ALabelWithoutAnAudioSourceIsStillTypedAndTheMissingClickIsReportedOnce) {
  Load(R"([{"name": "Title", "components": [{"type": "Text"},
            {"type": "T_Text", "Statement": "Hay", "MyText": "/Title", "clip": "Click"}]}])");
  world->RunFor(0.5);
  EXPECT_EQ(Get<furrow::Text>("/Title").text, "Hay");
  std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("T_Text.ButtonClick on /Title: the object has no AudioSource"),
            std::string::npos)
      << errors[0];
}

// A masked sprite at [930, 450] on the screen, at the origin of its parent.
std::string Shine(const std::string& effectFields) {
  return R"([{"name": "Mask", "rect": [760, 450, 400, 170], "children": [
      {"name": "Shine", "rect": [930, 450, 60, 170], "components": [{"type": "Image"}]}],
    "components": [{"type": "UIMaskEffect", "maskedSprite": "/Mask/Shine")" +
         effectFields + "}]}]";
}

struct Sample {
  double time;
  Vector3 position;
};

class EffectsSweep : public EffectsTest {
 protected:
  Vector3 At() { return Object("/Mask/Shine").transform().localPosition(); }
  furrow::UiRect Rect() { return *Object("/Mask/Shine").rect; }
  std::vector<Sample> Record(double seconds) {
    std::vector<Sample> samples;
    const double end = world->time().unscaledTime + seconds - 1e-9;
    while (world->time().unscaledTime < end) {
      world->RunFrame();
      samples.push_back({world->time().unscaledTime, At()});
    }
    return samples;
  }
  // Time of the first sample at or after `after` for which `test` holds.
  template <class F>
  static double First(const std::vector<Sample>& samples, double after, F test) {
    for (const Sample& s : samples)
      if (s.time >= after && test(s.position)) return s.time;
    return -1;
  }
};

TEST_F(EffectsSweep, TheDefaultSweepReachesEachEndRestsAndTurnsBack) {
  Load(Shine(R"(, "playOnEnable": true)"));
  std::vector<Sample> samples = Record(6.5);
  const double frame = 0.02 + 1e-6;
  // 200 units a second: 300 units in 1.5 s, then rests at +300 until the half's 3 s are over.
  EXPECT_NEAR(First(samples, 0, [](Vector3 p) { return p.x == 300; }), 1.5, frame);
  const double leaves = First(samples, 1.5, [](Vector3 p) { return p.x < 300; });
  EXPECT_NEAR(leaves, 3.04, frame);
  // 600 units to -300 take the next half's whole 3 s, then one frame of rest.
  const double arrives = First(samples, leaves, [](Vector3 p) { return p.x == -300; });
  EXPECT_NEAR(arrives, 6.02, frame);
  EXPECT_NEAR(First(samples, arrives, [](Vector3 p) { return p.x > -300; }), 6.08, frame);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_LE(std::abs(samples[i].position.x - samples[i - 1].position.x), 4.0001f)
        << samples[i].time;
    EXPECT_EQ(samples[i].position.y, 0);
    EXPECT_EQ(samples[i].position.z, 0);
  }
  // What the front end draws moves with it.
  EXPECT_FLOAT_EQ(Rect().x, 930 + At().x);
  EXPECT_FLOAT_EQ(Rect().y, 450);
}

TEST_F(EffectsSweep, EachHalfLastsItsLoopTimeAndAFrameOfRestEndsTheSweep) {
  Load(Shine(R"(, "playOnEnable": true, "speed": 100000, "loopTime": 0.05)"));
  std::string pattern;
  for (const Sample& s : Record(0.3)) pattern += s.position.x > 0 ? '+' : '-';
  // Three frames of 20 ms fill each half of 50 ms; the frame of rest keeps the sprite at -300.
  EXPECT_EQ(pattern, "+++----+++----+");
}

TEST_F(EffectsSweep, AxisYSweepsUpAndDownOnly) {
  Load(Shine(R"(, "playOnEnable": true, "Axis": "Y", "positionDelta": 50)"));
  std::vector<Sample> samples = Record(7);
  float low = 0, high = 0;
  for (const Sample& s : samples) {
    low = std::min(low, s.position.y);
    high = std::max(high, s.position.y);
    EXPECT_EQ(s.position.x, 0);
    EXPECT_EQ(s.position.z, 0);
  }
  EXPECT_EQ(high, 50);
  EXPECT_EQ(low, -50);
  // Up in the canvas is towards the top of the screen.
  EXPECT_FLOAT_EQ(Rect().y, 450 - At().y);
  EXPECT_FLOAT_EQ(Rect().x, 930);
}

TEST_F(EffectsSweep, AtTimeScaleZeroTheSweepGoesOnWhileTheTypingWaits) {
  std::string objects = Shine(R"(, "playOnEnable": true)");
  std::string label = TypedLabel("Paused", "");
  objects.pop_back();
  Load(objects + ", " + label.substr(1));
  furrow::Time::SetTimeScale(0);
  world->RunFor(1.5);
  EXPECT_EQ(At().x, 300);
  EXPECT_EQ(Get<furrow::Text>("/Title").text, "P");
  furrow::Time::SetTimeScale(1);
  world->RunFor(0.5);
  EXPECT_EQ(Get<furrow::Text>("/Title").text, "Paused");
}

TEST_F(EffectsSweep, DisablingStopsWhereItIsAndEnablingStartsAgainTowardsTheStart) {
  Load(Shine(R"(, "playOnEnable": true)"));
  auto& effect = Get<UIMaskEffect>("/Mask");
  world->RunFor(4);  // a second into the way down from +300
  const float stoppedAt = At().x;
  ASSERT_LT(stoppedAt, 300);
  ASSERT_GT(stoppedAt, 0);
  effect.SetEnabled(false);
  world->RunFor(1);
  EXPECT_EQ(At().x, stoppedAt);

  effect.SetEnabled(true);
  world->RunFor(0.2);
  EXPECT_NEAR(At().x, stoppedAt + 40, 4.01);  // back up, from where it stood
}

TEST_F(EffectsSweep, EachPlayRunsBesideTheOthersUntilStopped) {
  Load(Shine(""));
  auto& effect = Get<UIMaskEffect>("/Mask");
  world->RunFor(0.5);
  EXPECT_EQ(At().x, 0);  // not without playOnEnable

  effect.PlayEffect();
  effect.PlayEffect();
  world->RunFor(0.5);
  EXPECT_NEAR(At().x, 200, 8.01);  // two sweeps, each 100 units in half a second
  effect.StopEffect();
  const float stoppedAt = At().x;
  world->RunFor(1);
  EXPECT_EQ(At().x, stoppedAt);
  EXPECT_FLOAT_EQ(Rect().x, 930 + stoppedAt);
}

// The menu parts, where the report says they go: under the menu's "/Canvas".
TEST_F(EffectsTest, TheMenuPartsLoadUnderTheCanvasAndPlay) {
  content.CopyFromGame("parts/ambient/MenuTitle.json");
  content.CopyFromGame("parts/ambient/MenuShine.json");
  Load(R"([{"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}],
            "children": [{"include": "parts/ambient/MenuTitle"}, {"include": "parts/ambient/MenuShine"}]}])");
  const auto& title = Get<T_Text>("/Canvas/MenuTitle");
  const furrow::GameObject& shine =
      Get<UIMaskEffect>("/Canvas/MenuShine").maskedSprite->gameObject();
  ASSERT_TRUE(shine.rect.has_value());
  const float shineX = shine.rect->x;
  ASSERT_FALSE(title.Statement.empty());

  world->RunFor(4);
  EXPECT_EQ(Get<furrow::Text>("/Canvas/MenuTitle").text, title.Statement);
  EXPECT_EQ(world->audio().recording()->SoundsOf("TypeClick").size(), title.Statement.size());
  EXPECT_NE(shine.rect->x, shineX);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
