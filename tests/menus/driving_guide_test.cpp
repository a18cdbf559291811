#include "menus/driving_guide.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/core/log.h"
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
      {{0, 0, 1}, {0, 0, 5}, 0},         {{0, 0, 1}, {3, 0, 0}, 90},  // ahead; to the right
      {{0, 0, 1}, {-3, 0, 0}, -90},      {{0, 0, 1}, {0, 0, -2}, 180},
      {{1, 0, 0}, {0, 0, -4}, 90},       {{0, 0, 1}, {2, 7, 2}, 45},  // height does not count
      {{0, 0, 1}, {0, 0, 0}, 0},                                      // already there,
      {{-0.6f, 0, -0.8f}, {0, 0, 0}, 0},                              // facing any way
  };
  for (const Case& c : cases) {
    const float turn = DrivingGuide::TurnDegrees(c.forward, c.toward);
    // Straight behind is as much a half turn one way as the other.
    EXPECT_NEAR(c.degrees == 180 ? std::fabs(turn) : turn, c.degrees, 0.01f)
        << c.forward.x << "," << c.forward.z << " to " << c.toward.x << "," << c.toward.z;
  }
  EXPECT_GT(DrivingGuide::TurnDegrees({0, 0, 1}, {1, 0, 1}), 0) << "right is clockwise";
}

// The task, not the story told before it: the first sentence that says what to do, up to a
// colon; advice after it stays on the panel.
TEST(DrivingGuideTest, TheObjectiveLineIsTheTask) {
  EXPECT_EQ(DrivingGuide::ShortLine("Drive to the tool shed to fit the plough."),
            "Drive to the tool shed to fit the plough");
  EXPECT_EQ(DrivingGuide::ShortLine(
                "Plough the field: drive inside the fence with the plough down until the bar is "
                "full."),
            "Plough the field");
  EXPECT_EQ(DrivingGuide::ShortLine("The ploughed field is too rough to sow. Drive over the "
                                    "bridge to the shed and fit the plainer."),
            "Drive over the bridge to the shed and fit the plainer");
  EXPECT_EQ(DrivingGuide::ShortLine("The field is levelled and ready. Sow it: drive up and down."),
            "Sow it");
  EXPECT_EQ(DrivingGuide::ShortLine("Last cotton of the year. Drive through the orchard."),
            "Drive through the orchard");
  EXPECT_EQ(DrivingGuide::ShortLine("Take the goats up. Slow down over the cattle grid."),
            "Take the goats up");
  EXPECT_EQ(DrivingGuide::ShortLine("Harvest"), "Harvest");
}

// 100 means the field's work is over: at the mark one more cell is still to work.
TEST(DrivingGuideTest, TheBarCountsTowardTheLevelsTarget) {
  struct Case {
    float fill, target;
    bool done;
    int percent;
  };
  const Case cases[] = {
      {0, 0.5f, false, 0},     {0.25f, 0.5f, false, 50}, {0.4999f, 0.5f, false, 99},
      {0.5f, 0.5f, false, 99}, {0.7f, 0.5f, false, 99},  // at the mark, one cell to go
      {0.5f, 0.5f, true, 100}, {0.3f, 1, false, 30},     {0.3f, 1, true, 100},
      {0.2f, 0, false, 99},    {0.2f, 0, true, 100},  // no target: the work still ends it
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrivingGuide::PercentOfTarget(c.fill, c.target, c.done), c.percent)
        << c.fill << " of " << c.target << (c.done ? ", done" : "");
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
      {1.0f, "HARVEST", nullptr, "HARVEST 99%"},  // full, and no level to end the work
  };
  for (const Step& step : steps) {
    bar.SetFillAmount(step.fill);
    guide.barCaption = step.caption;
    if (step.overwrite) menus_test::Get<furrow::Text>(*world, "/Label").text = step.overwrite;
    world->RunFrame();
    EXPECT_EQ(label, step.shown);
  }
}

