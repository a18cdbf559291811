/*
 * Turns its object to the target's position each frame and, when it shows nothing itself, claims
 * the camera at cut-scene priority.
 */
#include "gameplay/camera_look_at.h"

#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void CameraLookAt::Describe(furrow::TypeBuilder<CameraLookAt>& type) {
  type.Field("target", &CameraLookAt::target);
}

void CameraLookAt::OnEnable() {
  if (!gameObject().visual) world().camera().Claim(*this, furrow::CameraPriority::CutScene);
}

// Called for guide arrows too, which never claimed the view.
void CameraLookAt::OnDisable() { world().camera().Release(*this); }

void CameraLookAt::Update() { transform().LookAt(target->position()); }
