#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace furrow {

namespace {
Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 InverseScale(Vector3 a, Vector3 b) {
  auto div = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
bool IsOne(Vector3 s) { return s.x == 1 && s.y == 1 && s.z == 1; }
Vector3 LossyScale(const Transform* t) {
  Vector3 s = Vector3::One();
  for (; t; t = t->parent()) s = Scale(s, t->localScale());
  return s;
}
}  // namespace

// The same products in the same order as a walk from the root would take, so a kept pose is
// bit for bit the one worked out afresh. The walk multiplies the scales from here up; scaling
// by exact ones changes nothing, so under ancestors whose scales are all one it gives this
// transform's own.
void Transform::ComputeWorldPose() const {
  if (parent_) {
    const Pose& above = parent_->WorldPose();
    pose_.lossyScale = above.unitScales ? localScale_ : LossyScale(this);
    pose_.unitScales = above.unitScales && IsOne(localScale_);
    pose_.rotation = (above.rotation * localRotation_).Normalized();
    pose_.position = parent_->TransformPoint(localPosition_);
  } else {
    pose_.lossyScale = localScale_;
    pose_.unitScales = IsOne(localScale_);
    pose_.rotation = localRotation_;
    pose_.position = localPosition_;
  }
  poseKnown_ = true;
}

void Transform::TellWatchersAndChildren() {
  if (poseWatchers_ > 0) gameObject().world().physics().OnWatchedPoseChanged(*this);
  for (Transform* child : children_) child->PoseChanged();
}

void Transform::SetPosition(Vector3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(Quaternion worldRotation) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * worldRotation : worldRotation);
}

// Both from the parent's pose, which neither changes: the subtree is told once.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  Vector3 position = parent_ ? parent_->InverseTransformPoint(p) : p;
  Quaternion rotation = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  if (SameBits(position, localPosition_) && SameBits(rotation, localRotation_)) return;
  localPosition_ = position;
  localRotation_ = rotation;
  PoseChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose& pose = WorldPose();
  Vector3 p = pose.rotation * Scale(local, pose.lossyScale) + Vector3::Zero();
  return pose.position + p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose& pose = WorldPose();
  Vector3 d = pose.rotation.Inverse() * (world - pose.position);
  return InverseScale(d, pose.lossyScale);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

const std::vector<Transform*>& Transform::children() const {
  gameObject().EnsureChildren();
  return children_;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform.GetChild: " + gameObject().Path() + " has no child " +
               std::to_string(index) + " (it has " + std::to_string(childCount()) + ")");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A shell's described children come before any child given to it, as they would have.
  if (parent) parent->gameObject().EnsureChildren();
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Transform.SetParent: " + gameObject().Path() +
                 " cannot become its own descendant");
      return;
    }
  Vector3 wp = position();
  Quaternion wr = rotation();
  if (parent_) {
    parent_->gameObject().NoteTreeChanged();
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  gameObject().NoteTreeChanged();
  poseKnown_ = false;  // the children's kept poses are cleared by PoseChanged below
  gameObject().world().OnParentChanged(gameObject());
  if (worldPositionStays) SetPositionAndRotation(wp, wr);
  // A new parent can change the world pose and the collider's rigid body.
  PoseChanged();
  gameObject().world().physics().OnParentChanged(*this);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children())
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

void Transform::Describe(TypeBuilder<Transform>&) {}

}  // namespace furrow
