#pragma once

#include <optional>

#include "engine/core/math.h"

namespace furrow {

class PoseInterpolation;
class World;

// The 3D view's vertical field of view; its width follows the window's shape.
inline constexpr float kViewFovYDegrees = 60;

struct CameraPose {
  Vector3 position;
  Quaternion rotation;  // looks along its forward (+z)
};

// Where the 3D view is seen from: the engine's current viewpoint (world.camera()). With none
// the last view stays, so a cut-scene that hides the driving camera for a frame does not make
// the view jump; before any, a fixed view.
class SceneCamera {
 public:
  // With `poses`, the view between the last two steps.
  CameraPose Pick(World& world, const PoseInterpolation* poses = nullptr);

 private:
  std::optional<CameraPose> last_;
};

}  // namespace furrow