// A guide wired to only one of the bar's fill and label has no bar to show, and the rest of
// the guide goes on.
TEST(DrivingGuideTest, AHalfWiredBarIsLeftAlone) {
  for (const char* wired : {R"("barFill": "/Bar")", R"("barLabel": "/Label")"}) {
    SCOPED_TRACE(wired);
    menus_test::TempContent content;
    content.Build({"Level"});
    content.Scene("Level", R"([
      {"name": "Bar", "rect": [0, 0, 200, 20], "components": [{"type": "Image"}]},
      {"name": "Label", "rect": [0, 0, 200, 20], "components": [{"type": "Text"}]},
      {"name": "Guide", "components": [{"type": "DrivingGuide", )" +
                               std::string(wired) + "}]}]");
    auto world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Level"));
    furrow::ScopedLogCapture log;
    world->RunFrames(2);
    EXPECT_EQ(menus_test::Get<furrow::Text>(*world, "/Label").text, "");
    EXPECT_FALSE(log->ContainsError("DrivingGuide"));
  }
}

// A road of two legs: from the vehicle's place 20 m ahead, 20 m to the right and 20 m ahead
// again into Step1, then on into Step2; a level controller that knows the vehicle; the
// objective panel and the guide.
const char* const kRoadScene = R"([
  {"name": "GameManager", "components": [{"type": "GameManger", "enabled": false,
                                          "currentPlayer": "/Tractor"}]},
  {"name": "Tractor"},
  {"name": "Step1", "position": [20, 0, 40],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
  {"name": "Step2", "active": false, "position": [20, 0, 70],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
  {"name": "Road", "components": [{"type": "LevelRoute", "points": [
    {"position": [0, 0, 0]}, {"position": [0, 0, 20]}, {"position": [20, 0, 20]},
    {"position": [20, 0, 40], "trigger": "/Step1"}, {"position": [20, 0, 70], "trigger": "/Step2"}]}]},
  {"name": "Panel", "active": false, "children": [
    {"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Guide", "active": false, "children": [
    {"name": "Objective", "components": [{"type": "Text"}]},
    {"name": "Arrow", "components": [{"type": "Image"}]},
    {"name": "Distance", "components": [{"type": "Text"}]}]},
  {"name": "Driving", "components": [{"type": "DrivingGuide", "objectiveSource": "/Panel/Text",
    "objectivePanel": "/Panel", "guide": "/Guide", "objectiveLine": "/Guide/Objective",
    "arrow": "/Guide/Arrow", "distance": "/Guide/Distance"}]}])";

class GuideOnARoad : public ::testing::Test {
 protected:
  void SetUp() override {
    content.Build({"Level"});
    content.Scene("Level", kRoadScene);
    world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Level"));
    world->RunFrame();
  }
  void SetActive(const std::string& path, bool active) {
    menus_test::Object(*world, path).SetActive(active);
  }
  void Write(const std::string& objective) {
    menus_test::Get<furrow::Text>(*world, "/Panel/Text").text = objective;
  }
  // The panel up for one frame, then closed.
  void FlashThePanel() {
    SetActive("/Panel", true);
    world->RunFrame();
    SetActive("/Panel", false);
    world->RunFrame();
  }
  bool GuideShown() { return menus_test::Shown(*world, "/Guide"); }
  std::string Line() { return menus_test::Get<furrow::Text>(*world, "/Guide/Objective").text; }

  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

TEST_F(GuideOnARoad, ItShowsOnEveryLegOfTheRoadAndNowhereElse) {
  struct Case {
    const char* where;
    bool step1, step2, road;
    bool shown;
  };
  for (const Case& c : {Case{"on the first leg", true, false, true, true},
                        Case{"on the second leg", false, true, true, true},
                        Case{"with no step to drive to", false, false, true, false},
                        Case{"in a level without a road", true, false, false, false}}) {
    SCOPED_TRACE(c.where);
    SetActive("/Step1", c.step1);
    SetActive("/Step2", c.step2);
    SetActive("/Road", c.road);
    Write("Drive to the shed. Then plough.");
    FlashThePanel();
    EXPECT_EQ(GuideShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Line(), "Drive to the shed");
    }
  }
}

// The distance is the road's length left, round its bends; the arrow aims at the road 12 m on,
// neither at the end of the leg nor at the corner between.
TEST_F(GuideOnARoad, TheDistanceGoesRoundTheBendsAndTheArrowAimsJustAhead) {
  Write("Drive to the shed.");
  FlashThePanel();
  ASSERT_TRUE(GuideShown());
  EXPECT_EQ(menus_test::Get<furrow::Text>(*world, "/Guide/Distance").text, "60 m");
  EXPECT_NEAR(menus_test::Get<furrow::Image>(*world, "/Guide/Arrow").angle, 0, 0.01f);
  menus_test::Object(*world, "/Tractor").transform().SetPosition({0, 0, 15});
  world->RunFrame();
  EXPECT_EQ(menus_test::Get<furrow::Text>(*world, "/Guide/Distance").text, "45 m");
  // 12 m on lies 7 m past the corner: 7 m right and 5 m ahead.
  EXPECT_NEAR(menus_test::Get<furrow::Image>(*world, "/Guide/Arrow").angle, 54.46f, 0.01f);
}

// Standing on the step from the first frame, the distance reads 0 m, not nothing.
TEST(DrivingGuideTest, TheFirstDistanceShownMayBeZero) {
  menus_test::TempContent content;
  content.Build({"Level"});
  content.Scene("Level", kRoadScene);
  auto world = menus_test::MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Level"));
  menus_test::Object(*world, "/Tractor").transform().SetPosition({20, 0, 40});
  world->RunFrame();
  EXPECT_EQ(menus_test::Get<furrow::Text>(*world, "/Guide/Distance").text, "0 m");
}

// An objective written while the panel is down is taken when the panel comes up, however
// briefly.
TEST_F(GuideOnARoad, AnObjectiveIsTakenOnTheFrameThePanelOpens) {
  Write("Plough the field: drive inside the fence.");
  world->RunFrame();
  EXPECT_FALSE(GuideShown()) << "not taken while the panel is down";
  FlashThePanel();
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(Line(), "Plough the field");
}

// A field step: the road runs in from the south to the field's entry at its centre, through a
// gate at 12 m south of it; the fence is a 20 m square about the entry; one cell to work lies
// 5 m north. The tractor faces north with its plough, whose first child is the working part.
struct FieldCase {
  const char* where;
  furrow::Vector3 at;
  bool toolUp, fenceOn;
  const char* line;
  float arrow;              // degrees
  const char* metres = "";  // the distance shown, where checked
};

const char* const kFieldScene = R"([
    {"name": "GameManager", "components": [{"type": "GameManger", "enabled": false,
                                            "currentPlayer": "/Tractor"}]},
    {"name": "Tractor", "components": [{"type": "AttachedToolsTractor",
       "plougher": "/Tractor/Plougher", "currentlyAttachedTool": "/Tractor/Plougher"}],
     "children": [{"name": "Plougher", "children": [{"name": "Work"}]}]},
    {"name": "Level", "components": [{"type": "LevelRoute", "points": [
       {"position": [0, 0, -40]}, {"position": [0, 0, -12]},
       {"position": [0, 0, 0], "trigger": "/Level/Entry"}]}],
     "children": [
       {"name": "Entry", "components": [{"type": "BoxCollider", "isTrigger": true,
                                         "size": [4, 4, 4]}, {"type": "PlayerChecker"}]},
       {"name": "Fence", "tag": "PloughFieldBoundary",
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 20]}]},
       {"name": "Cell", "tag": "PloughField", "position": [0, 0, 5],
        "children": [{"name": "Ploughed", "active": false}]},
       {"name": "Post", "position": [0, 0, 5],
        "components": [{"type": "BoxCollider", "size": [1, 3, 1]}]}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Guide", "children": [
      {"name": "Objective", "components": [{"type": "Text"}]},
      {"name": "Arrow", "components": [{"type": "Image"}]},
      {"name": "Distance", "components": [{"type": "Text"}]}]},
    {"name": "Driving", "components": [{"type": "DrivingGuide", "objectiveSource": "/Panel/Text",
      "objectivePanel": "/Panel", "guide": "/Guide", "objectiveLine": "/Guide/Objective",
      "arrow": "/Guide/Arrow", "distance": "/Guide/Distance"}]}])";

