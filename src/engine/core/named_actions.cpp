/*
 * Maps each name to one action and a handle to its owner. Run checks that handle before the call,
 * so an action never starts after its owner is destroyed.
 */
#include "engine/core/named_actions.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace furrow {

void NamedActions::Set(std::string name, Component& owner, std::function<void()> action) {
  actions_[std::move(name)] = Action{Ref<Component>(&owner), std::move(action)};
}

void NamedActions::Remove(const Component& owner) {
  std::erase_if(actions_, [&](const auto& entry) { return entry.second.owner.Get() == &owner; });
}

bool NamedActions::Run(std::string_view name) {
  auto it = actions_.find(name);
  if (it == actions_.end()) return false;
  Component* owner = it->second.owner.Get();
  if (!owner) {
    // A dead owner's entry can linger until its name is next run or set.
    actions_.erase(it);
    return false;
  }
  std::function<void()> call = it->second.call;  // the action may replace itself
  world_.Guarded(owner, name, call);
  return true;
}

}  // namespace furrow
