#include "field_drive.h"

#include <algorithm>
#include <limits>

#include "app/scene_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "level_start.h"

namespace furrow {

void FieldDrive::Reset() {
  world_.scenes().LoadNow("GamePlay");
  CloseObjectivePanel(world_);
  GameManger& gm = *GameManger::instance;
  AttachedToolsTractor& tools = *AttachedToolsTractor::instance;
  tools.plougher->SetActive(true);
  tools.currentlyAttachedTool = tools.plougher.Get();
  // The field's corner: the cells of the playing level.
  Vector3 low{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
  ForEachObject(*gm.gameplayLevels[0], [&](GameObject& go) {
    if (!go.CompareTag("PloughField")) return;
    Vector3 p = go.transform().position();
    low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
  });
  GameObject& vehicle = *gm.currentPlayer;
  vehicle.transform().SetPositionAndRotation(low + Vector3{-4, 0, 0}, Quaternion::Euler(0, 90, 0));
  vehicle.GetComponent<Rigidbody>()->isKinematic = false;
  controller_ = vehicle.GetComponent<VehicleController>();
  controller_->canControl = true;
  frames_ = 0;
}

void FieldDrive::Frame() {
  controller_->throttle = 1;
  controller_->steer = (frames_ / 150) % 2 == 0 ? 0.15f : -0.15f;  // wander across the rows
  world_.RunFrame();
  ++frames_;
}

bool FieldDrive::Spent() const { return GameManger::instance->isCalledOnce || frames_ > 1500; }

}  // namespace furrow
