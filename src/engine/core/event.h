#pragma once

#include <functional>
#include <vector>

#include "engine/core/method_info.h"
#include "engine/core/object.h"

namespace furrow {

class Component;

// A binding set in a scene file: a method of a component, with its fixed argument.
struct PersistentCall {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  MethodArg arg;
};

// A click or similar event: the scene's bindings, then the listeners code added, in order.
// A listener added twice is called twice.
class Event {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Each call goes through the world's guarded dispatch; `owner` names the source in the log.
  void Invoke(const Component& owner) const;

  std::vector<PersistentCall> persistentCalls;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace furrow
