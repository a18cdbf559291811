#pragma once

#include <cstdint>
#include <vector>

#include "app/render/gl_program.h"
#include "app/render/render_math.h"
#include "app/render/scene_camera.h"

namespace furrow {

class ParticleSystem;
class World;

// Draws the particles of every active, enabled ParticleSystem as round camera-facing sprites,
// blended over the scene already drawn: one instanced draw call, depth-tested against the
// solid scene but writing no depth, so sprites never hide one another.
class ParticlePass {
 public:
  // Needs a current context; throws GlProgramError when its shader cannot be built.
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  // Returns the draw calls issued: 0 when no particle is alive, else 1.
  int Draw(World& world, const Mat4& viewProjection, const CameraPose& camera);

 private:
  struct Instance {
    float centreAndSize[4];
    float color[4];
  };

  GlProgram program_;
  int viewProjectionAt_, rightAt_, upAt_;
  unsigned vao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> instances_;  // this frame's, kept to reuse the memory
  // The systems of the active objects, as the world's tree stood at stamp `systemsFound_`.
  std::vector<ParticleSystem*> systems_;
  std::uint64_t systemsFound_ = 0;
};

}  // namespace furrow
