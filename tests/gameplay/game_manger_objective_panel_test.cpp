/*
 * Checks the objective panel of the real level scene: how its text is typed, when its button
 * unlocks and what confirming it restores. It also covers the neighbouring calls that hide the
 * view, play fades and start camera animations. Each test starts from a loaded level whose own
 * first objective has been cleared away, then calls the controller directly and steps the fixed
 * clock to the moment of interest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "built_catalogue.h"
#include "game_manger_level_scene.h"

namespace level_test {
namespace {

class ObjectivePanel : public LevelScene {
 protected:
  // Load() lets the level open its own panel. The coroutines are stopped first, so that no routine
  // goes on typing into the label emptied below.
  void SetUp() override {
    Load();
    // Whatever the level's first step opened and typed.
    Manager().StopAllCoroutines();
    Manager().HideObjectivePanel();
    // Needed because typing appends to whatever the label holds.
    Manager().EmptyObjectiveField();
    Manager().OkayButtonEnabler();
    world.audio().SetPaused(false);
  }
  std::string Typed() { return Manager().objectiveText->text; }
  furrow::Button& Okay() { return *Manager().okayButtonObjectivePanel; }
};

TEST_F(ObjectivePanel, TypesTheFirstLetterAtOnceAndOneLetterEveryHundredthOfASecond) {
  // Four frames to a letter, fine enough to see each one arrive. At the usual 20 ms a frame is
  // longer than the gap between letters.
  world.SetClock(std::make_unique<furrow::FixedClock>(0.0025));
  Manager().ObjectiveToShow("Plough");
  EXPECT_EQ(Typed(), "P");
  const float start = Now();
  std::size_t shown = 1;
  while (Typed().size() < 6 && Now() < start + 1) {
    world.RunFrame();
    if (Typed().size() > shown) {
      // Letter n (from 0) comes n hundredths after the first, not sooner.
      EXPECT_GE(Now() - start, 0.01f * static_cast<float>(Typed().size() - 1) - 1e-4f);
      EXPECT_EQ(Typed().size(), shown + 1) << "two letters in one step";
      shown = Typed().size();
    }
  }
  EXPECT_EQ(Typed(), "Plough");
  // Five letters follow the first, so 0.05 s; the margin is just over one 2.5 ms frame.
  EXPECT_LE(Now() - start, 0.05f + 0.003f);
}

// Each routine types its first letter during the call, giving ">aX". Each later 20 ms frame adds
// one letter per routine in the order they were started: "bY", then "cZ".
TEST_F(ObjectivePanel, TypingAppendsToTheLabelAndTwoRoutinesInterleave) {
  Manager().objectiveText->text = ">";
  Manager().ObjectiveToShow("abc");
  Manager().ObjectiveToShow("XYZ");
  EXPECT_EQ(Typed(), ">aX");
  world.RunFrames(5);
  EXPECT_EQ(Typed(), ">aXbYcZ");
}

// Typed whole in the player's language: half a text has no entry to translate it by.
TEST_F(ObjectivePanel, TypesTheObjectiveInThePlayersLanguage) {
  {
    const furrow::InBuiltLanguage german("de");
    ASSERT_TRUE(german.used) << german.problem;
    Manager().ObjectiveToShow("Drive to the tool shed to fit the plough.");
    // At one letter a frame, 80 frames leave room for the 48 letters of the translation.
    world.RunFrames(80);
  }
  EXPECT_EQ(Typed(), "Fahre zum Geräteschuppen und hänge den Pflug an.");
}

TEST_F(ObjectivePanel, AnEmptyTextLeavesTheLabelEmpty) {
  Manager().ObjectiveToShow("");
  world.RunFrames(3);
  EXPECT_EQ(Typed(), "");
}

TEST_F(ObjectivePanel, TheOkayButtonUnlocksTwoSecondsAfterThePanelOpens) {
  const float opened = Now();
  Manager().ShowObjectivePanel();
  EXPECT_TRUE(Manager().objectivePanel->activeSelf());
  EXPECT_FALSE(Manager().vehicleCamera->activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  EXPECT_TRUE(AudioPaused());
  EXPECT_FALSE(Okay().Click());
  // The two times lie on either side of the two-second mark.
  RunUntil(opened + 1.96f);
  EXPECT_FALSE(Okay().IsClickable());
  RunUntil(opened + 2.02f);
  EXPECT_TRUE(Okay().IsClickable());
}

// The second opening comes at 1 s, so its own unlock is due at 3 s. The first one still fires at 2
// s and unlocks the button.
TEST_F(ObjectivePanel, OpeningAgainLocksAgainButTheFirstUnlockStillComesOnTime) {
  const float opened = Now();
  Manager().ShowObjectivePanel();
  RunUntil(opened + 1);
  Manager().ShowObjectivePanel();
  RunUntil(opened + 2.02f);
  EXPECT_TRUE(Okay().IsClickable());
}

TEST_F(ObjectivePanel, OkayRestoresCameraCanvasPhysicsControlAndAudioInOneStep) {
  Manager().ShowObjectivePanel();
  // Set by hand, so that the checks below prove Okay restores them.
  Body().isKinematic = true;
  Driving().canControl = false;
  RunUntil(Now() + 2.1f);
  const int clicks = Clicks();

  ASSERT_TRUE(Okay().Click());
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(Manager().objectivePanel->activeSelf());
  EXPECT_TRUE(Manager().vehicleCamera->activeSelf());
  EXPECT_TRUE(Manager().vehicleCanvas->activeSelf());
  EXPECT_FALSE(Body().isKinematic);
  EXPECT_TRUE(Driving().canControl);
  EXPECT_FALSE(AudioPaused());
}

TEST_F(ObjectivePanel, ShowGuiAfterHideGuiLeavesTheVehicleFree) {
  Body().isKinematic = true;
  Manager().HideGUI();
  EXPECT_FALSE(Manager().vehicleCamera->activeSelf());
  EXPECT_FALSE(Manager().vehicleCanvas->activeSelf());
  Manager().ShowGUI();
  EXPECT_TRUE(Manager().vehicleCamera->activeSelf());
  EXPECT_TRUE(Manager().vehicleCanvas->activeSelf());
  EXPECT_FALSE(Body().isKinematic);
}

TEST_F(ObjectivePanel, TheFaderShowsOnlyWhileAFadePlays) {
  Manager().PlayFaderAnimation("FadeIn");
  EXPECT_TRUE(Manager().fader->activeSelf());
  EXPECT_TRUE(Manager().faderAnimation->IsPlaying("FadeIn"));
  Manager().TurnOffFader();
  EXPECT_FALSE(Manager().fader->activeSelf());
}

TEST_F(ObjectivePanel, ACameraAnimationStopsTheOrbitAndEndsOnTime) {
  Camera().orbitX = 12;
  Camera().orbitY = -40;
  Camera().orbitInThirdPerson = true;
  Manager().PlayCameraAnimation("Pan", 1.5f);
  EXPECT_EQ(Camera().orbitX, 0);
  EXPECT_EQ(Camera().orbitY, 0);
  EXPECT_FALSE(Camera().orbitInThirdPerson);
  EXPECT_TRUE(Manager().IsInvoking("AfterAnimation"));
  // One 20 ms frame past the 1.5 s given above, when the delayed call must have run.
  RunUntil(Now() + 1.52f);
  EXPECT_FALSE(Manager().IsInvoking("AfterAnimation"));
}

}  // namespace
}  // namespace level_test
