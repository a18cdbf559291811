#include "menus/driving_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/game_manger.h"

void DrivingGuide::Describe(furrow::TypeBuilder<DrivingGuide>& type) {
  type.Field("objectiveSource", &DrivingGuide::objectiveSource)
      .Field("objectivePanel", &DrivingGuide::objectivePanel)
      .Field("guide", &DrivingGuide::guide)
      .Field("objectiveLine", &DrivingGuide::objectiveLine)
      .Field("arrow", &DrivingGuide::arrow)
      .Field("distance", &DrivingGuide::distance)
      .Field("barFill", &DrivingGuide::barFill)
      .Field("barLabel", &DrivingGuide::barLabel)
      .Field("barMark", &DrivingGuide::barMark)
      .Field("barCaption", &DrivingGuide::barCaption)
      .Field("lookAhead", &DrivingGuide::lookAhead);
}

std::string DrivingGuide::ShortLine(const std::string& objective) {
  std::size_t end = objective.find_first_of(":.");
  return objective.substr(0, end);
}

int DrivingGuide::PercentOfTarget(float fill, float target) {
  if (target <= 0) return 100;
  // The small allowance keeps a fill summed cell by cell to the target from reading 99.
  const double percent = std::floor(static_cast<double>(fill) / target * 100 + 1e-3);
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

float DrivingGuide::TurnDegrees(furrow::Vector3 forward, furrow::Vector3 toward) {
  float cross = forward.z * toward.x - forward.x * toward.z;
  float dot = forward.x * toward.x + forward.z * toward.z;
  if (cross == 0 && dot == 0) return 0;
  return std::atan2(cross, dot) / furrow::kDegToRad;
}

bool DrivingGuide::ShownNumber::Changed(int newNumber, const std::string& newWords) {
  if (known && newNumber == number && newWords == words) return false;
  known = true;
  number = newNumber;
  words = newWords;
  return true;
}

void DrivingGuide::PlaceMark(float target) {
  markedTarget_ = target;
  const std::optional<furrow::UiRect>& bar = barFill->gameObject().rect;
  std::optional<furrow::UiRect>& mark = barMark->rect;
  if (!bar || !mark) return;
  mark->x = bar->x + bar->width * std::clamp(target, 0.0f, 1.0f) - mark->width / 2;
}

void DrivingGuide::LateUpdate() {
  // The panel types its objective out, and the next objective empties it: keep the last one.
  // The typing goes on behind a panel closed early, so a text that carries on from the kept
  // one is taken then too.
  bool panelUp = objectivePanel && objectivePanel->activeInHierarchy();
  const bool panelOpened = panelUp && !panelWasUp_;
  panelWasUp_ = panelUp;
  if (objectiveSource && (panelOpened || objectiveSource->text != sourceText_)) {
    sourceText_ = objectiveSource->text;
    std::string visible = objectiveSource->VisibleText();
    const bool carriesOn = !objective_.empty() && visible.size() > objective_.size() &&
                           visible.starts_with(objective_);
    if (!visible.empty() && visible != objective_ && (panelUp || carriesOn)) {
      objective_ = std::move(visible);
      shortLine_ = ShortLine(objective_);
    }
  }
  const float target = GameManger::instance ? GameManger::instance->maxValueofPloughToReach : 1;
  if (barFill && barMark && target != markedTarget_) PlaceMark(target);
  if (barFill && barLabel) {
    const int percent = PercentOfTarget(barFill->fillAmount(), target);
    if (barShown_.Changed(percent, barCaption)) {
      char label[64];
      std::snprintf(label, sizeof label, "%s %d%%", barCaption.c_str(), percent);
      barShown_.text = label;
    }
    if (barLabel->text != barShown_.text) barLabel->text = barShown_.text;
  }

  furrow::GameObject* vehicle =
      GameManger::instance ? GameManger::instance->currentPlayer.Get() : nullptr;
  furrow::LevelRoute* route = furrow::LevelRoute::Active();
  const int leg = route ? route->CurrentLeg() : -1;
  const bool driving = !panelUp && vehicle && vehicle->activeInHierarchy() && leg >= 0;
  if (guide) guide->SetActive(driving && !objective_.empty());
  if (!driving) return;
  if (objectiveLine && objectiveLine->text != shortLine_) objectiveLine->text = shortLine_;

  // Along the road: the distance left, and a point a little ahead to aim at.
  const furrow::Vector3 from = vehicle->transform().position();
  route->Ahead(leg, from, ahead_);
  float left = 0;
  furrow::Vector3 at = from, aim = ahead_.empty() ? from : ahead_.back();
  bool aimed = false;
  for (const furrow::Vector3& p : ahead_) {
    furrow::Vector3 step{p.x - at.x, 0, p.z - at.z};
    left += step.Length();
    if (!aimed && left >= lookAhead) {
      aim = p;
      aimed = true;
    }
    at = p;
  }
  if (arrow)
    arrow->angle = TurnDegrees(vehicle->transform().forward(), {aim.x - from.x, 0, aim.z - from.z});
  if (distance) {
    const int metres = static_cast<int>(std::lround(left));
    if (distanceShown_.Changed(metres, {})) {
      char text[32];
      std::snprintf(text, sizeof text, "%d m", metres);
      distanceShown_.text = text;
    }
    if (distance->text != distanceShown_.text) distance->text = distanceShown_.text;
  }
}
