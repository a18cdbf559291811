#pragma once

#include <optional>

#include "engine/math.h"

namespace furrow {

class World;

struct CameraPose {
  Vector3 position;
  Quaternion rotation;  // looks along its forward (+z)
};

// Where the 3D view is seen from. The scenes carry no camera component, so the view follows
// the object that plays the camera's part now: the level-end camera, then a cut-scene rig
// (an invisible object turned at its target), then the object carrying DrivingCamera, then the
// scene's "MainCamera" object. With none of these the last view stays, so a cut-scene that
// hides the driving camera for a frame does not make the view jump; before any, a fixed view.
class SceneCamera {
 public:
  CameraPose Pick(World& world);

 private:
  std::optional<CameraPose> last_;
};

}  // namespace furrow
