/*
 * Turns its object a small step around the player's current position on each update.
 */
#include "progress/inapp_camera_rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace {
constexpr float kDegreesPerSecond = 10;
}  // namespace

void InappCameraRotator::Describe(furrow::TypeBuilder<InappCameraRotator>& type) {
  type.Field("player", &InappCameraRotator::player);
}

void InappCameraRotator::Update() {
  // Scaling by deltaTime keeps the turn rate independent of frame rate: a 0.02 s frame turns 0.2
  // degrees.
  transform().RotateAround(player->transform().position(), furrow::Vector3::Up(),
                           kDegreesPerSecond * furrow::Time::deltaTime());
}
