#include "menus/driving_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/field_cells.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/game_manger.h"
#include "gameplay/player_checker.h"
#include "vehicle/vehicle_controller.h"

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
      .Field("lookAhead", &DrivingGuide::lookAhead)
      .Field("behindPenalty", &DrivingGuide::behindPenalty);
}

namespace {

// A sentence that sets the scene ("The field is levelled and ready.") rather than saying
// what to do, which starts on a verb ("Drive to the red barn").
bool TellsTheStory(std::string_view sentence) {
  for (std::string_view opener :
       {"The ", "A ", "An ", "Your ", "Last ", "This ", "It ", "Its ", "Our ", "There ",
        // the German catalogue's: a task there starts on its verb too
        "Der ", "Die ", "Das ", "Ein ", "Eine ", "Dein ", "Deine ", "Es ", "Unser ", "Unsere "})
    if (sentence.starts_with(opener)) return true;
  return false;
}

}  // namespace

std::string DrivingGuide::ShortLine(const std::string& objective) {
  // The first sentence that says what to do, past any that tell the story.
  std::string_view rest = objective;
  std::string_view task = rest;
  while (!rest.empty()) {
    const std::size_t stop = rest.find(". ");
    task = rest.substr(0, stop);
    if (stop == std::string_view::npos || !TellsTheStory(task)) break;
    rest = rest.substr(stop + 2);
  }
  task = task.substr(0, task.find_first_of(":."));
  return std::string(task);
}

int DrivingGuide::PercentOfTarget(float fill, float target, bool done) {
  if (done) return 100;
  if (target <= 0) return 99;
  // The small allowance keeps a fill summed cell by cell from reading a percent short.
  const double percent = std::floor(static_cast<double>(fill) / target * 100 + 1e-3);
  return static_cast<int>(std::clamp(percent, 0.0, 99.0));
}

// Uses the cross and dot products of the x and z parts, so neither vector has to be normalized.
// Forward (0, 0, 1) and toward (1, 0, 0) give cross 1 and dot 0, hence 90 degrees to the right;
// toward (-1, 0, 0) gives -90.
float DrivingGuide::TurnDegrees(furrow::Vector3 forward, furrow::Vector3 toward) {
  float cross = forward.z * toward.x - forward.x * toward.z;
  float dot = forward.x * toward.x + forward.z * toward.z;
  if (cross == 0 && dot == 0) return 0;
  return std::atan2(cross, dot) / furrow::kDegToRad;
}

// The first call reports a change even for 0 and empty words, which equal the initial values,
// because known is still false.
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

namespace {
void ForEachInTree(furrow::GameObject& root,
                   const std::function<void(furrow::GameObject&)>& visit) {
  visit(root);
  for (furrow::Transform* child : root.transform().children())
    ForEachInTree(child->gameObject(), visit);
}
}  // namespace

void DrivingGuide::ReadField(furrow::LevelRoute& route) {
  if (cellsOf_.Get() == &route) return;
  cellsOf_ = &route;
  cells_.clear();
  boundaries_.clear();
  skipped_.clear();
  cell_.Reset();
  leaving_ = false;
  inField_ = false;
  ForEachInTree(route.gameObject(), [&](furrow::GameObject& go) {
    if (field_cells::IsCell(go)) cells_.push_back(furrow::Ref<furrow::GameObject>(&go));
    if (go.CompareTag("PloughFieldBoundary"))
      if (auto* c = go.GetComponent<furrow::Collider>())
        boundaries_.push_back(furrow::Ref<furrow::Collider>(c));
  });
}

const furrow::Collider* DrivingGuide::FieldAround(furrow::Vector3 p, float within) const {
  for (const furrow::Ref<furrow::Collider>& ref : boundaries_) {
    const furrow::Collider* boundary = ref.Get();
    if (!boundary || !boundary->gameObject().activeInHierarchy()) continue;
    const furrow::PhysicsShape field = boundary->WorldShape();
    if (p.x > field.boundsMin.x + within && p.x < field.boundsMax.x - within &&
        p.z > field.boundsMin.z + within && p.z < field.boundsMax.z - within)
      return boundary;
  }
  return nullptr;
}

bool DrivingGuide::ToolRaised() {
  // The tool rises as the vehicle crosses out of the field and comes down only as it enters
  // anew; after the field work nothing lowers it again.
  if (GameManger::instance && GameManger::instance->setOffOnce) return false;
  const AttachedToolsTractor* tools = AttachedToolsTractor::instance.Get();
  const furrow::GameObject* tool = tools ? tools->currentlyAttachedTool.Get() : nullptr;
  return tool && tool->activeInHierarchy() && tool->transform().childCount() > 0 &&
         !tool->transform().children()[0]->gameObject().activeSelf();
}

