#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/scene_json.h"
#include "engine/scene_loader.h"
#include "engine/scene_manager.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace furrow {

using nlohmann::json;

namespace {

using scene_json::ToColor;
using scene_json::ToVector3;

// Builds one batch of objects; paths resolve among the batch's roots.
class Build {
 public:
  explicit Build(World& world) : world_(world) {}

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
      void* owner = cd.type->ownerOf(c);
      for (const FieldInfo& f : cd.type->fields)
        if (f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef)
          static_cast<RefBase*>(f.address(owner))->SetName(f.qualifiedName);
      pending_.push_back({&c, &cd});
    }
    for (const ObjectDesc& child : d.children) Object(child, &t);
    return go;
  }

  // Writes every component's fields, once the whole batch exists.
  void ApplyFields() {
    for (auto& [component, desc] : pending_) {
      void* owner = desc->type->ownerOf(*component);
      for (auto& [key, value] : desc->fields->items()) {
        const FieldInfo* f = desc->type->FindField(key);
        if (f) Write(*f, f->kind, f->address(owner), value);
      }
    }
  }

  void Wake() {
    for (GameObject* root : roots_) world_.FinishCreation(*root);
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject* Find(const std::string& path) const {
    std::size_t start = 1, slash = path.find('/', 1);
    std::string first = path.substr(start, slash == std::string::npos ? std::string::npos : slash - 1);
    GameObject* current = nullptr;
    for (GameObject* root : roots_)
      if (root->name() == first) current = root;
    while (current && slash != std::string::npos) {
      start = slash + 1;
      slash = path.find('/', start);
      Transform* child = current->transform().Find(
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      current = child ? &child->gameObject() : nullptr;
    }
    return current;
  }

  Component* FindComponent(const std::string& text, const FieldInfo& f) const {
    std::size_t colon = text.find(':');
    GameObject* go = Find(text.substr(0, colon));
    if (!go) return nullptr;
    std::string type = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    for (auto& c : go->components()) {
      if (!type.empty() && c->TypeName() != type) continue;
      if (f.accepts(c.get())) return c.get();
    }
    return nullptr;
  }

  void Write(const FieldInfo& f, FieldKind kind, void* p, const json& v) {
    switch (kind) {
      case FieldKind::Bool: *static_cast<bool*>(p) = v.get<bool>(); break;
      case FieldKind::Int: *static_cast<int*>(p) = v.get<int>(); break;
      case FieldKind::Float: *static_cast<float*>(p) = v.get<float>(); break;
      case FieldKind::String: *static_cast<std::string*>(p) = v.get<std::string>(); break;
      case FieldKind::Vector3: *static_cast<Vector3*>(p) = ToVector3(v); break;
      case FieldKind::Color: *static_cast<Color*>(p) = ToColor(v); break;
      case FieldKind::Enum: {
        int value = 0;
        if (v.is_string())
          value = static_cast<int>(std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>()) -
                                   f.enumNames.begin());
        else
          value = v.get<int>();
        std::memcpy(p, &value, sizeof value);
        break;
      }
      case FieldKind::ObjectRef: {
        auto* ref = static_cast<RefBase*>(p);
        ref->SetName(f.qualifiedName);
        ref->BindObject(v.is_null() ? nullptr : Find(v.get<std::string>()));
        break;
      }
      case FieldKind::ComponentRef: {
        auto* ref = static_cast<RefBase*>(p);
        ref->SetName(f.qualifiedName);
        ref->BindObject(v.is_null() ? nullptr : FindComponent(v.get<std::string>(), f));
        break;
      }
      case FieldKind::Template:
        *static_cast<Template*>(p) =
            v.is_null() ? Template() : world_.scenes().loader().ReadTemplate(v.get<std::string>().substr(9));
        break;
      case FieldKind::Clip:
        *static_cast<AudioClip**>(p) = v.is_null() ? nullptr : Assets::Clip(v.get<std::string>());
        break;
      case FieldKind::Material:
        *static_cast<Material**>(p) = v.is_null() ? nullptr : Assets::GetMaterial(v.get<std::string>());
        break;
      case FieldKind::MethodName: static_cast<MethodName*>(p)->value = v.get<std::string>(); break;
      case FieldKind::Struct: {
        const TypeInfo* st = f.structType();
        for (auto& [key, value] : v.items()) {
          const FieldInfo* sub = st->FindField(key);
          if (sub) Write(*sub, sub->kind, sub->address(p), value);
        }
        break;
      }
      case FieldKind::Calls: {
        auto* event = static_cast<Event*>(p);
        event->persistentCalls.clear();
        for (const json& call : v) {
          PersistentCall pc;
          GameObject* target = Find(call["target"].get<std::string>());
          std::string type = call["component"].get<std::string>();
          for (auto& c : target->components())
            if (c->TypeName() == type) pc.target = c.get();
          pc.method = pc.target.Get()->type()->FindMethod(call["method"].get<std::string>());
          if (call.contains("int")) pc.arg.intValue = call["int"].get<int>();
          if (call.contains("float")) pc.arg.floatValue = call["float"].get<float>();
          if (call.contains("string")) pc.arg.stringValue = call["string"].get<std::string>();
          if (call.contains("object")) pc.arg.objectValue = Find(call["object"].get<std::string>());
          event->persistentCalls.push_back(std::move(pc));
        }
        break;
      }
      case FieldKind::List:
        f.listResize(p, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) Write(f, f.elementKind, f.listElement(p, i), v[i]);
        break;
    }
  }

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

GameObject* SceneBuilder::BuildTemplate(const ObjectDesc& root, Vector3 position, Quaternion rotation,
                                        Transform* parent) {
  Build build(world_);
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
