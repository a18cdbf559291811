#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace furrow {

// A rectangle in screen space (pixels of a 1920 x 1080 reference canvas) for UI objects, so
// that a front end can draw and hit-test them.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class ShapeKind { Box, Cylinder, Sphere, Plane };

// What a front end draws for a world object: a primitive of the object's scale and a colour.
struct Visual {
  ShapeKind shape = ShapeKind::Box;
  Color color;
};

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake/OnEnable of the subtree before it returns; deactivation runs
  // OnDisable and stops the subtree's coroutines. Setting the current value does nothing.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // Path from the scene root, such as "/Canvas/Pause/Resume".
  std::string Path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const;
  // Adds a component; on an active object its Awake/OnEnable run before this returns.
  template <class T>
  T& AddComponent();
  Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::optional<UiRect> rect;
  std::optional<Visual> visual;

 private:
  friend class World;
  void RefreshActiveInHierarchy(bool parentActive);
  void BeginComponents(bool activating);
  void AttachComponent(Component& c, const TypeInfo* type);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dontDestroyOnLoad_ = false;
  bool dormant_ = false;  // being built: components wait for World::FinishCreation
  bool inRoots_ = false;  // listed among the world's roots
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children())
    if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
  return nullptr;
}

template <class T>
T& GameObject::AddComponent() {
  auto component = std::make_unique<T>();
  T& ref = *component;
  AddComponent(std::move(component), TypeOf<T>::info);
  return ref;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace furrow
