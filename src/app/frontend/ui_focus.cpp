#include "app/frontend/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/frontend/ui_hit_test.h"
#include "app/frontend/ui_order.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace furrow {

namespace {

float CentreX(const Button& b) { return b.gameObject().rect->x + b.gameObject().rect->width / 2; }
float CentreY(const Button& b) { return b.gameObject().rect->y + b.gameObject().rect->height / 2; }

bool Contains(const std::vector<Button*>& list, const Button* b) {
  return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

std::vector<Button*> UiFocus::Reachable(World& world) {
  std::vector<GameObject*> order = UiOrder::Collect(world);
  std::vector<Button*> out;
  for (GameObject* object : order) {
    Button* button = object->GetComponent<Button>();
    if (!button || !button->IsClickable()) continue;
    if (UiHitTest::ButtonAt(order, CentreX(*button), CentreY(*button)) == button)
      out.push_back(button);
  }
  std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
    // Rows first: buttons whose middles are within a few units share a row.
    if (std::fabs(CentreY(*a) - CentreY(*b)) > 20) return CentreY(*a) < CentreY(*b);
    return CentreX(*a) < CentreX(*b);
  });
  return out;
}

void UiFocus::Update(World& world) {
  std::vector<Button*> reachable = Reachable(world);
  std::set<const Button*> defaults;
  Button* opened = nullptr;
  for (Button* b : reachable)
    if (b->defaultFocus) {
      defaults.insert(b);
      if (!defaults_.count(b) && !opened) opened = b;
    }
  defaults_ = std::move(defaults);
  if (opened)
    focused_ = opened;
  else if (focused_ && !Contains(reachable, focused_.Get()))
    focused_ = defaults_.empty() ? nullptr : const_cast<Button*>(*defaults_.begin());
}

void UiFocus::Move(World& world, Direction direction) {
  std::vector<Button*> reachable = Reachable(world);
  if (reachable.empty()) return;
  Button* from = focused_.Get();
  if (!from || !Contains(reachable, from)) {
    focused_ = reachable.front();
    return;
  }
  const float fx = CentreX(*from), fy = CentreY(*from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : reachable) {
    if (b == from) continue;
    float dx = CentreX(*b) - fx, dy = CentreY(*b) - fy;
    // Along: how far that way; across: how far off the line, which counts double.
    float along = direction == Direction::Left    ? -dx
                  : direction == Direction::Right ? dx
                  : direction == Direction::Up    ? -dy
                                                  : dy;
    float across = direction == Direction::Left || direction == Direction::Right ? std::fabs(dy)
                                                                                 : std::fabs(dx);
    if (along <= 1) continue;
    float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;
}

void UiFocus::Next(World& world, bool backwards) {
  std::vector<Button*> reachable = Reachable(world);
  if (reachable.empty()) return;
  auto at = std::find(reachable.begin(), reachable.end(), focused_.Get());
  if (at == reachable.end()) {
    focused_ = backwards ? reachable.back() : reachable.front();
    return;
  }
  std::ptrdiff_t i = at - reachable.begin();
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(reachable.size());
  focused_ = reachable[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
}

bool UiFocus::Press() {
  Button* b = focused_.Get();
  return b && b->Click();
}

bool UiFocus::Cancel(World& world) {
  for (Button* b : Reachable(world))
    if (b->cancel) return b->Click();
  return false;
}

}  // namespace furrow
