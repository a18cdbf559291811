#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// Small particles thrown from an object while it is active and this is enabled, stepped with
// game time in world space (so they stay behind a moving emitter) and drawn by front ends as
// camera-facing squares. Purely a look: nothing in the game reads them, so they step only in a
// world whose front end draws them (RenderSettings::particlesDrawn). The random stream is
// seeded from `seed` and the object's path, so a run repeats exactly.
class ParticleSystem : public Behaviour {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& type);

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
  };
  // What a front end draws: where, how big (world units) and the colour with its fade.
  struct Sprite {
    Vector3 position;
    float size = 0;
    Color color;
  };

  float rate = 20;                    // particles a second
  float lifetime = 1;                 // seconds a particle lives
  float startSpeed = 2;               // world units a second
  Vector3 direction = Vector3::Up();  // local: turns with the object
  float spread = 30;                  // degrees either side of `direction`
  float gravity = 9.81f;              // world units a second squared, downwards
  float size = 0.2f;                  // world units
  Color color;                        // fades out over the particle's life
  Vector3 offset;                     // local emission centre, scaled with the object
  Vector3 box;                        // local emission box around `offset`, scaled with the object
  int maxParticles = 64;              // the pool's bound; emission waits while it is full
  int seed = 1;
  // Dust behind wheels: emit only while the object moves faster than `minSpeed`.
  bool onlyWhileMoving = false;
  float minSpeed = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // One step of `seconds` of game time: ages, moves and expires particles, then emits.
  void Step(float seconds);
  const std::vector<Particle>& particles() const { return particles_; }
  std::vector<Sprite> Sprites() const;

 private:
  void Emit();
  float Random01();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  double emitOwed_ = 0;  // particles due but not yet emitted, below one
  Vector3 lastPosition_;
  bool hasLastPosition_ = false;
};

}  // namespace furrow
