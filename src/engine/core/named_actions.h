#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace furrow {

class Component;
class World;

// Things a front end asks the game to do by name ("pause" on Escape), filled in by the game's
// scripts, so that the front end names no script.
class NamedActions {
 public:
  explicit NamedActions(World& world) : world_(world) {}

  // `owner`'s action for `name`, replacing any other; dropped when the owner is destroyed.
  void Set(std::string name, Component& owner, std::function<void()> action);
  // Drops `owner`'s actions.
  void Remove(const Component& owner);
  // Runs the action through the engine's guarded dispatch; false when there is none.
  bool Run(std::string_view name);

 private:
  struct Action {
    Ref<Component> owner;
    std::function<void()> call;
  };
  World& world_;
  std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace furrow
