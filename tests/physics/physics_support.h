/*
 * Helpers shared by the physics tests: worlds with a fixed frame length, objects given colliders
 * in one call, and a log of trigger calls. Recorders append to a list the test owns, and Join
 * turns that list into one string, so a single comparison checks both the calls and their order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace furrow::physics_test {

// Notes every trigger call it receives as "<receiver> enter|exit <other collider's object>".
class Recorder : public Behaviour {
 public:
  // Borrowed, so it must outlive the recorder's calls; while null, calls are dropped.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

// A world whose frames all last `seconds`.
inline WorldOptions FixedStep(double seconds) {
  WorldOptions options;
  options.clock = std::make_unique<FixedClock>(seconds);
  return options;
}

// The size is in full edge lengths, not half extents, and the centre is an offset from the object.
inline BoxCollider& AddBox(GameObject& go, Vector3 size, bool trigger, Vector3 centre = {}) {
  auto& box = go.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetCentre(centre);
  box.isTrigger = trigger;
  return box;
}

inline SphereCollider& AddSphere(GameObject& go, float radius, bool trigger) {
  auto& sphere = go.AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  sphere.isTrigger = trigger;
  return sphere;
}

// An empty list gives an empty string, which is how a test checks that no call came.
inline std::string Join(const std::vector<std::string>& lines, const char* separator = "; ") {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : separator) + line;
  return out;
}

}  // namespace furrow::physics_test
