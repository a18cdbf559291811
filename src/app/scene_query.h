#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace furrow {

class Button;
class Component;
class GameObject;
class World;

// Questions the headless runner asks of the running scenes, as a player would look at them.

// Every object of the world, roots first, children after their parent.
void ForEachObject(World& world, const std::function<void(GameObject&)>& visit);
void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& visit);

// A button whose scene binding calls `method` of a `type` component (with `arg` when given).
Button* BoundButton(World& world, std::string_view type, std::string_view method,
                    std::optional<int> arg = std::nullopt);

// The first component of that registered type name, or null.
Component* FindComponent(World& world, std::string_view type);

}  // namespace furrow
