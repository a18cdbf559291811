#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace furrow {

class LazyScene;
struct ObjectDesc;

// A rectangle in screen space (pixels of a 1920 x 1080 reference canvas) for UI objects, so
// that a front end can draw and hit-test them.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class ShapeKind { Box, Cylinder, Sphere, Plane };

// What a front end draws for a world object: a primitive of the object's scale and a colour,
// or a model (content/models/<model>.glb) in the shape's place, painted in that colour. Set as
// the object is built; a front end keeps what it read until the object's subtree changes.
struct Visual {
  ShapeKind shape = ShapeKind::Box;
  Color color;
  std::string model;  // empty: the shape itself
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
    EnsureComponents();
    for (auto& c : components_)
      if (auto* t = As<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    EnsureComponents();
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(*c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const;
  // Adds a component; on an active object its Awake/OnEnable run before this returns.
  template <class T>
  T& AddComponent();
  // `type` is the component's own registered type (not a base's), or null.
  Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);
  const std::vector<std::unique_ptr<Component>>& components() const {
    EnsureComponents();
    return components_;
  }

  // An object inactive in the hierarchy when its scene was built is at first a shell (name,
  // tag, pose, rect, visual): its components, and apart from them its children, are built from
  // the scene description when it first becomes active or anything looks at them.
  bool IsShell() const { return shellDesc_ != nullptr; }
  void EnsureComponents() const {
    if (componentsUnbuilt_) const_cast<GameObject*>(this)->BuildShellPart(true);
  }
  void EnsureChildren() const {
    if (childrenUnbuilt_) const_cast<GameObject*>(this)->BuildShellPart(false);
  }
  void EnsureBuilt() const {
    EnsureComponents();
    EnsureChildren();
  }
  // For the scene builder.
  void MakeShell(std::shared_ptr<LazyScene> scene, const ObjectDesc& desc);

  // A stamp that changes, to one no other object or world has held, whenever an object of this
  // subtree is made, destroyed, re-parented, gains or loses a component, or turns active or
  // inactive in the hierarchy: what a reader worked out from the subtree (not from its poses)
  // still holds while the stamp is the one it read.
  std::uint64_t treeChanges() const { return treeChanges_; }
  // Gives this object and each of its ancestors, and the world, a new stamp.
  void NoteTreeChanged();

  std::optional<UiRect> rect;
  // How far a front end has moved and widened `rect` from where it was laid out, to anchor it
  // to the edges of a screen of another shape than the canvas's (app/frontend/screen_anchors.h).
  struct ScreenShift {
    float x = 0, y = 0, width = 0, height = 0;
  } screenShift;
  std::optional<Visual> visual;

 private:
  friend class World;
  // dynamic_cast<T*>: for a component of a registered type the answer its type keeps stands in
  // for the cast's walk over the type names.
  template <class T>
  static T* As(Component& c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (const TypeInfo* type = c.type())
        return type->IsA(ComponentQuery<T>::Index(), ComponentQuery<T>::Test, c)
                   ? static_cast<T*>(&c)
                   : nullptr;
    }
    return dynamic_cast<T*>(&c);
  }
  void RefreshActiveInHierarchy(bool parentActive);
  void BeginComponents(bool activating);
  void AttachComponent(Component& c, const TypeInfo* type);
  void BuildShellPart(bool components);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dontDestroyOnLoad_ = false;
  bool dormant_ = false;       // being built: components wait for World::FinishCreation
  bool inRoots_ = false;       // listed among the world's roots
  std::size_t worldSlot_ = 0;  // where the world keeps it
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool componentsUnbuilt_ = false;
  bool childrenUnbuilt_ = false;
  std::shared_ptr<LazyScene> shellScene_;  // set while a shell
  const ObjectDesc* shellDesc_ = nullptr;
  std::uint64_t treeChanges_ = 0;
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
