#include <string_view>
#include <unordered_map>

#include "engine/core/object_path.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace furrow {

// What the shells of one lazily built scene share: the description, and the object built from
// each of its nodes. A path in a field resolves against the description, not the live tree, so
// a field written when a shell is built later gets what it would have got at load, whatever
// game code has renamed, moved or added meanwhile.
class LazyScene {
 public:
  explicit LazyScene(std::shared_ptr<const SceneDesc> desc) : desc_(std::move(desc)) {}

  void Record(const ObjectDesc& node, GameObject& object) { built_.emplace(&node, &object); }

  // "/Root/Child": the first root, then the first child, of each name, as a walk of the tree
  // just built would find them; shells on the way are built.
  GameObject* Resolve(std::string_view path) {
    ObjectPath walk(path);
    if (!walk.absolute()) return nullptr;
    const ObjectDesc* node = Named(desc_->roots, walk.Next());
    GameObject* object = node ? Built(*node, nullptr) : nullptr;
    while (node && !walk.AtEnd()) {
      node = Named(node->children, walk.Next());
      object = node ? Built(*node, object) : nullptr;
    }
    return object;
  }

 private:
  static const ObjectDesc* Named(const std::vector<ObjectDesc>& nodes, std::string_view name) {
    for (const ObjectDesc& n : nodes)
      if (n.name == name) return &n;
    return nullptr;
  }

  // The object built from `node`, building the parent's shell when it is not built yet.
  // Null when it was destroyed, as a reference bound at load would read by now.
  GameObject* Built(const ObjectDesc& node, GameObject* parent) {
    auto it = built_.find(&node);
    if (it == built_.end() && parent) {
      parent->EnsureChildren();
      it = built_.find(&node);
    }
    return it == built_.end() ? nullptr : it->second.Get();
  }

  std::shared_ptr<const SceneDesc> desc_;
  std::unordered_map<const ObjectDesc*, Ref<GameObject>> built_;
};

namespace {

// Builds one batch of objects. Without a lazy scene everything is built at once and paths
// resolve among the batch's roots.
class Build {
 public:
  explicit Build(World& world, std::shared_ptr<LazyScene> lazy = nullptr)
      : world_(world), lazy_(std::move(lazy)) {}

  GameObject& Object(const ObjectDesc& d, Transform* parent, bool parentActive) {
    GameObject& go = world_.CreateDormant(d.name, parent, d.active);
    if (!parent) roots_.push_back(&go);
    go.SetTag(d.tag);
    Transform& t = go.transform();
    t.SetLocalPosition(d.position);
    t.SetLocalRotation(Quaternion::Euler(d.rotation));
    t.SetLocalScale(d.scale);
    go.rect = d.rect;
    go.visual = d.visual;
    bool active = parentActive && d.active;
    if (lazy_) {
      lazy_->Record(d, go);
      if (!active) {
        go.MakeShell(lazy_, d);
        return go;
      }
    }
    Components(go, d);
    Children(go, d, active);
    return go;
  }

  void Components(GameObject& go, const ObjectDesc& d) {
    for (const ComponentDesc& cd : d.components) {
      Component& c = go.AddComponent(cd.type->create(), cd.type);
      if (auto* b = dynamic_cast<Behaviour*>(&c)) b->SetEnabled(cd.enabled);
      pending_.push_back({&c, &cd});
    }
  }

  void Children(GameObject& go, const ObjectDesc& d, bool active) {
    for (const ObjectDesc& child : d.children) Object(child, &go.transform(), active);
  }

  // Writes every component's fields, once the whole batch exists.
  void ApplyFields() {
    FieldWriter writer([this](const std::string& path) { return Find(path); },
                       world_.scenes().loader());
    for (auto& [component, desc] : pending_) {
      void* owner = desc->type->ownerOf(*component);
      for (auto& [key, value] : desc->fields->items()) {
        const FieldInfo* f = desc->type->FindField(key);
        if (f) writer.Write(*f, f->kind, f->address(owner), value);
      }
    }
  }

  void Wake() {
    for (GameObject* root : roots_) world_.FinishCreation(*root);
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject* Find(const std::string& path) const {
    return lazy_ ? lazy_->Resolve(path) : World::FindIn(roots_, path);
  }

  World& world_;
  std::shared_ptr<LazyScene> lazy_;
  std::vector<GameObject*> roots_;
  std::vector<std::pair<Component*, const ComponentDesc*>> pending_;
};

std::vector<GameObject*> BuildRoots(Build& build, const SceneDesc& scene) {
  for (const ObjectDesc& root : scene.roots) build.Object(root, nullptr, true);
  build.ApplyFields();
  build.Wake();
  return build.roots();
}

}  // namespace

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneDesc& scene) {
  Build build(world_);
  return BuildRoots(build, scene);
}

std::vector<GameObject*> SceneBuilder::BuildScene(std::shared_ptr<const SceneDesc> scene) {
  Build build(world_, std::make_shared<LazyScene>(scene));
  return BuildRoots(build, *scene);
}

void SceneBuilder::BuildShellComponents(GameObject& shell, std::shared_ptr<LazyScene> scene,
                                        const ObjectDesc& desc) {
  Build build(shell.world(), std::move(scene));
  build.Components(shell, desc);
  build.ApplyFields();
}

void SceneBuilder::BuildShellChildren(GameObject& shell, std::shared_ptr<LazyScene> scene,
                                      const ObjectDesc& desc) {
  Build(shell.world(), std::move(scene)).Children(shell, desc, false);
}

GameObject* SceneBuilder::BuildTemplate(const ObjectDesc& root, Vector3 position,
                                        Quaternion rotation, Transform* parent) {
  Build build(world_);
  GameObject& go = build.Object(root, nullptr, true);
  go.transform().SetPositionAndRotation(position, rotation);
  if (parent) go.transform().SetParent(parent, true);
  build.ApplyFields();
  build.Wake();
  return &go;
}

GameObject* World::Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  if (!source.IsSet()) {
    Log::Error("Instantiate: the template is not set");
    return nullptr;
  }
  return SceneBuilder(*this).BuildTemplate(*source.desc(), position, rotation, parent);
}

}  // namespace furrow
