#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace furrow {

class Collider;
class GameObject;
class Routine;
class Transform;
class TypeInfo;
class World;

// Anything attached to a game object. Hooks are called by the engine through its guarded
// dispatch, in the order the engine documents (engine/world.h).
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  // The registered type of exactly this component (never a base's), or null if unregistered.
  const TypeInfo* type() const { return type_; }
  std::string_view TypeName() const;

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Components that can be switched off (behaviours) override these.
  virtual bool enabled() const { return true; }
  bool isActiveAndEnabled() const;

  void MarkDestroyRequested() override {
    Object::MarkDestroyRequested();
    Refresh();
  }

 private:
  friend class Behaviour;
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableSent_ = false;  // OnEnable delivered and OnDisable not yet
  // Started, enabled and not to be destroyed: the one test of the frame's update loops, kept
  // by the setters below wherever one of the three changes.
  bool updatable_ = false;
  void Refresh() { updatable_ = started_ && enableSent_ && !destroyRequested(); }
  void SetStarted() {
    started_ = true;
    Refresh();
  }
  void SetEnableSent(bool sent) {
    enableSent_ = sent;
    Refresh();
  }
  // Places in the world's lists of behaviours to update and to late-update.
  std::size_t updateIndex_ = static_cast<std::size_t>(-1);
  std::size_t lateUpdateIndex_ = static_cast<std::size_t>(-1);
};

// A script: a component with an `enabled` switch, delayed calls by name and coroutines.
class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool value);

  // Calls this behaviour's method `method` (from its type's method table) after `seconds` of
  // game time. Kept while the object is inactive; dropped when the behaviour is destroyed.
  void Invoke(std::string_view method, float seconds);
  void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait; later steps run after Update. Stopped when
  // the object is deactivated or destroyed, not when the behaviour is only disabled.
  void StartCoroutine(Routine routine, std::string_view name = "coroutine");
  void StopAllCoroutines();

 private:
  friend class RoutineRunner;
  bool enabled_ = true;
  int runningRoutines_ = 0;  // entries of the routine runner not yet stopped
};

}  // namespace furrow
