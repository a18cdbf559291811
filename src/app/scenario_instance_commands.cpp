/*
 * Checks which game object a class's static registration names at the moment the command runs. A
 * constant table maps the name written in the scenario to a small function that reads the
 * registration, and the handler compares its answer with the object at the given path, or with
 * nothing for "none". An unknown name or path ends the scenario, while a wrong registration is
 * only reported.
 */
#include <array>
#include <string_view>

#include "ads/ads_manger.h"
#include "analytics/fire_base_analytics_manager.h"
#include "app/scenario_commands.h"
#include "engine/core/game_object.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/game_manger.h"
#include "gameplay/harvester_blades_rotation.h"
#include "menus/menu_manager.h"
#include "progress/in_app_purchase.h"
#include "progress/money_management.h"
#include "progress/preffs_manager.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {

namespace {

// The object a class's static registration names now, or null while it is empty or dead.
template <class T>
const GameObject* Registered(const Ref<T>& instance) {
  // Get has to be tested before gameObject() is called, since there is no object to ask otherwise.
  const T* target = instance.Get();
  return target ? &target->gameObject() : nullptr;
}

struct StaticInstance {
  std::string_view name;
  // A function instead of a stored pointer, because the table is constant while registrations
  // change during a run. The lambdas capture nothing, so they convert to it.
  const GameObject* (*object)();
};

// The names follow the spelling of the C++ members, such as "InAppPurchase.instace", and a
// scenario has to write them the same way.
constexpr std::array kInstances = {
    StaticInstance{"GameManger.instance", [] { return Registered(GameManger::instance); }},
    StaticInstance{"AttachedToolsTractor.instance",
                   [] { return Registered(AttachedToolsTractor::instance); }},
    StaticInstance{"HarvesterBladesRotation.instance",
                   [] { return Registered(HarvesterBladesRotation::instance); }},
    StaticInstance{"MenuManager.instance", [] { return Registered(MenuManager::instance); }},
    StaticInstance{"InAppPurchase.instace", [] { return Registered(InAppPurchase::instace); }},
    StaticInstance{"MoneyManagement.instance",
                   [] { return Registered(MoneyManagement::instance); }},
    StaticInstance{"PreffsManager.instance", [] { return Registered(PreffsManager::instance); }},
    StaticInstance{"AdsManger.Instance", [] { return Registered(AdsManger::Instance); }},
    StaticInstance{"FireBaseAnalyticsManager.instance",
                   [] { return Registered(FireBaseAnalyticsManager::instance); }},
    StaticInstance{"OnScreenPedal.instance", [] { return Registered(OnScreenPedal::instance); }},
};

}  // namespace

void ExpectInstanceCommand(ScenarioContext& s, const ScenarioLine& l) {
  const StaticInstance* instance = nullptr;
  for (const StaticInstance& candidate : kInstances)
    if (candidate.name == l.args[0]) instance = &candidate;
  if (!instance) {
    // Lists the accepted names in the message, so that a misspelt one can be corrected from the
    // report alone.
    std::string known;
    for (const StaticInstance& candidate : kInstances)
      known += (known.empty() ? "" : ", ") + std::string(candidate.name);
    s.Abort(l, "no static instance " + l.args[0] + "; known: " + known);
  }
  const GameObject* now = instance->object();
  // The word is taken before any path lookup, so an object whose path is just "none" cannot be
  // named here.
  if (l.args[1] == "none") {
    if (now) s.Fail(l, "expected " + l.args[0] + " to be empty, it names " + now->Path());
    return;
  }
  const GameObject& expected = s.Object(l, l.args[1]);
  // Compares the objects themselves and not their paths, so a second object with the same path
  // does not pass. An empty registration is null and fails too.
  if (now != &expected)
    s.Fail(l, "expected " + l.args[0] + " to name " + expected.Path() + ", it " +
                  (now ? "names " + now->Path() : std::string("is empty")));
}

}  // namespace furrow
