#include "menus/driving_guide.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus_support.h"

namespace {

TEST(DrivingGuideTest, TheArrowTurnsTowardTheRoadAheadClockwiseFromStraightOn) {
  struct Case {
    furrow::Vector3 forward, toward;
    float degrees;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 5}, 0},    {{0, 0, 1}, {3, 0, 0}, 90},  // ahead; to the right
      {{0, 0, 1}, {-3, 0, 0}, -90}, {{0, 0, 1}, {0, 0, -2}, 180},
      {{1, 0, 0}, {0, 0, -4}, 90},  {{0, 0, 1}, {2, 7, 2}, 45},  // height does not count
      {{0, 0, 1}, {0, 0, 0}, 0},                                 // already there
  };
  for (const Case& c : cases)
    EXPECT_NEAR(std::fabs(DrivingGuide::TurnDegrees(c.forward, c.toward)), std::fabs(c.degrees),
                0.01f)
        << c.toward.x << "," << c.toward.z;
  EXPECT_GT(DrivingGuide::TurnDegrees({0, 0, 1}, {1, 0, 1}), 0) << "right is clockwise";
}

TEST(DrivingGuideTest, TheObjectiveLineIsItsFirstClause) {
  EXPECT_EQ(DrivingGuide::ShortLine("Drive to the tool shed to fit the plough."),
            "Drive to the tool shed to fit the plough");
  EXPECT_EQ(DrivingGuide::ShortLine(
                "Plough the field: drive inside the fence with the plough down until the bar is "
                "full."),
            "Plough the field");
  EXPECT_EQ(DrivingGuide::ShortLine("Harvest"), "Harvest");
}

TEST(DrivingGuideTest, TheBarCountsTowardTheLevelsTarget) {
  struct Case {
    float fill, target;
    int percent;
  };
  const Case cases[] = {
      {0, 0.5f, 0},        {0.25f, 0.5f, 50}, {0.4999f, 0.5f, 99},  // not there yet
      {0.5f, 0.5f, 100},   {0.7f, 0.5f, 100},                       // at the mark and past it
      {0.35f, 0.35f, 100}, {0.3f, 1, 30},     {0.2f, 0, 100},       // no target: done
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrivingGuide::PercentOfTarget(c.fill, c.target), c.percent)
        << c.fill << " of " << c.target;
  float summed = 0;  // cell by cell, as the field adds it
  while (summed < 0.35f) summed += 0.00544f;
  EXPECT_EQ(DrivingGuide::PercentOfTarget(summed, 0.35f), 100);
}

// The bar's label is made again only when its number or caption changes; whatever else
// writes the label is put right on the next frame.
TEST(DrivingGuideTest, TheBarLabelFollowsTheBarItsCaptionAndAnythingThatOverwritesIt) {
  menus_test::TempContent content;
  content.Build({"Level"});
  content.Scene("Level", R"([
    {"name": "Bar", "rect": [0, 0, 200, 20], "components": [{"type": "Image"}]},
    {"name": "Label", "rect": [0, 0, 200, 20], "components": [{"type": "Text"}]},
    {"name": "Guide", "components": [{"type": "DrivingGuide", "barFill": "/Bar",
                                      "barLabel": "/Label"}]}])");
  auto world = menus_test::MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Level"));
  auto& bar = menus_test::Get<furrow::Image>(*world, "/Bar");
  auto& guide = menus_test::Get<DrivingGuide>(*world, "/Guide");
  const std::string& label = menus_test::Get<furrow::Text>(*world, "/Label").text;

  struct Step {
    float fill;
    const char* caption;
    const char* overwrite;  // written into the label before the frame, or nullptr
    const char* shown;
  };
  const Step steps[] = {
      {0.3f, "FIELD WORK", nullptr, "FIELD WORK 30%"},
      {0.3f, "FIELD WORK", nullptr, "FIELD WORK 30%"},
      {0.304f, "FIELD WORK", nullptr, "FIELD WORK 30%"},  // rounds to the same number
      {0.5f, "FIELD WORK", nullptr, "FIELD WORK 50%"},
      {0.5f, "HARVEST", nullptr, "HARVEST 50%"},
      {0.5f, "HARVEST", "stale", "HARVEST 50%"},
      {1.0f, "HARVEST", nullptr, "HARVEST 100%"},
  };
  for (const Step& step : steps) {
    bar.SetFillAmount(step.fill);
    guide.barCaption = step.caption;
    if (step.overwrite) menus_test::Get<furrow::Text>(*world, "/Label").text = step.overwrite;
    world->RunFrame();
    EXPECT_EQ(label, step.shown);
  }
}

}  // namespace
