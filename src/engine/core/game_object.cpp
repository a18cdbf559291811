#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->type_ = TypeOf<Transform>::info;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::NoteTreeChanged() {
  const std::uint64_t stamp = World::NewTreeStamp();
  world_->treeChanges_ = stamp;
  for (Transform* t = transform_; t; t = t->parent()) t->gameObject().treeChanges_ = stamp;
}

std::string GameObject::Path() const {
  std::string path = "/" + name_;
  for (Transform* p = transform_->parent(); p; p = p->parent())
    path = "/" + p->gameObject().name() + path;
  return path;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
  if (dormant_) return;
  World::DispatchScope scope(*world_);
  RefreshActiveInHierarchy(parentActive);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyRequested();
  if (now) EnsureBuilt();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    NoteTreeChanged();
    BeginComponents(now);
  }
  // Children may be re-parented by the callbacks; walk a copy. A shell has none built, and
  // staying inactive it needs none.
  std::vector<Transform*> children = transform_->children_;
  for (Transform* child : children)
    child->gameObject().RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::BeginComponents(bool activating) {
  // Components may be added by the callbacks; walk by index over the ones present now.
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (activating) {
      if (!activeInHierarchy_) return;  // deactivated by an earlier callback
      if (!c->awoken_) {                // Awake runs even for a disabled behaviour
        c->awoken_ = true;
        world_->RegisterUpdatable(*c);
        world_->Guarded(c, "Awake", [&] { c->Awake(); });
      }
      if (c->enabled() && !c->enableSent_ && activeInHierarchy_) {
        c->SetEnableSent(true);
        world_->Guarded(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->started_) world_->QueueStart(*c);
      }
    } else {
      if (c->enableSent_) {
        c->SetEnableSent(false);
        world_->Guarded(c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (auto* b = As<Behaviour>(*c)) world_->routines().StopAll(*b);
    }
  }
}

void GameObject::AttachComponent(Component& c, const TypeInfo* type) {
  c.gameObject_ = this;
  c.type_ = type;
  NoteTreeChanged();
  if (type) type->NameReferences(c);
  if (activeInHierarchy_) {
    World::DispatchScope scope(*world_);
    c.awoken_ = true;
    world_->RegisterUpdatable(c);
    world_->Guarded(&c, "Awake", [&] { c.Awake(); });
    if (activeInHierarchy_ && c.enabled() && !c.enableSent_) {
      c.SetEnableSent(true);
      world_->Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
      if (!c.started_) world_->QueueStart(c);
    }
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component& c = *component;
  if (type && type->cppType != typeid(c))
    throw std::logic_error("AddComponent: " + std::string(type->name) + " given for " + Path() +
                           " is not the component's own type");
  EnsureComponents();  // the described components come first, as they would have
  components_.push_back(std::move(component));
  AttachComponent(c, type);
  return c;
}

void GameObject::MakeShell(std::shared_ptr<LazyScene> scene, const ObjectDesc& desc) {
  shellScene_ = std::move(scene);
  shellDesc_ = &desc;
  componentsUnbuilt_ = childrenUnbuilt_ = true;
}

void GameObject::BuildShellPart(bool components) {
  // Looking at the part while it is built finds what is built so far.
  (components ? componentsUnbuilt_ : childrenUnbuilt_) = false;
  std::shared_ptr<LazyScene> scene = shellScene_;
  const ObjectDesc& desc = *shellDesc_;
  if (!componentsUnbuilt_ && !childrenUnbuilt_) {
    shellScene_.reset();
    shellDesc_ = nullptr;
  }
  // Built after a Destroy, the part is marked as the subtree would have been.
  if (components) {
    SceneBuilder::BuildShellComponents(*this, std::move(scene), desc);
    if (destroyRequested())
      for (auto& c : components_) c->MarkDestroyRequested();
    return;
  }
  SceneBuilder::BuildShellChildren(*this, std::move(scene), desc);
  // Built while its scene is still being built, a child wakes with the rest.
  for (Transform* child : transform_->children_) {
    child->gameObject().dormant_ = dormant_;
    if (destroyRequested()) child->gameObject().MarkDestroyRequested();
  }
}

}  // namespace furrow
