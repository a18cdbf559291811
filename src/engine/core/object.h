#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace furrow {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeControl {
  Object* object = nullptr;
};

// Base of everything a scene holds (objects and components): it knows whether it is live.
class Object {
 public:
  Object() : life_(std::make_shared<LifeControl>(LifeControl{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeControl>& life() const { return life_; }
  // Marked by Destroy; the object still exists until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  virtual void MarkDestroyRequested() { destroyRequested_ = true; }

 private:
  std::shared_ptr<LifeControl> life_;
  bool destroyRequested_ = false;
};

// Thrown on use of an empty or dead reference; the engine's guarded dispatch logs it.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(std::string_view name)
      : std::runtime_error(
            "MissingReference: " + (name.empty() ? std::string("reference") : std::string(name)) +
            " is not set or has been destroyed") {}
};

// The untyped part of `Ref`: the loader binds fields through it.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(std::string_view name) : name_(name) {}
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase& other) {
    object_ = other.object_;
    life_ = other.life_;
    if (name_.empty()) name_ = other.name_;
    return *this;
  }

  bool IsLive() const { return life_ && life_->object != nullptr; }
  explicit operator bool() const { return IsLive(); }
  void Reset() {
    object_ = nullptr;
    life_.reset();
  }
  std::string_view name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  // `object` must be of the handle's type; the loader checks that before binding.
  void BindObject(Object* object) {
    object_ = object;
    life_ = object ? object->life() : nullptr;
  }
  Object* object() const { return IsLive() ? object_ : nullptr; }

 protected:
  Object* object_ = nullptr;
  std::shared_ptr<LifeControl> life_;
  std::string_view name_;  // points at static storage: a literal or the type tables
};

// A non-owning handle to a scene object or component that knows whether its target is live.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  explicit Ref(std::string_view name) : RefBase(name) {}
  Ref(T* target) { Set(target); }  // NOLINT: handles read like the pointers they replace
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  T* Get() const { return IsLive() ? static_cast<T*>(object_) : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  void Set(T* target) { BindObject(target); }
  T& Checked() const {
    if (!IsLive()) throw MissingReference(name_);
    return *static_cast<T*>(object_);
  }
};

}  // namespace furrow
