#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/scene/scene_desc.h"

namespace furrow {

class LazyScene;

// A scene or template file that cannot be used. Lists every problem found, each naming the
// file, the object path and the field.
class SceneLoadError : public std::runtime_error {
 public:
  explicit SceneLoadError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

// Reads and checks scene and template files of one content folder. Thread-safe: scenes are
// read off the main thread. Scenes (by name) and templates are read once and shared: content
// does not change while the game runs.
class SceneLoader {
 public:
  // Format 2 added objects' "model"; a format 1 file reads as it did.
  static constexpr int kFormatVersion = 2;
  static constexpr int kFirstModelFormat = 2;
  // Larger or deeper files are refused; real content stays far below both.
  static constexpr std::uint64_t kMaxFileBytes = 16 << 20;
  static constexpr int kMaxDepth = 64;

  explicit SceneLoader(std::string contentDir);

  // content/scenes/<name>.json
  std::shared_ptr<const SceneDesc> ReadScene(const std::string& name);
  std::shared_ptr<const SceneDesc> ReadSceneFile(const std::string& path);
  // From text, for tests; `file` names it in errors.
  std::shared_ptr<const SceneDesc> ReadSceneText(const std::string& text, const std::string& file);
  // content/templates/<name>.json
  Template ReadTemplate(const std::string& name);
  // Registers a template from text under a name (tests).
  void AddTemplateText(const std::string& name, const std::string& text);

  // Every part ("parts/Name") included by the files read so far, broken ones too.
  std::set<std::string> IncludedParts() const;

  const std::string& contentDir() const { return contentDir_; }

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  std::string contentDir_;
};

// Builds objects in a world from descriptions. References resolve within what is built.
class SceneBuilder {
 public:
  explicit SceneBuilder(World& world) : world_(world) {}
  // Every root, asleep; then wakes them in order (Awake/OnEnable), Start comes later.
  std::vector<GameObject*> BuildScene(const SceneDesc& scene);
  // The same, but what is inactive in the hierarchy is built as shells (GameObject::IsShell)
  // that keep the description alive; what a scenario or game code can see is the same.
  std::vector<GameObject*> BuildScene(std::shared_ptr<const SceneDesc> scene);
  GameObject* BuildTemplate(const ObjectDesc& root, Vector3 position, Quaternion rotation,
                            Transform* parent);
  // Builds a shell's components and writes their fields; its children, shells themselves.
  static void BuildShellComponents(GameObject& shell, std::shared_ptr<LazyScene> scene,
                                   const ObjectDesc& desc);
  static void BuildShellChildren(GameObject& shell, std::shared_ptr<LazyScene> scene,
                                 const ObjectDesc& desc);

 private:
  World& world_;
};

}  // namespace furrow
