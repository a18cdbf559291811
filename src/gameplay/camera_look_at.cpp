/*
 * Claims the view at cut-scene priority for an object without a visual, releases it on disable,
 * and aims the object at its target on each update.
 */
#include "gameplay/camera_look_at.h"

#include "engine/current_camera.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

void CameraLookAt::Describe(furrow::TypeBuilder<CameraLookAt>& type) {
  type.Field("target", &CameraLookAt::target);
}

void CameraLookAt::OnEnable() {
  if (!gameObject().visual) world().camera().Claim(*this, furrow::CameraPriority::CutScene);
}

void CameraLookAt::OnDisable() { world().camera().Release(*this); }

void CameraLookAt::Update() { transform().LookAt(target->position()); }
