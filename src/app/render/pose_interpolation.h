#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace furrow {

class GameObject;
class World;
struct LifeControl;

// Where things are drawn between two fixed steps: each pose blended from where it was before
// the last step toward where it is now, by how far the wall clock has gone into the next step;
// for what moved in the step before (what stood still, or starts to move, is drawn where it is).
// A look only: the game's state never sees it.
class PoseInterpolation {
 public:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  // Keeps the poses of what is drawn and moved in the last step (and of the viewpoint), before
  // the next step moves them.
  void Record(World& world);
  // How far from the kept poses toward today's to draw, 0 to 1; 1 draws today's.
  void SetBlend(float blend);
  // Today's pose for an object not kept (new since the step), or when the blend is 1.
  Pose Of(const GameObject& object) const;

 private:
  void FindDrawn(GameObject& object);

  struct Kept {
    std::shared_ptr<LifeControl> life;  // held, so no later object can take the key's address
    Pose pose;
  };
  // A drawn object and its pose's count of changes at the last Record.
  struct Drawn {
    GameObject* object;  // read only while the world's tree is as it was found
    std::uint32_t poseChanges;
  };
  std::vector<Drawn> drawn_;
  std::uint64_t found_ = 0;  // the world's tree stamp drawn_ was found at
  std::unordered_map<const LifeControl*, Kept> kept_;
  float blend_ = 1;
};

}  // namespace furrow
