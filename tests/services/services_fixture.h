#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace furrow::services_test {

// A script for scenes under test: its methods note their calls in `calls`.
class Probe : public Behaviour {
 public:
  static void Describe(TypeBuilder<Probe>& type) {
    type.Method("Hit", &Probe::Hit).Method("Mark", &Probe::Mark).Method("Fail", &Probe::Fail);
  }
  void Hit(int value) { calls.push_back("Hit " + std::to_string(value)); }
  void Mark() { calls.push_back("Mark at " + std::to_string(world().time().time)); }
  void Fail() { throw std::runtime_error("probe failed"); }

  std::vector<std::string> calls;
};

// Builds a scene in `world` from the objects part of a scene file.
inline void LoadInto(World& world, const std::string& objects) {
  SceneLoader loader(world.contentDir());
  auto desc = loader.ReadSceneText(R"({"format": 1, "objects": )" + objects + "}", "test.json");
  SceneBuilder(world).BuildScene(*desc);
}

class ServicesTest : public ::testing::Test {
 protected:
  void Load(const std::string& objects) { LoadInto(world, objects); }
  // The load problems of a scene that must not load.
  std::string LoadError(const std::string& objects) {
    try {
      Load(objects);
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    return "";
  }
  template <class T>
  T& Get(const std::string& path) {
    GameObject* go = world.Find(path);
    if (!go) throw std::runtime_error("no object " + path);
    T* c = go->GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }

  ScopedLogCapture log;
  World world;
};

}  // namespace furrow::services_test
