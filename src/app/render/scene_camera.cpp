/*
 * Picks the pose to draw from: the current viewpoint's, interpolated when poses are given, and
 * kept in last_ for calls that find no viewpoint.
 */
#include "app/render/scene_camera.h"

#include "app/render/pose_interpolation.h"
#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace furrow {

CameraPose SceneCamera::Pick(World& world, const PoseInterpolation* poses) {
  if (const GameObject* view = world.camera().Viewpoint()) {
    const PoseInterpolation::Pose pose =
        poses ? poses->Of(*view)
              : PoseInterpolation::Pose{view->transform().position(), view->transform().rotation()};
    last_ = CameraPose{pose.position, pose.rotation};
  }
  // Not stored in last_, so it serves only until a viewpoint is found.
  if (!last_) return {{0, 6, -14}, Quaternion::Euler(15, 0, 0)};
  return *last_;
}

}  // namespace furrow
