/*
 * Keeps the cameras' claims in order and picks the viewpoint afresh on each query, so a disabled
 * or destroyed camera is passed over even if it never released.
 */
#include "engine/core/current_camera.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace furrow {

void CurrentCamera::Claim(Component& camera, CameraPriority priority) {
  // Dropping the old claim first keeps one per camera and moves it to the end, making it the
  // latest among equals.
  Release(camera);
  claims_.push_back({Ref<Component>(&camera), priority});
}

void CurrentCamera::Release(const Component& camera) {
  // Claims of cameras that no longer exist are swept out too.
  std::erase_if(claims_, [&](const Holder& h) { return !h.camera || h.camera.Get() == &camera; });
}

GameObject* CurrentCamera::Viewpoint() const {
  const Holder* best = nullptr;
  for (const Holder& h : claims_) {
    Component* camera = h.camera.Get();
    if (!camera || !camera->isActiveAndEnabled() || camera->gameObject().destroyRequested())
      continue;
    // With >=, a later claim beats an earlier one of equal priority.
    if (!best || h.priority >= best->priority) best = &h;
  }
  if (best) return &best->camera->gameObject();
  for (GameObject* root : world_.roots())
    if (root->name() == "MainCamera" && root->activeInHierarchy()) return root;
  return nullptr;
}

}  // namespace furrow
