#include "field_drive.h"

#include <algorithm>
#include <cmath>

#include "app/scene_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "level_start.h"

namespace furrow {

namespace {
// Frames without headway that mean the far fence; a row's first frames, getting going, are not
// counted.
constexpr int kStalledFrames = 15;
constexpr int kGettingGoingFrames = 45;
// How far behind the tractor the plough trails.
constexpr float kToolTrails = 3.5f;

bool Worked(const GameObject& cell) {
  const Transform& t = cell.transform();
  return t.childCount() == 0 || t.children()[0]->gameObject().activeSelf();
}
}  // namespace

void FieldDrive::Reset() {
  world_.scenes().LoadNow("GamePlay");
  CloseObjectivePanel(world_);
  GameManger& gm = *GameManger::instance;
  AttachedToolsTractor& tools = *AttachedToolsTractor::instance;
  tools.plougher->SetActive(true);
  tools.currentlyAttachedTool = tools.plougher.Get();
  // Lowered as driving in over the field's boundary would lower it: the drive starts inside.
  if (Transform* part = tools.plougher->transform().GetChild(0)) part->gameObject().SetActive(true);
  // The cells of the playing level, by row along x.
  rows_.clear();
  ForEachObject(*gm.gameplayLevels[0], [&](GameObject& go) {
    if (!go.CompareTag("PloughField")) return;
    Vector3 p = go.transform().position();
    auto row = std::find_if(rows_.begin(), rows_.end(),
                            [&](const Row& r) { return std::fabs(r.z - p.z) < 0.1f; });
    if (row == rows_.end()) row = rows_.insert(rows_.end(), Row{p.z, p.x, p.x, {}});
    row->firstX = std::min(row->firstX, p.x);
    row->lastX = std::max(row->lastX, p.x);
    row->cells.push_back(&go);
  });
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.z < b.z; });
  GameObject& vehicle = *gm.currentPlayer;
  vehicle.GetComponent<Rigidbody>()->isKinematic = false;
  controller_ = vehicle.GetComponent<VehicleController>();
  controller_->canControl = true;
  row_ = 0;
  frames_ = 0;
  StartNextRow();
}

void FieldDrive::StartNextRow() {
  auto unworked = [](const Row& r) {
    return std::any_of(r.cells.begin(), r.cells.end(), [](GameObject* c) { return !Worked(*c); });
  };
  for (std::size_t tried = 0; tried < rows_.size(); ++tried, row_ = (row_ + 1) % rows_.size())
    if (unworked(rows_[row_])) break;
  if (rows_.empty()) return;
  const Row& row = rows_[row_];
  // From inside the fence, the trailing tool (solid too) clear of it over the row's first cell.
  const float startX = row.firstX + kToolTrails;
  controller_->transform().SetPositionAndRotation({startX, 0, row.z}, Quaternion::Euler(0, 90, 0));
  // The tool trails the tractor: the row is done when the tool is past its last cell.
  rowEndX_ = row.lastX + 6;
  lastX_ = startX;
  stalled_ = -kGettingGoingFrames;
  row_ = (row_ + 1) % rows_.size();
}

void FieldDrive::Frame() {
  controller_->throttle = 1;
  controller_->steer = 0;
  world_.RunFrame();
  ++frames_;
  // Past the row, or held at the field's far fence: back for the next row.
  const float x = controller_->transform().position().x;
  stalled_ = x > lastX_ + 0.01f ? 0 : stalled_ + 1;
  lastX_ = x;
  if (x > rowEndX_ || stalled_ > kStalledFrames) StartNextRow();
}

// The level ended (its manager gone with the scene, or the bar full), or long enough.
bool FieldDrive::Spent() const {
  const GameManger* manager = GameManger::instance.Get();
  return !manager || manager->isCalledOnce || frames_ > 6000;
}

int FieldDrive::worked() const {
  int count = 0;
  for (const Row& r : rows_)
    count += static_cast<int>(
        std::count_if(r.cells.begin(), r.cells.end(), [](GameObject* c) { return Worked(*c); }));
  return count;
}

}  // namespace furrow
