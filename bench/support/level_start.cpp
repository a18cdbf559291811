/*
 * Runs the world at most 600 frames and answers OKAY on the first one that leaves the panel active
 * and its button clickable; otherwise returns with the panel untouched.
 */
#include "level_start.h"

#include "engine/ui/button.h"
#include "gameplay/game_manger.h"

namespace furrow {

void CloseObjectivePanel(World& world) {
  for (int i = 0; i < 600; ++i) {
    world.RunFrame();
    GameManger* manager = GameManger::instance.Get();
    GameObject* panel = manager ? manager->objectivePanel.Get() : nullptr;
    Button* okay = manager ? manager->okayButtonObjectivePanel.Get() : nullptr;
    if (panel && panel->activeInHierarchy() && okay && okay->IsClickable()) {
      manager->OnOkButtonObjectivePanel();
      return;
    }
  }
}

}  // namespace furrow
