/*
 * Runs an event's scene bindings and then its code listeners, each through the world's guarded
 * dispatch.
 */
#include "engine/core/event.h"

#include <string>

#include "engine/core/world.h"

namespace furrow {

void Event::Invoke(const Component& owner) const {
  World& world = owner.world();
  // Copies: a handler may rewire the event it is called from.
  std::vector<PersistentCall> calls = persistentCalls;
  for (const PersistentCall& call : calls) {
    Component* target = call.target.Get();
    // A dead target or unset method is logged and skipped; the remaining calls still run.
    if (!target || !call.method) {
      Log::Error(std::string(owner.TypeName()) + " on " + owner.gameObject().Path() +
                 ": a bound call's target is gone");
      continue;
    }
    world.Guarded(target, call.method->name, [&] { call.method->call(*target, call.arg); });
  }
  // Copied only now, so listeners the bound calls added or removed count in this round, while
  // changes made by listeners wait for the next.
  std::vector<std::function<void()>> listeners = listeners_;
  for (auto& listener : listeners) world.Guarded(&owner, "listener", listener);
}

}  // namespace furrow
