/*
 * Each Update turns the object by a step scaled to the frame time, 0.2 degrees for a 0.02 second
 * frame, so the speed is independent of frame rate.
 */
#include "progress/inapp_camera_rotator.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {
constexpr float kDegreesPerSecond = 10;
}  // namespace

void InappCameraRotator::Describe(furrow::TypeBuilder<InappCameraRotator>& type) {
  type.Field("player", &InappCameraRotator::player);
}

void InappCameraRotator::Update() {
  transform().RotateAround(player->transform().position(), furrow::Vector3::Up(),
                           kDegreesPerSecond * furrow::Time::deltaTime());
}
