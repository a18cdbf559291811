#include "gameplay/camera_look_at.h"

#include "engine/transform.h"

void CameraLookAt::Describe(furrow::TypeBuilder<CameraLookAt>& type) {
  type.Field("target", &CameraLookAt::target);
}

void CameraLookAt::Update() { transform().LookAt(target->position()); }