class InAField {
 protected:
  void Open(const FieldCase& c) {
    content.Build({"Level"});
    content.Scene("Level", kFieldScene);
    world = menus_test::MakeWorld(content.path());
    ASSERT_TRUE(world->scenes().LoadNow("Level"));
    menus_test::Object(*world, "/Level/Post").SetActive(false);
    menus_test::Object(*world, "/Tractor").transform().SetPosition(c.at);
    ToolUp(c.toolUp);
    menus_test::Object(*world, "/Level/Fence").SetActive(c.fenceOn);
    menus_test::Get<furrow::Text>(*world, "/Panel/Text").text = "Plough the field: go.";
    menus_test::Object(*world, "/Panel").SetActive(true);
    world->RunFrame();
    menus_test::Object(*world, "/Panel").SetActive(false);
    world->RunFrame();
  }
  void ToolUp(bool up) { menus_test::Object(*world, "/Tractor/Plougher/Work").SetActive(!up); }
  std::string Line() { return menus_test::Get<furrow::Text>(*world, "/Guide/Objective").text; }
  float Arrow() { return menus_test::Get<furrow::Image>(*world, "/Guide/Arrow").angle; }
  std::string Metres() { return menus_test::Get<furrow::Text>(*world, "/Guide/Distance").text; }