bool DrivingGuide::WayOut(const furrow::LevelRoute& route, int leg, const furrow::Collider& field,
                          furrow::Vector3& gate, furrow::Vector3& beyond) const {
  const std::vector<furrow::Vector3> points = route.Leg(leg);
  const furrow::PhysicsShape shape = field.WorldShape();
  auto within = [&](furrow::Vector3 p, float margin) {
    return p.x > shape.boundsMin.x - margin && p.x < shape.boundsMax.x + margin &&
           p.z > shape.boundsMin.z - margin && p.z < shape.boundsMax.z + margin;
  };
  // The road into the field, walked back from its end: where it leaves the field is the gate.
  for (std::size_t i = points.size(); i-- > 1;) {
    const furrow::Vector3 inner = points[i], outer = points[i - 1];
    if (within(outer, kClearOfTheField)) continue;
    constexpr int kSamples = 64;
    for (int k = 1; k <= kSamples; ++k) {
      furrow::Vector3 p = furrow::Vector3::Lerp(inner, outer, static_cast<float>(k) / kSamples);
      if (!within(p, kClearOfTheField)) {
        gate = inner;
        beyond = p;
        return true;
      }
    }
  }
  return false;
}

furrow::GameObject* DrivingGuide::CellToWork(const furrow::Transform& vehicle) {
  // Inside a field's fence the arrow leads to its ground; outside, the road leads to the gate.
  // The boundary reaches past the fence: only well within it is the vehicle in the field.
  // Once in, the vehicle stays in until it leaves the boundary: by the fence the arrow still
  // leads to the ground left there, not out along the road.
  const furrow::Vector3 p = vehicle.position();
  inField_ = FieldAround(p, inField_ ? 0 : kWithin) != nullptr;
  if (!inField_) return nullptr;
  // A player's pace: the choice is looked at again a few times a second, or once it is worked.
  furrow::GameObject* kept = cell_.Get();
  const double now = furrow::Time::time();
  if (kept && !field_cells::Unworked(*kept)) workedAt_ = now;
  if (kept && now - std::max(workedAt_, cellSince_) > kGiveUpSeconds) {
    // Inside the turning circle or hard by a fence: try other ground for a while, the cells
    // about this one too.
    const furrow::Vector3 at = kept->transform().position();
    for (const furrow::Ref<furrow::GameObject>& ref : cells_)
      if (const furrow::GameObject* cell = ref.Get();
          cell && furrow::Vector3::Distance(cell->transform().position(), at) < kSkipAround)
        skipped_[cell] = now + kSkipSeconds;
    kept = nullptr;
    cell_.Reset();
    workedAt_ = now;
  }
  if (kept && field_cells::Unworked(*kept) && now - cellChosenAt_ < 0.25) return kept;
  cellChosenAt_ = now;
  // The tool trails the vehicle: the vehicle is led to where its tool passes over the cell.
  const furrow::GameObject& body = vehicle.gameObject();
  furrow::Vector3 worker = p;
  if (auto* tool = body.GetComponentInChildren<FieldPloughingScript>())
    worker = tool->transform().position();
  trail_ = p - worker;
  trail_.y = 0;
  // The way there is an arc from the vehicle's heading; one tighter than the vehicle can turn
  // needs a loop first.
  const furrow::Vector3 heading = vehicle.forward();
  float turnRadius = 4;
  if (auto* driving = body.GetComponent<furrow::VehicleController>();
      driving && driving->maxSteerAngle > 0 && driving->maxSteerAngle < 90)
    turnRadius = driving->wheelBase / std::tan(driving->maxSteerAngle * furrow::kDegToRad);
  auto score = [&](const furrow::GameObject& cell) {
    furrow::Vector3 to = cell.transform().position() + trail_ - p;
    to.y = 0;
    const float d = to.Length();
    if (d < 1e-3f) return 0.0f;
    const float turn = std::fabs(TurnDegrees(heading, to)) * furrow::kDegToRad;
    const float sine = std::sin(turn);
    const float radius = sine > 1e-3f ? d / (2 * sine) : std::numeric_limits<float>::max();
    float arc = sine > 1e-3f ? radius * 2 * turn : d;
    if (turn > kQuarterTurn && radius < turnRadius * kTurnMargin)
      arc += behindPenalty * 2 * furrow::kPi;  // a loop to come round to it
    else if (radius < turnRadius * kTurnMargin)
      arc += behindPenalty * 2 * furrow::kPi * 0.5f;
    return arc;
  };
  furrow::Rigidbody* own = body.GetComponent<furrow::Rigidbody>();
  auto roomFor = [&](const furrow::GameObject& cell) {
    furrow::Vector3 at = cell.transform().position() + trail_;
    return !world().physics().AnySolidInSphere({at.x, 1.3f, at.z}, kRoom, own);
  };
  furrow::GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  // The last ground left may all be hard by a fence or given up a moment ago: the arrow
  // still points at it rather than nowhere.
  for (const bool choosy : {true, false}) {
    for (const furrow::Ref<furrow::GameObject>& ref : cells_) {
      furrow::GameObject* cell = ref.Get();
      if (!cell || !cell->activeInHierarchy() || !field_cells::Unworked(*cell)) continue;
      auto skip = skipped_.find(cell);
      if (choosy && skip != skipped_.end() && skip->second > now) continue;
      // The room is asked last: a physics query for each cell would cost more than the rest.
      if (float s = score(*cell); s < bestScore && (!choosy || roomFor(*cell))) {
        bestScore = s;
        best = cell;
      }
    }
    if (best) break;
  }
  // The arrow keeps to its cell unless another is clearly nearer, so it does not flicker.
  constexpr float kClearlyNearer = 2;
  if (kept && field_cells::Unworked(*kept) && best && score(*kept) < bestScore + kClearlyNearer)
    best = kept;
  if (!kept) cellSince_ = now;
  cell_ = best;
  return best;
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
    const bool done = GameManger::instance && GameManger::instance->checkForPloughingNow;
    const int percent = PercentOfTarget(barFill->fillAmount(), target, done);
    if (barShown_.Changed(percent, barCaption)) {
      barShown_.text =
          furrow::TrFormat("{0} {1}%", {furrow::Tr(barCaption), std::to_string(percent)});
    }
    if (barLabel->text != barShown_.text) barLabel->text = barShown_.text;
  }

  furrow::GameObject* vehicle =
      GameManger::instance ? GameManger::instance->currentPlayer.Get() : nullptr;
  furrow::LevelRoute* route = furrow::LevelRoute::Active();
  const int leg = route ? route->CurrentLeg() : -1;
  const bool driving = !panelUp && vehicle && vehicle->activeInHierarchy() && leg >= 0;
  if (guide) guide->SetActive(driving && !objective_.empty());
  if (!driving) {
    guideWasUp_ = false;
    return;
  }

  const furrow::Vector3 from = vehicle->transform().position();
  float left = 0;
  furrow::Vector3 aim = from;
  furrow::Collider* entry = route->LegTrigger(leg);
  const bool fieldStep = entry && entry->GetComponent<PlayerChecker>();
  if (fieldStep) ReadField(*route);
  const std::string* line = &shortLine_;
  // A tool raised inside the field: out through the gate, clear of the field, and back in.
  const bool raised = fieldStep && ToolRaised();
  if (!raised) leaving_ = false;
  const furrow::Collider* field =
      raised ? FieldAround(from, leaving_ ? -kClearOfTheField : 0) : nullptr;
  furrow::Vector3 gate, beyond;
  const bool wantOut = field && WayOut(*route, leg, *field, gate, beyond);
  if (wantOut) {
    gate_ = gate;
    beyond_ = beyond;
  }
  // A tool on the field's edge can go up and down from one frame to the next: the guide sends
  // the vehicle out only once the tool has stayed up a moment, so its line does not flicker,
  // and back to work as soon as the tool is down.
  const double now = furrow::Time::time();
  if (!wantOut || !guideWasUp_) {
    showingOut_ = wantOut;
    outWantedSince_ = now;
  } else if (now - outWantedSince_ >= kSettleSeconds) {
    showingOut_ = true;
  }
  guideWasUp_ = true;
  if (raised) inField_ = false;  // the tool comes down only on entering anew
  if (showingOut_) {
    leaving_ = true;
    line = &toolUpLine;
    const furrow::Vector3 toGate{gate_.x - from.x, 0, gate_.z - from.z};
    const furrow::Vector3 toBeyond{beyond_.x - from.x, 0, beyond_.z - from.z};
    // To the gate first, unless already through it; then on to clear of the field.
    const bool atTheGate = toGate.Length() < kAtTheGate || toBeyond.Length() < toGate.Length();
    aim = atTheGate ? beyond_ : gate_;
    left = atTheGate ? toBeyond.Length()
                     : toGate.Length() +
                           furrow::Vector3{beyond_.x - gate_.x, 0, beyond_.z - gate_.z}.Length();
    if (toBeyond.Length() < kAtTheGate) leaving_ = false;  // out: the road leads back in
  } else if (furrow::GameObject* cell =
                 fieldStep && !raised ? CellToWork(vehicle->transform()) : nullptr) {
    aim = cell->transform().position() + trail_;
    left = furrow::Vector3{aim.x - from.x, 0, aim.z - from.z}.Length();
  } else {
    // Along the road: the distance left, and a point a little ahead to aim at.
    route->Ahead(leg, from, ahead_);
    furrow::Vector3 at = from;
    aim = ahead_.empty() ? from : ahead_.back();
    bool aimed = false;
    for (const furrow::Vector3& p : ahead_) {
      furrow::Vector3 step{p.x - at.x, 0, p.z - at.z};
      const float length = step.Length();
      // The point just so far on, not the next corner: aiming at a corner cuts it, and a
      // corner by a gate puts the vehicle on the gate post.
      if (!aimed && left + length >= lookAhead) {
        aim = length > 0 ? at + step * ((lookAhead - left) / length) : p;
        aimed = true;
      }
      left += length;
      at = p;
    }
  }
  if (objectiveLine && objectiveLine->text != *line) objectiveLine->text = *line;
  if (arrow)
    arrow->angle = TurnDegrees(vehicle->transform().forward(), {aim.x - from.x, 0, aim.z - from.z});
  if (distance) {
    const int metres = static_cast<int>(std::lround(left));
    if (distanceShown_.Changed(metres, {})) {
      distanceShown_.text = furrow::TrFormat("{0} m", {std::to_string(metres)});
    }
    if (distance->text != distanceShown_.text) distance->text = distanceShown_.text;
  }
}
