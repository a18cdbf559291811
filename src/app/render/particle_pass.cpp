/*
 * Gathers the sprites of the world's particle systems into one array, uploads it and draws one
 * square per entry, turned to the camera in the vertex shader. The constructor fixes the vertex
 * layout once; each Draw refreshes the list of systems if the tree's stamp has moved, then refills
 * the instance array. The renderer calls it after the solids, sky and see-through shapes, since
 * the sprites blend over the colours already there.
 */
#include "app/render/particle_pass.h"

#include <cstddef>
#include <cstdint>

#include "app/render/gl_headers.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/visual/particle_system.h"

namespace furrow {

namespace {

// Corners run from -0.5 to 0.5, so the size in w is the sprite's full width. The fragment shader
// doubles the distance from the centre, which makes 1 the rim of the dot.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCentreAndSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreAndSize.w;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
})";

// A round dot with a soft rim: squares read as confetti, not soil or water.
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, r)));
})";

// Two triangles of a unit square around the centre.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                              -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};

// An object that is inactive or about to be destroyed cuts off its whole subtree. Disabled systems
// are still collected, and Draw skips them frame by frame, so enabling one needs no new walk.
void Collect(GameObject& object, std::vector<ParticleSystem*>& systems) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  if (auto* system = object.GetComponent<ParticleSystem>()) systems.push_back(system);
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), systems);
}

}  // namespace

ParticlePass::ParticlePass() : program_("particles", kParticleVertex, kParticleFragment) {
  viewProjectionAt_ = program_.Uniform("uViewProjection");
  rightAt_ = program_.Uniform("uRight");
  upAt_ = program_.Uniform("uUp");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  // Each glVertexAttribPointer call records the buffer bound at that moment, so the corners must
  // be bound while attribute 0 is described and the instances while 1 and 2 are.
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = sizeof(Instance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 steps the attribute once per instance, so all six vertices of a square share
  // one centre, size and colour.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(
      2, 4, GL_FLOAT, GL_FALSE, stride,
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetof(Instance, color))));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

int ParticlePass::Draw(World& world, const Mat4& viewProjection, const CameraPose& camera) {
  // The tree is walked again only when it has changed.
  if (world.treeChanges() != systemsFound_) {
    // The raw pointers are used only while the stamp matches, so the list is emptied and rebuilt
    // as a whole.
    systems_.clear();
    for (GameObject* root : world.roots()) Collect(*root, systems_);
    systemsFound_ = world.treeChanges();
  }
  instances_.clear();
  for (const ParticleSystem* system : systems_) {
    if (!system->enabled()) continue;
    for (const ParticleSystem::Sprite& s : system->Sprites())
      instances_.push_back({{s.position.x, s.position.y, s.position.z, s.size},
                            {s.color.r, s.color.g, s.color.b, s.color.a}});
  }
  if (instances_.empty()) return 0;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = instances_.size() * sizeof(Instance);
  // Capacity counts sprites and never shrinks. After 100 sprites, a frame with 40 overwrites the
  // first 40 and the instance count below leaves the stale 60 undrawn; a frame with 150 allocates
  // anew.
  if (instances_.size() > instanceCapacity_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances_.data(),
                 GL_DYNAMIC_DRAW);
    instanceCapacity_ = instances_.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
  }

  program_.Use();
  glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, viewProjection.data());
  Vector3 right = camera.rotation * Vector3::Right();
  Vector3 up = camera.rotation * Vector3::Up();
  glUniform3f(rightAt_, right.x, right.y, right.z);
  glUniform3f(upAt_, up.x, up.y, up.z);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
  // Depth writes must come back on, because the mask also blocks clearing the depth buffer.
  // Blending is left enabled; DrawScene turns it off before its solids.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return 1;
}

}  // namespace furrow