  menus_test::TempContent content;
  std::unique_ptr<furrow::World> world;
};

class GuideInAField : public ::testing::TestWithParam<FieldCase>, protected InAField {};

TEST_P(GuideInAField, LeadsToTheCellOrOutThroughTheGateWithTheToolUp) {
  const FieldCase& c = GetParam();
  Open(c);
  EXPECT_EQ(Line(), c.line);
  EXPECT_NEAR(Arrow(), c.arrow, 0.05f);
  if (*c.metres) {
    EXPECT_EQ(Metres(), c.metres);
  }
}

const char* const kToolUp =
    "The tool lifted at the field's edge: drive out through the gate and back in to lower it";

INSTANTIATE_TEST_SUITE_P(
    Cases, GuideInAField,
    ::testing::Values(
        // To the cell: 5 m left and 5 m ahead.
        FieldCase{"tool down inside", {5, 0, 0}, false, true, "Plough the field", -45},
        // 2.3 m straight on, along the ground.
        FieldCase{"tool down by the cell", {0, 0, 2.7f}, false, true, "Plough the field", 0, "2 m"},
        // To the gate, 5 m left and 12 m behind, then 4.4 m on to clear of the field.
        FieldCase{"tool up deep inside", {5, 0, 0}, true, true, kToolUp, -157.38f, "17 m"},
        // By the gate already: on to the road clear of the field, 2 m left and 6.9 m behind.
        FieldCase{"tool up by the gate", {2, 0, -9.5f}, true, true, kToolUp, -163.78f, "7 m"},
        // Outside the fence the road leads in, tool up or not.
        FieldCase{"tool up outside", {0, 0, -13}, true, true, "Plough the field", 0},
        // A fence switched off holds no field: the road leads to the entry, 5 m left.
        FieldCase{"tool up, fence off", {5, 0, 0}, true, false, "Plough the field", -90}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
      std::string name = info.param.where;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace

namespace {

class GuideInAFieldOverTime : public ::testing::Test, protected InAField {};

// A tractor on the field's edge lifts and lowers its tool from one frame to the next: the line
// and the arrow stay with the work until the tool has stayed up a second, and go back to it as
// soon as the tool is down.
TEST_F(GuideInAFieldOverTime, TheLineDoesNotFlickerWhenTheToolGoesUpAndDown) {
  Open({"tool down inside", {5, 0, 0}, false, true, "Plough the field", 0});
  for (int frame = 0; frame < 200; ++frame) {
    ToolUp(frame % 2 == 1);
    world->RunFrame();
    ASSERT_EQ(Line(), "Plough the field") << "frame " << frame;
  }
  ToolUp(true);
  world->RunFor(0.9);
  EXPECT_EQ(Line(), "Plough the field") << "not yet a second";
  world->RunFor(0.2);
  EXPECT_EQ(Line(), kToolUp);
  EXPECT_NEAR(Arrow(), -157.38f, 0.05f) << "to the gate";
  ToolUp(false);
  world->RunFrame();
  EXPECT_EQ(Line(), "Plough the field");
  EXPECT_NEAR(Arrow(), -45, 0.05f) << "to the cell";
}

// The last cell left has a post by it, where the vehicle has no room: the arrow still leads
// to it, not out along the road, also from hard by the fence.
TEST_F(GuideInAFieldOverTime, TheArrowPointsAtTheLastGroundLeftWhereverItLies) {
  Open({"tool down inside", {5, 0, 0}, false, true, "Plough the field", 0});
  menus_test::Object(*world, "/Level/Post").SetActive(true);
  world->RunFor(0.5);
  EXPECT_NEAR(Arrow(), -45, 0.05f);
  // 1.6 m inside the boundary, facing along the fence, the cell 8.4 m to the left.
  menus_test::Object(*world, "/Tractor").transform().SetPosition({8.4f, 0, 5});
  world->RunFor(0.5);
  EXPECT_NEAR(Arrow(), -90, 0.05f);
  EXPECT_EQ(Metres(), "8 m");
}

}  // namespace
