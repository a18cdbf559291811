/*
 * Plays keyframe clips frame by frame and compares the resulting pose, clip time and event calls
 * with values worked out from the keys. Playing a clip shows its first pose at once, and running
 * the world then advances the clip, writes the tracked components and fires events. Tests on the
 * shared scene read through pointers fetched after loading, while the others load a small scene of
 * their own. Expected values are mostly derived from the clip's current time, because frame steps
 * need not land exactly on a requested second.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "services_fixture.h"

namespace furrow::services_test {
namespace {

// A fader that fades in over a second with events on the way, and an arm that swings in a
// loop; a button plays the fade through the scene's binding.
constexpr const char* kScene = R"([
  {"name": "Fader", "rect": [0, 0, 1920, 1080], "components": [
    {"type": "Image", "color": [0, 0, 0, 1]},
    {"type": "ServicesProbe"},
    {"type": "Animation", "clips": [
      {"name": "FadeIn", "length": 1,
       "alpha": [{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
       "events": [{"time": 1, "method": "Mark"}, {"time": 0.25, "method": "Fail"},
                  {"time": 0.5, "method": "Mark"}]},
      {"name": "Swing", "length": 2, "loop": true,
       "position": [{"path": "Arm/Hand",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, 0, 0]}]}],
       "rotation": [{"path": "Arm",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]}],
       "events": [{"time": 0, "method": "Mark"}]}]}],
   "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]},
  {"name": "Play", "components": [{"type": "Button", "onClick": [
    {"target": "/Fader", "component": "Animation", "method": "Play", "string": "FadeIn"}]}]}])";

class AnimationTest : public ServicesTest {
 protected:
  void SetUp() override {
    Load(kScene);
    // These pointers are borrowed from the loaded scene, so they can only be fetched after Load.
    animation = &Get<Animation>("/Fader");
    image = &Get<Image>("/Fader");
    probe = &Get<Probe>("/Fader");
  }
  // Runs frames until the clip's time has passed `seconds`.
  void RunClipTo(float seconds) {
    // Stops on the first frame at or past the target, so the time may overshoot slightly. The
    // isPlaying check ends the wait when a clip finishes short of the target, and the frame cap
    // ends it if clip time stands still.
    for (int i = 0; i < 10000 && animation->isPlaying() && animation->time() < seconds; ++i)
      world.RunFrame();
  }
  Animation* animation = nullptr;
  Image* image = nullptr;
  Probe* probe = nullptr;
};

TEST_F(AnimationTest, AFadeSamplesItsKeysAndFiresItsEventsInTimeOrder) {
  ASSERT_TRUE(Get<Button>("/Play").Click());
  EXPECT_TRUE(animation->IsPlaying("FadeIn"));
  EXPECT_EQ(image->color.a, 0.0f);  // the first pose shows at once

  RunClipTo(0.4f);
  // Alpha runs from 0 to 1 over one second, so it equals the clip time.
  EXPECT_NEAR(image->color.a, animation->time(), 1e-4);
  // Only the event at 0.25 has come due. It fails and is logged, yet the clip plays on and both
  // later Mark events still arrive.
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_TRUE(log->ContainsError("ServicesProbe.Fail on /Fader: probe failed"));

  // The clip is one second long, so this returns because playing ends, not because 2 is reached.
  RunClipTo(2);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(image->color.a, 1.0f);  // the last pose holds
  ASSERT_EQ(probe->calls.size(), 2u);
  const double frame = 1.0 / 60;
  // The text after the first eight characters must be a number, or stod throws. An event fires on
  // the first frame at or after its time, so the one at 0.5 may be recorded up to about 0.517.
  double first = std::stod(probe->calls[0].substr(8)),
         second = std::stod(probe->calls[1].substr(8));
  EXPECT_GE(first, 0.5 - 1e-6);
  EXPECT_LE(first, 0.5 + frame + 1e-6);
  EXPECT_GE(second, 1 - 1e-6);
  EXPECT_LE(second, 1 + frame + 1e-6);

  world.RunFrames(30);  // a finished clip fires nothing more
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(AnimationTest, ALoopingClipMovesDescendantsAndFiresItsStartEventEveryLap) {
  ASSERT_TRUE(animation->Play("Swing"));
  world.RunFor(3);  // one and a half laps
  Transform& arm = world.Find("/Fader/Arm")->transform();
  Transform& hand = world.Find("/Fader/Arm/Hand")->transform();
  // Three seconds into a two-second loop wraps to about 1. The hand covers 4 units and the arm 90
  // degrees per lap, giving 2 * t and 45 * t; using the actual time keeps frame rounding out of
  // the comparison.
  float t = animation->time();
  EXPECT_NEAR(t, 1, 0.05);
  EXPECT_NEAR(hand.localPosition().x, 2 * t, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(arm.localRotation(), Quaternion::Euler(0, 45 * t, 0)), 0, 0.1);
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  // Start events fall at 0, 2 and 4 seconds, so three seconds of play contain two of them.
  EXPECT_EQ(probe->calls.size(), 2u);  // at 0 and at the turn of the lap
}

TEST_F(AnimationTest, AnUnknownClipIsLoggedAndLeavesThePlayingClipAlone) {
  animation->Play("Swing");
  EXPECT_FALSE(animation->Play("Sway"));
  EXPECT_TRUE(log->ContainsError("Animation.Play on /Fader: no clip named \"Sway\""));
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  EXPECT_FALSE(animation->IsPlaying("Sway"));
}

TEST_F(AnimationTest, AnimationTimeIsGameTime) {
  animation->Play("FadeIn");
  world.time().timeScale = 0;
  world.RunFrames(30);
  EXPECT_EQ(animation->time(), 0.0f);
  world.time().timeScale = 2;
  // Fifteen frames of 1/60 second at double speed add 0.5 to a time that stayed at 0 while the
  // scale was 0.
  world.RunFrames(15);
  EXPECT_NEAR(animation->time(), 0.5f, 1e-4);
}

TEST_F(AnimationTest, StopKeepsThePoseAndAReplayStartsOver) {
  animation->Play("FadeIn");
  RunClipTo(0.3f);
  animation->Stop();
  float held = image->color.a;
  world.RunFrames(10);
  EXPECT_EQ(image->color.a, held);
  // No frame runs between Play and the checks, so Play itself must rewind the time and apply the
  // first key.
  animation->Play("FadeIn");
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(animation->time(), 0.0f);
}

TEST_F(ServicesTest, AGroupAlphaTrackAndPlayOnEnable) {
  Load(R"([{"name": "Hint", "active": false, "components": [
    {"type": "CanvasGroup"}, {"type": "Image"},
    {"type": "Animation", "clip": "Blink", "playAutomatically": true, "clips": [
      {"name": "Blink", "alpha": [{"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]}]}]}])");
  GameObject& hint = *world.Find("/Hint");
  EXPECT_FALSE(hint.GetComponent<Animation>()->isPlaying());
  // playAutomatically has no effect while the object is inactive; enabling it starts the clip
  // named by "clip".
  hint.SetActive(true);
  EXPECT_TRUE(hint.GetComponent<Animation>()->IsPlaying("Blink"));
  // Blink gives no length, so its last key at 0.5 ends it well within this second.
  world.RunFor(1);
  EXPECT_EQ(hint.GetComponent<CanvasGroup>()->alpha(), 0.0f);  // the group, not the image
  EXPECT_EQ(hint.GetComponent<Image>()->color.a, 1.0f);
  EXPECT_FALSE(hint.GetComponent<Animation>()->isPlaying());  // length from the last key
}

// One load must report all four problems, so checking cannot stop at the first. The misspelled
// "lenght" is deliberate, since the first expectation quotes it.
TEST_F(ServicesTest, ClipDataIsCheckedWhenTheSceneLoads) {
  std::string error = LoadError(R"([{"name": "Tool", "components": [
    {"type": "ServicesProbe"},
    {"type": "Animation", "clips": [
      {"name": "PloughDown", "lenght": 1,
       "position": [{"keys": [{"time": 0, "value": [0, 1]}]}],
       "events": [{"time": 0.5, "method": "Hit"}, {"time": 1, "method": "Missing"}]}]}]}])");
  EXPECT_NE(error.find("AnimationClip has no field \"lenght\""), std::string::npos) << error;
  EXPECT_NE(error.find("expected [x, y, z]"), std::string::npos) << error;
  // Hit takes an argument, so an event cannot call it.
  EXPECT_NE(error.find("has a method \"Hit\" without arguments"), std::string::npos) << error;
  EXPECT_NE(error.find("has a method \"Missing\" without arguments"), std::string::npos) << error;
}

TEST_F(ServicesTest, ATrackPathThatLeadsNowhereIsLoggedAndTheRestPlays) {
  Load(R"([{"name": "Cam", "components": [{"type": "Animation", "clips": [
    {"name": "Pan", "length": 1,
     "position": [{"path": "Lens", "keys": [{"time": 0, "value": [0, 0, 0]}]},
                  {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 10]}]}]}]}]}])");
  Animation& cam = Get<Animation>("/Cam");
  // Play still succeeds although Lens does not exist. The second track has no path, so it moves
  // Cam itself and ends on its last key.
  ASSERT_TRUE(cam.Play("Pan"));
  EXPECT_TRUE(log->ContainsError("clip \"Pan\" position track: no object at \"Lens\""));
  world.RunFor(2);
  EXPECT_EQ(cam.transform().localPosition(), (Vector3{0, 0, 10}));
}

}  // namespace
}  // namespace furrow::services_test
