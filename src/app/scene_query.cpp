/*
 * Walks the object trees of a world depth first and searches them for a button by its bound call
 * or for a component by type name. The searches pass a visitor that remembers a match; the walk
 * itself has no early stop.
 */
#include "app/scene_query.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace furrow {

void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
  visit(root);
  // The children are asked for after the parent was visited.
  for (Transform* child : root.transform().children()) ForEachObject(child->gameObject(), visit);
}

void ForEachObject(World& world, const std::function<void(GameObject&)>& visit) {
  for (GameObject* root : world.roots()) ForEachObject(*root, visit);
}

Button* BoundButton(World& world, std::string_view type, std::string_view method,
                    std::optional<int> arg) {
  Button* found = nullptr;
  ForEachObject(world, [&](GameObject& go) {
    // Skips the objects after a match. Within one object the loops run on, so its last matching
    // button is the one returned.
    if (found) return;
    for (Button* button : go.GetComponents<Button>())
      for (const PersistentCall& call : button->onClick.persistentCalls) {
        // A call whose target is gone or whose method is unset never matches. Without `arg`, the
        // call's integer is ignored.
        Component* target = call.target.Get();
        if (target && call.method && target->TypeName() == type && call.method->name == method &&
            (!arg || call.arg.intValue == *arg))
          found = button;
      }
  });
  return found;
}

Component* FindComponent(World& world, std::string_view type) {
  Component* found = nullptr;
  ForEachObject(world, [&](GameObject& go) {
    for (auto& c : go.components())
      if (!found && c->TypeName() == type) found = c.get();
  });
  return found;
}

}  // namespace furrow
