/*
 * Defines the per-frame physics step, which leaves the world unchanged.
 */
#include "engine/physics_world.h"

namespace furrow {

void PhysicsWorld::Step(float) { (void)world_; }

}  // namespace furrow
