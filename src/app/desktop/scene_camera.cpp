/*
 * Chooses the pose the world is seen from. Pick searches the tree under each root for the object
 * of the highest rank and remembers its pose for later calls that find none.
 */
#include "app/desktop/scene_camera.h"

#include "engine/world.h"
#include "gameplay/camera_look_at.h"
#include "gameplay/final_cam_controller.h"
#include "vehicle/driving_camera.h"

namespace furrow {

namespace {

// Ordered by priority and compared as numbers, so a new kind must stand where it ranks.
enum Rank { kNone, kMainCamera, kDriving, kCutScene, kLevelEnd };

template <class T>
bool Carries(const GameObject& object) {
  const T* c = object.GetComponent<T>();
  return c && c->enabled();
}

Rank RankOf(const GameObject& object) {
  if (Carries<FinalCamController>(object)) return kLevelEnd;
  // A guide arrow turns at its target too; a camera rig is the one with nothing to show.
  if (Carries<CameraLookAt>(object) && !object.visual) return kCutScene;
  if (Carries<DrivingCamera>(object)) return kDriving;
  return kNone;
}

void Search(GameObject& object, Rank& best, GameObject*& found) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  Rank rank = RankOf(object);
  // Strictly greater, so among equals the object met first wins, also across roots.
  if (rank > best) {
    best = rank;
    found = &object;
  }
  for (Transform* child : object.transform().children()) Search(child->gameObject(), best, found);
}

}  // namespace

CameraPose SceneCamera::Pick(World& world) {
  Rank best = kNone;
  GameObject* found = nullptr;
  for (GameObject* root : world.roots()) {
    Search(*root, best, found);
    // The name counts only on a root, and a later root's tree can still outrank it.
    if (best < kMainCamera && root->name() == "MainCamera" && root->activeInHierarchy()) {
      best = kMainCamera;
      found = root;
    }
  }
  if (found) last_ = CameraPose{found->transform().position(), found->transform().rotation()};
  if (!last_) return {{0, 6, -14}, Quaternion::Euler(15, 0, 0)};
  return *last_;
}

}  // namespace furrow
