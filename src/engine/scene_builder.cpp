/*
 * Turns checked descriptions into live objects in three passes over one batch: Object creates the
 * dormant tree, ApplyFields writes the component fields, and Wake finishes the roots. The order
 * matters, because a field may refer to an object that comes later in the tree. Build keeps
 * pointers to the component descriptions between the passes, so these must outlive it.
 */
#include "engine/field_writer.h"
#include "engine/scene_loader.h"
#include "engine/scene_manager.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace furrow {

namespace {

// Builds one batch of objects; paths resolve among the batch's roots.
class Build {
 public:
  explicit Build(World& world) : world_(world) {}

  // Creates parent before children and returns the new object. Only an object without a parent
  // joins roots_, where path lookup and Wake start.
  GameObject& Object(const ObjectDesc& d, Transform* parent) {
    GameObject& go = world_.CreateDormant(d.name, parent, d.active);
    if (!parent) roots_.push_back(&go);
    go.SetTag(d.tag);
    Transform& t = go.transform();
    t.SetLocalPosition(d.position);
    t.SetLocalRotation(Quaternion::Euler(d.rotation));
    t.SetLocalScale(d.scale);
    go.rect = d.rect;
    go.visual = d.visual;
    for (const ComponentDesc& cd : d.components) {
      Component& c = go.AddComponent(cd.type->create(), cd.type);
      if (auto* b = dynamic_cast<Behaviour*>(&c)) b->SetEnabled(cd.enabled);
      pending_.push_back({&c, &cd});
    }
    for (const ObjectDesc& child : d.children) Object(child, &t);
    return go;
  }

  // Writes every component's fields, once the whole batch exists.
  void ApplyFields() {
    FieldWriter writer([this](const std::string& path) { return Find(path); },
                       world_.scenes().loader());
    for (auto& [component, desc] : pending_) {
      void* owner = desc->type->ownerOf(*component);
      for (auto& [key, value] : desc->fields->items()) {
        // A key without a matching field is passed over silently; the loader has already refused
        // such keys.
        const FieldInfo* f = desc->type->FindField(key);
        if (f) writer.Write(*f, f->kind, f->address(owner), value);
      }
    }
  }

  // Runs last, so FinishCreation meets objects whose fields are all written.
  void Wake() {
    for (GameObject* root : roots_) world_.FinishCreation(*root);
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject* Find(const std::string& path) const { return World::FindIn(roots_, path); }

  World& world_;
  std::vector<GameObject*> roots_;
  std::vector<std::pair<Component*, const ComponentDesc*>> pending_;
};

}  // namespace

std::vector<GameObject*> SceneBuilder::BuildScene(const SceneDesc& scene) {
  Build build(world_);
  for (const ObjectDesc& root : scene.roots) build.Object(root, nullptr);
  build.ApplyFields();
  build.Wake();
  return build.roots();
}

GameObject* SceneBuilder::BuildTemplate(const ObjectDesc& root, Vector3 position,
                                        Quaternion rotation, Transform* parent) {
  Build build(world_);
  // Built without a parent so that the root joins roots_ and the template's own paths resolve from
  // it; the parent is attached afterwards. The given position and rotation replace those of the
  // description, while its scale stays.
  GameObject& go = build.Object(root, nullptr);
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
