#include "menus/driving_guide.h"

#include <gtest/gtest.h>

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

}  // namespace
