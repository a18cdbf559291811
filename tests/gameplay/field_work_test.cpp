/*
 * Passes a plough's trigger body over field cells and checks what each kind of cell shows, records
 * and adds to the level's bar. Each scene is built from JSON with the plough parked 300 units from
 * the cells. A test moves it by setting its position and then runs a frame, as the effects are
 * read only after that frame. Results come from the cell's children, the crop's doNothing flag and
 * the controller's running total. The last test ploughs a whole grid and then drives the tractor
 * in and out of the boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/growing_up_script.h"
#include "objective_test_scene.h"

using objective_test::ChainScene;

namespace {

// The working part that passes over the cells: a small trigger body of its own.
const char* const kPlough = R"(
  {"name": "Plough", "position": [0, 0, -300], "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
    {"type": "FieldPloughingScript"}]})";

// One cell and what two passes of the plough must leave behind. The name also becomes the last
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct CellCase {
  std::string name;
  std::string cell;                 // the cell object's JSON, placed at the origin
  // In child order, from child 0. An empty list checks no child.
  std::vector<bool> childrenAfter;  // the cell's children after the passes
  // Compared only when the cell carries a GrowingUpScript; in the other rows its value has no
  // effect.
  bool doNothingAfter;
  float added;  // to the bar, over two passes
  // Whether an error containing "has no child" must be in the log. False is checked as well: such
  // an error then fails the row.
  bool logged;
};

class FieldCell : public ::testing::TestWithParam<CellCase> {};

// Each cell counts once, however often the plough passes over it.
TEST_P(FieldCell, CountsOnceAndRecordsItsState) {
  const CellCase& c = GetParam();
  // Both objects go into one JSON list, hence the comma between them.
  ChainScene scene("", std::string(kPlough) + ", " + c.cell);
  furrow::ScopedLogCapture log;
  furrow::GameObject& plough = scene.Object("/Plough");
  // Each pass is a move onto the cell, a frame, a move away and another frame. The frame spent
  // away ends the overlap, so the second pass is a fresh entry; without it the plough would simply
  // stay inside the cell and counting twice could not show.
  for (int pass = 0; pass < 2; ++pass) {
    plough.transform().SetPosition({0, 0, 0});
    scene.world().RunFrame();
    plough.transform().SetPosition({0, 0, -300});
    scene.world().RunFrame();
  }
  furrow::GameObject& cell = scene.Object("/Cell");
  // Looks only at the children the row lists. For CottonHarvested, {false, true} means that child
  // 0, Cotton, is now hidden and child 1, Stubble, is shown.
  for (std::size_t i = 0; i < c.childrenAfter.size(); ++i)
    EXPECT_EQ(cell.transform().GetChild(static_cast<int>(i))->gameObject().activeSelf(),
              c.childrenAfter[i])
        << "child " << i;
  // A cell known by its tag alone has no crop script, so there is no flag to compare.
  if (auto* crop = cell.GetComponent<GrowingUpScript>()) {
    EXPECT_EQ(crop->doNothing, c.doNothingAfter);
  }
  // This is the total after both passes. A worked cell must give its value once; a cell that
  // counted on each pass would give double and fail here.
  EXPECT_FLOAT_EQ(scene.Controller().valueToAddForEachTrigger, c.added);
  EXPECT_EQ(log->ContainsError("has no child"), c.logged);
}

// The rows cover four kinds of cell: three known by tag and one by its GrowingUpScript. A
// PloughField or CottonSeeds cell shows its first child, and CottonGrown hides the first and shows
// the second. A growing crop clears doNothing and shows its second child if it has one. Work
// already done adds 0: Ploughed is active, Cotton is hidden or doNothing is false. A tagged cell
// that lacks a child it needs adds 0, logs the error and keeps its children as they were.
INSTANTIATE_TEST_SUITE_P(
    Cells, FieldCell,
    ::testing::Values(
        CellCase{"Ploughed",
                 R"({"name": "Cell", "tag": "PloughField", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Ploughed", "active": false}]})",
                 {true},
                 false,
                 FieldPloughingScript::ploughedCellValue,
                 false},
        CellCase{"AlreadyPloughed",
                 R"({"name": "Cell", "tag": "PloughField", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Ploughed"}]})",
                 {true},
                 false,
                 0,
                 false},
        CellCase{"Sown",
                 R"({"name": "Cell", "tag": "CottonSeeds", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Seeds", "active": false}]})",
                 {true},
                 false,
                 FieldPloughingScript::cropCellValue,
                 false},
        CellCase{"CottonHarvested",
                 R"({"name": "Cell", "tag": "CottonGrown", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Cotton"}, {"name": "Stubble", "active": false}]})",
                 {false, true},
                 false,
                 FieldPloughingScript::cropCellValue,
                 false},
        CellCase{"CottonAlreadyHarvested",
                 R"({"name": "Cell", "tag": "CottonGrown", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Cotton", "active": false},
                                  {"name": "Stubble", "active": false}]})",
                 {false, false},
                 false,
                 0,
                 false},
        CellCase{"GrowingCrop",
                 R"({"name": "Cell", "components": [{"type": "BoxCollider", "isTrigger": true},
                      {"type": "GrowingUpScript", "doNothing": true}]})",
                 {},
                 false,
                 FieldPloughingScript::cropCellValue,
                 false},
        CellCase{"GrowingCropShowsItsTendedLook",
                 R"({"name": "Cell", "components": [{"type": "BoxCollider", "isTrigger": true},
                      {"type": "GrowingUpScript", "doNothing": true}],
                     "children": [{"name": "Plants"}, {"name": "Tended", "active": false}]})",
                 {true, true},
                 false,
                 FieldPloughingScript::cropCellValue,
                 false},
        // Worked before, by the level's own start: its look is the scene's to keep.
        CellCase{"GrowingCropAlreadyWorkedKeepsItsLook",
                 R"({"name": "Cell", "components": [{"type": "BoxCollider", "isTrigger": true},
                      {"type": "GrowingUpScript", "doNothing": false}],
                     "children": [{"name": "Plants"}, {"name": "Tended", "active": false}]})",
                 {true, false},
                 false,
                 0,
                 false},
        CellCase{"GrowingCropAlreadyWorked",
                 R"({"name": "Cell", "components": [{"type": "BoxCollider", "isTrigger": true},
                      {"type": "GrowingUpScript", "doNothing": false}]})",
                 {},
                 false,
                 0,
                 false},
        // A crop the scene does not mark as growing counts as worked.
        CellCase{"CropNotMarkedGrowing",
                 R"({"name": "Cell", "components": [{"type": "BoxCollider", "isTrigger": true},
                      {"type": "GrowingUpScript"}]})",
                 {},
                 false,
                 0,
                 false},
        CellCase{"PloughCellWithoutItsChild",
                 R"({"name": "Cell", "tag": "PloughField", "components": [
                      {"type": "BoxCollider", "isTrigger": true}]})",
                 {},
                 false,
                 0,
                 true},
        CellCase{"CottonCellWithOnlyOneChild",
                 R"({"name": "Cell", "tag": "CottonGrown", "components": [
                      {"type": "BoxCollider", "isTrigger": true}],
                     "children": [{"name": "Cotton"}]})",
                 {true},
                 false,
                 0,
                 true}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

TEST(FieldWork, WithoutALevelControllerTheCellStillChangesItsLook) {
  ChainScene scene("", std::string(kPlough) + R"(, {"name": "Cell", "tag": "PloughField",
      "components": [{"type": "BoxCollider", "isTrigger": true}],
      "children": [{"name": "Ploughed", "active": false}]})");
  // The frame that follows is run before the plough arrives, so the cell is worked with the
  // controller already gone. Its look must change even though there is no bar to add to.
  furrow::Destroy(scene.Object("/GameManager"));
  scene.world().RunFrame();
  scene.Object("/Plough").transform().SetPosition({0, 0, 0});
  scene.world().RunFrame();
  EXPECT_TRUE(scene.Active("/Cell/Ploughed"));
}

// A ploughed field ends the work: after that the boundary no longer lowers the tool, but
// leaving it still raises the tool.
TEST(FieldWork, AfterTheFieldIsPloughedTheBoundaryOnlyRaisesTheTool) {
  // The grid holds 15 x 20 = 300 cells. Its columns run from -0.5 to 0.45 and its rows from -0.35
  // to 0.35, so the plough's 1 x 1 x 1 box at the origin touches all of them at once. The boundary
  // lies well apart, from 25 to 35 along x, so the tractor can enter and leave it without touching
  // the field.
  ChainScene scene("", std::string(kPlough) + R"(,
    {"name": "Field", "children": [
      {"grid": {"rows": 15, "columns": 20, "spacing": [0.05, 0.05], "origin": [-0.5, 0, -0.35],
                "name": "Cell", "cell": {"tag": "PloughField",
                  "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.04, 1, 0.04]}],
                  "children": [{"name": "Ploughed", "active": false}]}}}]},
    {"name": "Boundary", "tag": "PloughFieldBoundary", "position": [30, 0, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10]}]})");
  scene.Object("/Tractor/Plougher").SetActive(true);
  // The tool is switched on and also named as the attached one before the tractor enters the
  // boundary.
  scene.Tools().currentlyAttachedTool = &scene.Object("/Tractor/Plougher");
  scene.Tractor().transform().SetPosition({30, 0, 0});
  scene.world().RunFrame();
  // Work being active is the sign of a lowered tool. It is asserted first, because the later check
  // that it is off would otherwise prove nothing.
  ASSERT_TRUE(scene.Active("/Tractor/Plougher/Work"));

  // One frame works the whole field and ends the job: the tool's work stops and the end camera
  // comes on.
  scene.Object("/Plough").transform().SetPosition({0, 0, 0});
  scene.world().RunFrame();
  EXPECT_TRUE(scene.Controller().setOffOnce);
  EXPECT_FALSE(scene.Active("/Tractor/Plougher/Work"));
  EXPECT_TRUE(scene.Active("/Tractor/LevelEndCam"));
  // The cell of the last row and last column, counted from 0, shows that the far corner was
  // reached too.
  EXPECT_TRUE(scene.Active("/Field/Cell_14_19/Ploughed"));

  auto& hitch = *scene.Tractor().GetComponent<furrow::Animation>();
  // Takes the tractor out of the boundary, which must still play the raising clip.
  scene.Tractor().transform().SetPosition({0, 0, -100});
  scene.world().RunFrame();
  EXPECT_TRUE(hitch.IsPlaying("PloughUp"));
  // Back inside the boundary, where the tool was lowered the first time. The raising clip must
  // still be the one playing and Work must stay off.
  scene.Tractor().transform().SetPosition({30, 0, 0});
  scene.world().RunFrame();
  EXPECT_TRUE(hitch.IsPlaying("PloughUp")) << "the tool is not lowered again";
  EXPECT_FALSE(scene.Active("/Tractor/Plougher/Work"));
}

}  // namespace
