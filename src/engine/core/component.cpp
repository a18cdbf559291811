/*
 * Implements the switch, delayed calls and coroutines of behaviours. SetEnabled delivers the
 * lifecycle hooks itself when the object is active; otherwise the object's own activation does so
 * later. Delayed calls are resolved by name in the type's method table and then handed to the
 * world's scheduler, and coroutines go to its routine runner.
 */
#include "engine/core/component.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace furrow {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

std::string_view Component::TypeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view("Component");
}

bool Component::isActiveAndEnabled() const {
  // The null test covers a component not yet attached to an object.
  return gameObject_ && gameObject_->activeInHierarchy() && enabled();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  GameObject& go = gameObject();
  // The new flag is kept even when no hook runs: GameObject reads enabled() on activation and
  // sends OnEnable then.
  if (!go.activeInHierarchy() || destroyRequested()) return;
  World& w = go.world();
  if (value) {
    // Awake runs once, and may already have run during activation, which wakes disabled behaviours
    // too.
    if (!awoken_) {
      awoken_ = true;
      w.RegisterUpdatable(*this);
      w.Guarded(this, "Awake", [&] { Awake(); });
    }
    // Tested again because Awake may itself have called SetEnabled.
    if (enabled_ && !enableSent_) {
      // Marked before the hook runs, so that an OnEnable which disables its own behaviour still
      // gets the matching OnDisable.
      SetEnableSent(true);
      w.Guarded(this, "OnEnable", [&] { OnEnable(); });
      if (!started_) w.QueueStart(*this);
    }
  } else if (enableSent_) {
    SetEnableSent(false);
    w.Guarded(this, "OnDisable", [&] { OnDisable(); });
  }
}

namespace {
const MethodInfo* ResolveMethod(const Behaviour& b, std::string_view method) {
  const MethodInfo* info = b.type() ? b.type()->FindMethod(method) : nullptr;
  // A method that takes an argument is refused like a missing one, since a delayed call has no
  // value to pass.
  if (!info || info->arg != ArgKind::None) {
    Log::Error(std::string(b.TypeName()) + ": no method named \"" + std::string(method) +
               "\" that takes no argument; the delayed call is ignored");
    return nullptr;
  }
  return info;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float seconds) {
  // The due time is in whole ticks of game time; the final -1 stands where InvokeRepeating passes
  // its interval.
  if (const MethodInfo* info = ResolveMethod(*this, method))
    world().invokes().Schedule(*this, *info, world().time().timeTicks + DelayTicks(seconds), -1);
}

void Behaviour::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
  if (repeatRate <= 0) {
    Log::Error(std::string(TypeName()) + ".InvokeRepeating(\"" + std::string(method) +
               "\"): the repeat rate must be above 0");
    return;
  }
  // The interval is at least one tick, so a tiny positive rate that converts to 0 ticks still
  // moves the due time forward.
  if (const MethodInfo* info = ResolveMethod(*this, method))
    world().invokes().Schedule(*this, *info, world().time().timeTicks + DelayTicks(seconds),
                               std::max<Ticks>(1, DelayTicks(repeatRate)));
}

void Behaviour::CancelInvoke() { world().invokes().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view method) { world().invokes().Cancel(*this, method); }
bool Behaviour::IsInvoking(std::string_view method) const {
  return world().invokes().IsScheduled(*this, method);
}

void Behaviour::StartCoroutine(Routine routine, std::string_view name) {
  // Only the object's activity counts here; a disabled behaviour on an active object can still
  // start routines.
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Coroutine '" + std::string(name) +
               "' couldn't be started because the game object '" + gameObject().name() +
               "' is inactive");
    return;
  }
  world().routines().Start(*this, std::move(routine), name, world().time());
}

void Behaviour::StopAllCoroutines() { world().routines().StopAll(*this); }

}  // namespace furrow
