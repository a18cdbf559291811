#pragma once

#include <vector>

#include "engine/core/object.h"

namespace furrow {

class Component;
class GameObject;
class World;

// How strongly a camera script holds the view; the strongest live claim wins.
enum class CameraPriority { Following = 1, CutScene = 2, LevelEnd = 3 };

// Where the 3D view is seen from. Scenes carry no camera component: camera scripts claim the
// view while they are enabled and release it when disabled, and a front end draws from the
// object of the strongest claim (the latest among equals). With no claim the view is the
// scene's "MainCamera" root object, and with none of those there is no viewpoint.
class CurrentCamera {
 public:
  explicit CurrentCamera(const World& world) : world_(world) {}

  void Claim(Component& camera, CameraPriority priority);
  void Release(const Component& camera);
  // The object the view is seen from now, or null.
  GameObject* Viewpoint() const;

 private:
  struct Holder {
    Ref<Component> camera;
    CameraPriority priority;
  };
  const World& world_;
  std::vector<Holder> claims_;  // in the order they were made
};

}  // namespace furrow
