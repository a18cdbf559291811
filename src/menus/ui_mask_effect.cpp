/*
 * Enabling sets two opposite end points around the local origin, and a coroutine then moves the
 * sprite towards one and the other in turn, a step per frame. Each step goes through MoveSprite,
 * which shifts the sprite's local position and the rectangles of its subtree together. Disabling
 * ends every sweep that is running.
 */
#include "menus/ui_mask_effect.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void UIMaskEffect::Describe(furrow::TypeBuilder<UIMaskEffect>& type) {
  type.Field("playOnEnable", &UIMaskEffect::playOnEnable)
      .Field("maskedSprite", &UIMaskEffect::maskedSprite)
      .Field("Axis", &UIMaskEffect::Axis, {"X", "Y", "Z"})
      .Field("positionDelta", &UIMaskEffect::positionDelta)
      .Field("speed", &UIMaskEffect::speed)
      .Field("loopTime", &UIMaskEffect::loopTime)
      .Method("PlayEffect", &UIMaskEffect::PlayEffect)
      .Method("StopEffect", &UIMaskEffect::StopEffect);
}

void UIMaskEffect::OnEnable() {
  switch (Axis) {
    case AvailableAxis::Y:
      startPosition = {0, positionDelta, 0};
      break;
    case AvailableAxis::Z:
      startPosition = {0, 0, positionDelta};
      break;
    default:
      startPosition = {positionDelta, 0, 0};
      break;
  }
  // With the default delta of 300 on X the ends are (300, 0, 0) and (-300, 0, 0). They lie 600
  // units apart, which a speed of 200 covers in the 3 seconds of one half.
  endPosition = -startPosition;
  if (playOnEnable) PlayEffect();
}

// Coroutines of a behaviour that is only disabled would go on.
void UIMaskEffect::OnDisable() { StopEffect(); }

void UIMaskEffect::PlayEffect() { StartCoroutine(Sweep(), "Sweep"); }

void UIMaskEffect::StopEffect() { StopAllCoroutines(); }

furrow::Routine UIMaskEffect::Sweep() {
  // Read at each half: enabling again recomputes the end points.
  const furrow::Vector3* const targets[] = {&startPosition, &endPosition};
  for (;;) {
    for (const furrow::Vector3* target : targets) {
      float timer = 0;
      while (timer < loopTime) {
        const float step = furrow::Time::unscaledDeltaTime();
        timer += step;
        MoveSprite(*target, step * speed);
        co_await furrow::NextFrame{};
      }
    }
    // With a loopTime of zero or less neither half waits, so this wait is what hands control back
    // on each round.
    co_await furrow::NextFrame{};
  }
}

void UIMaskEffect::MoveSprite(furrow::Vector3 target, float maxDelta) {
  furrow::Transform& sprite = *maskedSprite;
  const furrow::Vector3 from = sprite.localPosition();
  const furrow::Vector3 to = furrow::Vector3::MoveTowards(from, target, maxDelta);
  sprite.SetLocalPosition(to);
  // Front ends draw UI at its rectangles, so those follow the sprite; screen y points down.
  const float dx = to.x - from.x, dy = from.y - to.y;
  // Visits the sprite and all its descendants with an explicit stack; an object without a
  // rectangle is left as it is, but its children are still visited.
  std::vector<furrow::Transform*> stack{&sprite};
  while (!stack.empty()) {
    furrow::Transform* t = stack.back();
    stack.pop_back();
    if (auto& rect = t->gameObject().rect) {
      rect->x += dx;
      rect->y += dy;
    }
    for (furrow::Transform* child : t->children()) stack.push_back(child);
  }
}
