/*
 * Takes a snapshot of a level's visible colours on first entry, works twelve field cells, restarts
 * from the pause panel and expects the same snapshot again. The snapshot is a map from hierarchy
 * path to colour, so maps taken at different times compare directly. The comparison in the middle
 * must differ, otherwise the final equality would prove nothing.
 */
#include <map>
#include <string>

#include "game_manger_level_scene.h"

namespace level_test {
namespace {

// What a player sees of a level: each visible object's colour, by path.
std::map<std::string, std::string> Looks(furrow::GameObject& level) {
  std::map<std::string, std::string> looks;
  std::function<void(furrow::GameObject&, const std::string&)> walk =
      [&](furrow::GameObject& go, const std::string& parent) {
        std::string path = parent + "/" + go.name();
        // An inactive object ends the walk here, so its children are left out as well.
        if (!go.activeInHierarchy()) return;
        if (go.visual) {
          const furrow::Color& c = go.visual->color;
          // Siblings with the same name share a path; the one visited last supplies the colour.
          looks[path] = std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                        std::to_string(c.b) + " " + std::to_string(c.a);
        }
        for (furrow::Transform* child : go.transform().children()) walk(child->gameObject(), path);
      };
  walk(level, "");
  return looks;
}

class LevelRestart : public LevelScene {};

TEST_F(LevelRestart, AFieldWorkedAndRestartedLooksAsOnFirstEntry) {
  StartPlaying(1);
  world.RunFrames(10);
  std::map<std::string, std::string> first = Looks(Object("/Levels/Level02"));
  ASSERT_GT(first.size(), 100u);
  // Work a row of the field, as the tool would, then restart from the pause panel.
  int worked = 0;
  for (furrow::Transform* child : Object("/Levels/Level02/Field").transform().children())
    if (child->gameObject().CompareTag("PloughField") && child->childCount() > 0 && worked < 12) {
      child->GetChild(0)->gameObject().SetActive(true);
      ++worked;
    }
  ASSERT_EQ(worked, 12);
  ASSERT_NE(Looks(Object("/Levels/Level02")), first);
  Manager().OnRestartButtonPausePanelClick();
  RunUntil(Now() + 8);
  ASSERT_TRUE(GameManger::instance);
  EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level02"});
  EXPECT_EQ(Looks(Object("/Levels/Level02")), first);
}

}  // namespace
}  // namespace level_test
