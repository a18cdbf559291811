/*
 * Remembers where moving objects stood before a fixed step and blends from there to their present
 * pose when they are drawn. Record must run before the step, SetBlend then sets the fraction for
 * the frame, and Of answers for each object. Movement is noticed by comparing each transform's
 * change counter with the one seen at the previous Record.
 */
#include "app/render/pose_interpolation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/current_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The shorter way round, normalised; exact at either end.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation, so a negative dot means the flipped one
  // is nearer.
  const float sign = dot < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
               a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length < 1e-6f) return b;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

bool Same(const PoseInterpolation::Pose& a, Vector3 position, Quaternion rotation) {
  return a.position.x == position.x && a.position.y == position.y && a.position.z == position.z &&
         a.rotation.x == rotation.x && a.rotation.y == rotation.y && a.rotation.z == rotation.z &&
         a.rotation.w == rotation.w;
}

}  // namespace

void PoseInterpolation::Record(World& world) {
  // Found again only when the tree has changed; what was moving is kept as moving.
  if (found_ != world.treeChanges()) {
    drawn_.clear();
    for (GameObject* root : world.roots()) FindDrawn(*root);
    // FindDrawn has just stored the present counters, which would make everything look still.
    // Setting the counter one back for objects kept last time makes the loop below keep them
    // again, so they do not jump. This has to happen before kept_ is cleared.
    for (Drawn& d : drawn_)
      if (kept_.contains(d.object->life().get())) --d.poseChanges;
    found_ = world.treeChanges();
  }
  kept_.clear();
  for (Drawn& d : drawn_) {
    const Transform& t = d.object->transform();
    const std::uint32_t changes = t.poseChanges();
    // With 7 stored and 8 now, the pose is kept; if the next Record still finds 8, the object
    // drops out of kept_ and is drawn where it is.
    if (changes == d.poseChanges) continue;
    d.poseChanges = changes;
    kept_[d.object->life().get()] = Kept{d.object->life(), Pose{t.position(), t.rotation()}};
  }
  // The viewpoint is kept whether or not it moved or has a visual.
  if (GameObject* view = world.camera().Viewpoint()) {
    const Transform& t = view->transform();
    kept_[view->life().get()] = Kept{view->life(), Pose{t.position(), t.rotation()}};
  }
}

void PoseInterpolation::FindDrawn(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  if (object.visual) drawn_.push_back({&object, object.transform().poseChanges()});
  for (Transform* child : object.transform().children()) FindDrawn(child->gameObject());
}

void PoseInterpolation::SetBlend(float blend) {
  // std::clamp would let a NaN through into every blended pose, so anything not finite means
  // today's pose.
  blend_ = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 1.0f;
}

PoseInterpolation::Pose PoseInterpolation::Of(const GameObject& object) const {
  const Transform& t = object.transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  if (blend_ >= 1) return {position, rotation};
  const auto found = kept_.find(object.life().get());
  // Unmoved things are drawn exactly where they are.
  if (found == kept_.end() || Same(found->second.pose, position, rotation))
    return {position, rotation};
  const Pose& before = found->second.pose;
  return {Lerp(before.position, position, blend_), Nlerp(before.rotation, rotation, blend_)};
}

}  // namespace furrow
