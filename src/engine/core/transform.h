#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace furrow {

template <class T>
class TypeBuilder;

// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Component {
 public:
  static void Describe(TypeBuilder<Transform>& type);

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    PoseChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    q = q.Normalized();
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    PoseChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    PoseChanged();
  }
  // The product of the local scales from here up to the root.
  Vector3 lossyScale() const { return WorldPose().lossyScale; }

  Vector3 position() const { return WorldPose().position; }
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const { return WorldPose().rotation; }
  void SetRotation(Quaternion worldRotation);
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Turns the object about `axis` through `point` by `degrees` (position and orientation).
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Turns the object so that its forward points at `target`.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Transform* parent() const { return parent_; }
  // Looking at the children of a shell builds them (see GameObject::IsShell).
  const std::vector<Transform*>& children() const;
  int childCount() const { return static_cast<int>(children().size()); }
  Transform* GetChild(int index) const;  // nullptr (and an error line) when out of range
  // Re-parents; with `worldPositionStays` the world position and rotation are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Find(std::string_view childName) const;

  // The physics world watches the transforms of resting colliders: a change of a watched
  // transform's world pose (its own or an ancestor's) is reported to it.
  void AddPoseWatcher() { ++poseWatchers_; }
  void RemovePoseWatcher() { --poseWatchers_; }
  // Counts the changes of the world pose (its own or an ancestor's): what a reader worked out
  // from the pose still holds while the count is the one it read.
  std::uint32_t poseChanges() const { return poseChanges_; }

 private:
  friend class World;
  friend class GameObject;
  // The world pose, worked out from the root when first read after a change and kept until
  // this transform or an ancestor moves.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale;
    bool unitScales = false;  // this transform's and every ancestor's local scale are exactly one
  };
  const Pose& WorldPose() const {
    if (!poseKnown_) ComputeWorldPose();
    return pose_;
  }
  void ComputeWorldPose() const;
  void PoseChanged() {
    poseKnown_ = false;
    ++poseChanges_;
    if (poseWatchers_ > 0 || !children_.empty()) TellWatchersAndChildren();
  }
  void TellWatchersAndChildren();
  // Setting the bits a value already has changes no pose: nothing is told.
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  mutable Pose pose_;
  mutable bool poseKnown_ = false;
  int poseWatchers_ = 0;
  std::uint32_t poseChanges_ = 0;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace furrow
