#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/math.h"

namespace furrow {

class GameObject;
class World;
struct LifeControl;

// Where things are drawn between two fixed steps: each pose blended from where it was before
// the last step toward where it is now, by how far the wall clock has gone into the next step.
// A look only: the game's state never sees it.
class PoseInterpolation {
 public:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  // Keeps the poses of what is drawn (and of the viewpoint), before a step moves them.
  void Record(World& world);
  // How far from the kept poses toward today's to draw, 0 to 1; 1 draws today's.
  void SetBlend(float blend);
  // Today's pose for an object not kept (new since the step), or when the blend is 1.
  Pose Of(const GameObject& object) const;

 private:
  void RecordTree(GameObject& object);

  struct Kept {
    std::shared_ptr<LifeControl> life;  // held, so no later object can take the key's address
    Pose pose;
  };
  std::unordered_map<const LifeControl*, Kept> kept_;
  float blend_ = 1;
};

}  // namespace furrow
