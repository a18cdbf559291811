#include "app/frontend/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/frontend/ui_clip.h"
#include "app/frontend/ui_hit_test.h"
#include "app/frontend/ui_order.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"

namespace furrow {

namespace {

float CentreX(const Button& b) { return b.gameObject().rect->x + b.gameObject().rect->width / 2; }
float CentreY(const Button& b) { return b.gameObject().rect->y + b.gameObject().rect->height / 2; }

bool Contains(const std::vector<Button*>& list, const Button* b) {
  return std::find(list.begin(), list.end(), b) != list.end();
}

bool Holds(const std::vector<Ref<Button>>& list, const Button* b) {
  return std::any_of(list.begin(), list.end(), [b](const Ref<Button>& r) { return r == b; });
}

// The enabled scrolling list the button is an item of, or null.
ScrollRect* ListOf(const Button& button) {
  for (const Transform* t = button.gameObject().transform().parent(); t; t = t->parent())
    if (auto* scroll = t->gameObject().GetComponent<ScrollRect>();
        scroll && scroll->isActiveAndEnabled() && t->gameObject().rect)
      return scroll;
  return nullptr;
}

// An item of a list that lies outside the list's view, in a list the pointer can reach: the
// keys may go there, and the list follows.
bool ScrolledAway(const std::vector<GameObject*>& order, const Button& button) {
  ScrollRect* list = ListOf(button);
  if (!list) return false;
  const UiRect& view = *list->gameObject().rect;
  if (UiRectContains(view, CentreX(button), CentreY(button))) return false;
  for (GameObject* at =
           UiHitTest::TargetAt(order, view.x + view.width / 2, view.y + view.height / 2);
       at;) {
    if (at == &list->gameObject()) return true;
    Transform* parent = at->transform().parent();
    at = parent ? &parent->gameObject() : nullptr;
  }
  return false;
}

// Moves the button's list so the button is in its view, with a little room round it.
void ScrollIntoView(Button* button) {
  ScrollRect* list = button ? ListOf(*button) : nullptr;
  if (!list) return;
  constexpr float kRoom = 24;
  const UiRect& view = *list->gameObject().rect;
  const UiRect& r = *button->gameObject().rect;
  auto along = [](float start, float size, float viewStart, float viewSize) {
    if (start < viewStart) return viewStart - start + kRoom;
    if (start + size > viewStart + viewSize) return viewStart + viewSize - (start + size) - kRoom;
    return 0.0f;
  };
  list->ScrollBy(along(r.x, r.width, view.x, view.width),
                 along(r.y, r.height, view.y, view.height));
}

}  // namespace

std::vector<Button*> UiFocus::Reachable(World& world) {
  std::vector<GameObject*> order = UiOrder::Collect(world);
  std::vector<Button*> out;
  for (GameObject* object : order) {
    Button* button = object->GetComponent<Button>();
    if (!button || !button->IsClickable()) continue;
    if (UiHitTest::ButtonAt(order, CentreX(*button), CentreY(*button)) == button ||
        ScrolledAway(order, *button))
      out.push_back(button);
  }
  // Rows first: a row starts at the highest middle not yet placed and takes every button
  // whose middle lies within a few units below it; so the order depends only on where the
  // buttons are.
  std::stable_sort(out.begin(), out.end(),
                   [](const Button* a, const Button* b) { return CentreY(*a) < CentreY(*b); });
  for (std::size_t start = 0; start < out.size();) {
    std::size_t end = start + 1;
    while (end < out.size() && CentreY(*out[end]) - CentreY(*out[start]) <= 20) ++end;
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start),
                     out.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Button* a, const Button* b) { return CentreX(*a) < CentreX(*b); });
    start = end;
  }
  return out;
}

void UiFocus::Update(World& world) {
  std::vector<Button*> reachable = Reachable(world);
  std::vector<Ref<Button>> defaults;
  Button* opened = nullptr;
  Button* firstDefault = nullptr;
  for (Button* b : reachable)
    if (b->defaultFocus) {
      defaults.emplace_back(b);
      if (!firstDefault) firstDefault = b;
      if (!Holds(defaults_, b) && !opened) opened = b;
    }
  defaults_ = std::move(defaults);
  // The focus stays where the player put it while that button can be reached; a panel that
  // opens over it (a popup covers what is under it) hands it to the panel's default.
  if (focused_ && Contains(reachable, focused_.Get())) return;
  focused_ = opened ? opened : (focused_ ? firstDefault : nullptr);
}

void UiFocus::Focus(Button* button) {
  focused_ = button;
  ScrollIntoView(button);
}

void UiFocus::Move(World& world, Direction direction) {
  std::vector<Button*> reachable = Reachable(world);
  if (reachable.empty()) return;
  Button* from = focused_.Get();
  if (!from || !Contains(reachable, from)) {
    Focus(reachable.front());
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
  if (best) Focus(best);
}

void UiFocus::Next(World& world, bool backwards) {
  std::vector<Button*> reachable = Reachable(world);
  if (reachable.empty()) return;
  auto at = std::find(reachable.begin(), reachable.end(), focused_.Get());
  if (at == reachable.end()) {
    Focus(backwards ? reachable.back() : reachable.front());
    return;
  }
  std::ptrdiff_t i = at - reachable.begin();
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(reachable.size());
  Focus(reachable[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)]);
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
