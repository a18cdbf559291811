#pragma once

namespace furrow {

class World;

// Rigid bodies, colliders and trigger events of one world.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  // Moves bodies and delivers trigger enter/exit events for this frame.
  void Step(float deltaTime);

 private:
  World& world_;
};

}  // namespace furrow
