/*
 * Simulates a particle emitter and hands out its live particles as sprites. Update passes the
 * frame time to Step while the world's render settings draw particles; Step ages, moves and
 * removes particles, then calls Emit for each new one that is due. Awake has to run first, as it
 * seeds the random stream that Emit draws from. Particles are kept in world space, so those
 * already emitted don't follow the object.
 */
#include "engine/visual/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/visual/render_settings.h"

namespace furrow {

namespace {

// FNV-1a: stable across compilers, unlike std::hash, so the same scene seeds the same streams.
std::uint32_t HashPath(const std::string& path) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
  return hash;
}

// A unit vector within `spreadDegrees` of `axis`, from two uniform numbers in [0, 1).
Vector3 InCone(Vector3 axis, float spreadDegrees, float u, float v) {
  float cosMax =
      std::cos(std::clamp(spreadDegrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180);
  // Uniform in the cosine, which spreads directions evenly over the cone's cap instead of crowding
  // them at the axis. With a spread of 90, u = 0.5 gives a cosine of 0.5, 60 degrees off the axis.
  float cosTheta = 1 - u * (1 - cosMax);
  float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  float phi = v * 2 * std::numbers::pi_v<float>;
  // The helper must not be near parallel to the axis, or their cross product would be too short to
  // normalize.
  Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  Vector3 side = Vector3::Cross(helper, axis).Normalized();
  Vector3 other = Vector3::Cross(axis, side);
  return axis * cosTheta + side * (sinTheta * std::cos(phi)) + other * (sinTheta * std::sin(phi));
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("rate", &ParticleSystem::rate)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("size", &ParticleSystem::size)
      .Field("color", &ParticleSystem::color)
      .Field("offset", &ParticleSystem::offset)
      .Field("box", &ParticleSystem::box)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("seed", &ParticleSystem::seed)
      .Field("onlyWhileMoving", &ParticleSystem::onlyWhileMoving)
      .Field("minSpeed", &ParticleSystem::minSpeed);
}

void ParticleSystem::Awake() {
  if (maxParticles < 0) {
    Log::Error("ParticleSystem on " + gameObject().Path() + ": maxParticles " +
               std::to_string(maxParticles) + " is negative; 0 is used");
    maxParticles = 0;
  }
  // Written as a negation so that NaN is caught as well.
  if (!(lifetime > 0)) {
    Log::Error("ParticleSystem on " + gameObject().Path() + ": lifetime " +
               std::to_string(lifetime) + " is not above 0; nothing is emitted");
  }
  // Mixing in the path lets systems with the same seed on different objects run different streams.
  random_.seed(static_cast<std::uint32_t>(seed) ^ HashPath(gameObject().Path()));
  particles_.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::OnEnable() {
  // A fresh start: no fraction of a particle is carried over, and a move made while disabled
  // doesn't count as motion.
  emitOwed_ = 0;
  hasLastPosition_ = false;
}

// Particles belong to a working tool: when it is hidden, so are they.
void ParticleSystem::OnDisable() { particles_.clear(); }

void ParticleSystem::Update() {
  if (world().renderSettings().particlesDrawn()) Step(Time::deltaTime());
}

float ParticleSystem::Random01() {
  // Dropping 8 bits of a 32-bit draw leaves 24, which a float holds exactly, so the result never
  // rounds up to 1.
  return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Step(float seconds) {
  if (!(seconds > 0)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Removed before emission, so expired particles free their room under maxParticles within the
  // same step.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });

  bool emitting = lifetime > 0 && rate > 0;
  if (onlyWhileMoving) {
    Vector3 now = transform().position();
    // minSpeed is turned into a distance for this step: at 2 and 0.05 s the object must move more
    // than 0.1. The first step after enabling has no earlier position and never counts as moving.
    bool moving = hasLastPosition_ && Vector3::Distance(now, lastPosition_) > minSpeed * seconds;
    lastPosition_ = now;
    hasLastPosition_ = true;
    emitting = emitting && moving;
  }
  if (!emitting) {
    // Cleared so that a pause isn't followed by a particle owed from before it.
    emitOwed_ = 0;
    return;
  }
  // The fraction carries over: a rate of 30 over 0.05 s owes 1.5, so one is emitted and 0.5 waits.
  emitOwed_ += static_cast<double>(rate) * seconds;
  while (emitOwed_ >= 1) {
    emitOwed_ -= 1;
    // The debt is paid even when the system is full, so no burst follows once room appears.
    if (particles_.size() < static_cast<std::size_t>(maxParticles)) Emit();
  }
}

void ParticleSystem::Emit() {
  Vector3 local = offset + Vector3{box.x * (Random01() - 0.5f), box.y * (Random01() - 0.5f),
                                   box.z * (Random01() - 0.5f)};
  Vector3 axis = direction.Length() > 1e-6f ? direction.Normalized() : Vector3::Up();
  // Drawn in separate statements because the order of evaluating function arguments is
  // unspecified, and swapped draws would change the stream.
  float u = Random01();
  float v = Random01();
  Vector3 heading = transform().rotation() * InCone(axis, spread, u, v);
  particles_.push_back({transform().TransformPoint(local), heading * startSpeed, 0});
}

std::vector<ParticleSystem::Sprite> ParticleSystem::Sprites() const {
  std::vector<Sprite> sprites;
  sprites.reserve(particles_.size());
  for (const Particle& p : particles_) {
    Color c = color;
    // Fades linearly with age: at 0.5 s of a 2 s lifetime, three quarters of the alpha is left.
    c.a *= std::clamp(1 - p.age / lifetime, 0.0f, 1.0f);
    sprites.push_back({p.position, size, c});
  }
  return sprites;
}

}  // namespace furrow
