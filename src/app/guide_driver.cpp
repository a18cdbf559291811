#include "app/guide_driver.h"

#include <cmath>
#include <cstdlib>

#include "app/frontend/ui_hit_test.h"
#include "app/scene_query.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/game_manger.h"
#include "menus/driving_guide.h"

namespace furrow {

namespace {
bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

// Degrees of arrow a driver lets pass before steering, and past which a target counts as
// behind.
constexpr float kStraightEnough = 8;
// Seconds without getting closer before the driver backs off, and how long it backs.
constexpr double kStuckSeconds = 3;
constexpr double kBackingSeconds = 1.6;
// Past this many degrees to the side and nearer than kNear metres, the target is inside the
// turning circle.
constexpr float kInsideTheCircle = 70;
constexpr int kNear = 6;
}  // namespace

GuideDriver::GuideDriver(World& world, SimulatedAdNetwork& ads)
    : world_(world), input_(world, ads) {}

void GuideDriver::Hold(std::string_view key, bool down) {
  auto it = held_.find(key);
  if (it == held_.end()) it = held_.emplace(std::string(key), false).first;
  bool& held = it->second;
  if (held == down) return;
  held = down;
  input_.Key(key, down);
}

void GuideDriver::LetGo() {
  for (std::string_view key : {"Up", "Down", "Left", "Right"}) Hold(key, false);
  closest_ = -1;
  reverseUntil_ = -1;
}

bool GuideDriver::Click(Button* button) {
  if (!button || !button->IsClickable() || !button->gameObject().rect) return false;
  const UiRect& r = *button->gameObject().rect;
  const float x = r.x + r.width / 2, y = r.y + r.height / 2;
  // Covered by something else, the button cannot be clicked there.
  if (UiHitTest::ButtonAt(world_, x, y) != button) return false;
  input_.PointerMoved(x, y);
  input_.PointerPressed(x, y);
  input_.PointerReleased(x, y);
  return true;
}

GuideDriver::Seen GuideDriver::Look() {
  Seen seen;
  auto* guide = dynamic_cast<DrivingGuide*>(FindComponent(world_, "DrivingGuide"));
  if (!guide || !guide->guide || !Shown(guide->guide.Get())) return seen;
  seen.driving = true;
  if (guide->arrow) seen.arrowDegrees = guide->arrow->angle;
  if (guide->distance) seen.metres = std::atoi(guide->distance->text.c_str());
  return seen;
}

std::string GuideDriver::ClickPanels(double now) {
  GameManger* gm = GameManger::instance.Get();
  if (!gm) return {};
  if (Shown(gm->gameCompletePanel.Get())) return {};  // the runner says what comes next
  if (Shown(gm->objectivePanel.Get())) {
    LetGo();
    // The okay button unlocks a while after the panel opens: a player tries again.
    if (Click(gm->okayButtonObjectivePanel.Get())) {
      nextDecision_ = now + 0.5;
      return "press OK";
    }
  }
  return {};
}

std::string GuideDriver::Tick(double now) {
  if (now >= nextDecision_) {
    nextDecision_ = now + kDecisionSeconds;
    std::string said = ClickPanels(now);
    if (!said.empty()) return said;
    Seen seen = Look();
    if (seen.driving)
      Drive(seen, now);
    else
      LetGo();
  }
  input_.ApplyDriving();
  return {};
}

void GuideDriver::Drive(const Seen& seen, double now) {
  const float a = seen.arrowDegrees;
  // Getting closer, or a new target (the distance jumps): not stuck.
  if (closest_ < 0 || seen.metres < closest_ || seen.metres > closest_ + 4) {
    closest_ = seen.metres;
    closestAt_ = now;
  }
  if (now < reverseUntil_) {
    Hold("Up", false);
    Hold("Down", true);
    Hold("Left", reverseSteer_ < 0);
    Hold("Right", reverseSteer_ > 0);
    return;
  }
  if (now - closestAt_ > kStuckSeconds) {
    // Back off with the wheels turned away from where the arrow points, which swings the nose
    // toward it.
    reverseUntil_ = now + kBackingSeconds;
    reverseSteer_ = a > 0 ? -1.0f : 1.0f;
    closest_ = -1;
    closestAt_ = now + kBackingSeconds;
    return;
  }
  const float off = std::fabs(a);
  if (off > kInsideTheCircle && seen.metres >= 0 && seen.metres < kNear) {
    // Too close to the side to turn onto: back up with the wheels the other way, which
    // swings the nose toward it (a three-point turn).
    reverseUntil_ = now + kBackingSeconds / 2;
    reverseSteer_ = a > 0 ? -1.0f : 1.0f;
    return;
  }
  // Slow into a sharp turn, as a driver eases off: the throttle comes in pulses.
  ++pulse_;
  const bool throttle = off <= 25 || (off <= 60 ? pulse_ % 2 == 0 : pulse_ % 3 == 0);
  Hold("Down", false);
  Hold("Up", throttle);
  Hold("Left", a < -kStraightEnough);
  Hold("Right", a > kStraightEnough);
}

}  // namespace furrow
