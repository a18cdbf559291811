/*
 * Carries out the scenario lines that act on the game: clicking, calling methods, setting fields,
 * switching things on and off, firing triggers and driving. Each command finds its objects and
 * components through the ScenarioContext, checks that the action is possible, and then performs it
 * through the engine's own classes. A failed check goes to Abort, and the code after it uses what
 * was checked, so it relies on Abort not returning.
 */
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "app/scenario_values.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// The mover's collider may sit on a child, but the volume's must be on the named object itself.
// Neither object is moved: the physics is told of the contact directly, as an entry or an exit.
void Trigger(ScenarioContext& s, const ScenarioLine& l, bool enter) {
  GameObject& mover = s.Object(l, l.args[0]);
  GameObject& volume = s.Object(l, l.args[1]);
  Collider* a = mover.GetComponentInChildren<Collider>();
  Collider* b = volume.GetComponent<Collider>();
  if (!a) s.Abort(l, mover.Path() + " has no collider");
  if (!b) s.Abort(l, volume.Path() + " has no collider");
  // An inactive collider touches nothing: the check after it would pass for no reason.
  if (!a->isActiveAndEnabled()) s.Abort(l, mover.Path() + ": its collider is not active");
  if (!b->isActiveAndEnabled()) s.Abort(l, volume.Path() + ": its collider is not active");
  s.world().physics().SimulateTrigger(*a, *b, enter);
}

}  // namespace

void ClickCommand(ScenarioContext& s, const ScenarioLine& l) {
  Button& button = s.Need<Button>(l, l.args[0], "Button");
  // Stops the scenario rather than clicking anyway, since a player could not press the button
  // either.
  if (!button.IsClickable()) s.Abort(l, l.args[0] + " is not clickable");
  button.Click();
}

void CallCommand(ScenarioContext& s, const ScenarioLine& l) {
  Component& comp = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]);
  const MethodInfo* method = comp.type() ? comp.type()->FindMethod(l.args[2]) : nullptr;
  if (!method) s.Abort(l, l.args[1] + " has no method \"" + l.args[2] + "\"");
  // Object, component and method come first, so the line must hold at least three words; a call
  // with five passes two arguments.
  std::size_t given = l.args.size() - 3;
  if (given != method->params.size())
    s.Abort(l, l.args[1] + "." + l.args[2] + " takes " + std::to_string(method->params.size()) +
                   " argument" + (method->params.size() == 1 ? "" : "s") + ", the call gives " +
                   std::to_string(given));
  std::vector<MethodArg> args(given);
  for (std::size_t i = 0; i < given; ++i) {
    const std::string& text = l.args[3 + i];
    // Each word is read as the kind the method declares, and just the matching member of the
    // argument is filled.
    switch (method->params[i]) {
      case ArgKind::Int:
        args[i].intValue = s.Int(l, text);
        break;
      case ArgKind::Float:
        args[i].floatValue = static_cast<float>(s.Number(l, text));
        break;
      case ArgKind::String:
        args[i].stringValue = text;
        break;
      case ArgKind::Object:
        args[i].objectValue = &s.Object(l, text);
        break;
      case ArgKind::None:
      case ArgKind::Several:
        break;
    }
  }
  s.world().Guarded(&comp, method->name, [&] { method->invoke(comp, args); });
}

void SetCommand(ScenarioContext& s, const ScenarioLine& l) {
  Component& comp = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]);
  const FieldInfo* field = comp.type() ? comp.type()->FindField(l.args[2]) : nullptr;
  if (!field) s.Abort(l, l.args[1] + " has no field \"" + l.args[2] + "\"");
  World& world = s.world();
  // The writer gets a way to look objects up by path, for fields that refer to them.
  FieldWriter writer([&world](const std::string& path) { return world.Find(path); },
                     world.scenes().loader());
  // Reading the value happens inside the try as well, so a malformed one is reported with the
  // field's name too.
  try {
    writer.Write(*field, field->kind, field->address(comp.type()->ownerOf(comp)),
                 ScenarioValue(l.args[3]));
  } catch (const std::exception& e) {
    s.Abort(l, l.args[1] + "." + l.args[2] + ": \"" + l.args[3] + "\" does not fit: " + e.what());
  }
}

void SetActiveCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool active = s.YesNo(l, l.args[1]);
  GameObject& go = s.Object(l, l.args[0]);
  // The scope must be open before the change and lasts until the command returns.
  World::DispatchScope scope(s.world());
  go.SetActive(active);
}

void EnableCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool enabled = s.YesNo(l, l.args[2]);
  Component& comp = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]);
  // SetEnabled is reached through Behaviour, so other components are turned away here.
  auto* behaviour = dynamic_cast<Behaviour*>(&comp);
  if (!behaviour) s.Abort(l, "a " + l.args[1] + " cannot be switched off");
  World::DispatchScope scope(s.world());
  behaviour->SetEnabled(enabled);
}

void EnterCommand(ScenarioContext& s, const ScenarioLine& l) { Trigger(s, l, true); }

void LeaveCommand(ScenarioContext& s, const ScenarioLine& l) { Trigger(s, l, false); }

void DriveToCommand(ScenarioContext& s, const ScenarioLine& l) {
  double limit = l.args.size() == 2 ? s.Number(l, l.args[1]) : 60;
  // A limit of 0 is refused, one of exactly 86400 accepted.
  if (limit <= 0 || limit > 86400) s.Abort(l, "drive-to gives up after 0 to 86400 s");
  VehicleController* vehicle = s.Object(l, "$player").GetComponent<VehicleController>();
  if (!vehicle) s.Abort(l, "the vehicle has no controller");
  // Taken once: if the object moves during the drive, the vehicle still heads for where it was.
  Vector3 target = s.Object(l, l.args[0]).transform().position();
  Autopilot pilot(vehicle);
  pilot.DriveTo(target, 1.5f);
  World& world = s.world();
  double end = world.time().unscaledTime + limit;
  while (world.time().unscaledTime < end) {
    // Asked before the frame runs, so a vehicle that is already there returns without running one.
    if (pilot.Tick() == Autopilot::Status::Arrived) {
      pilot.Stop();
      return;
    }
    world.RunFrame();
  }
  // The pilot is stopped on this way out as well, and before Abort, which does not come back.
  pilot.Stop();
  s.Abort(l, "the vehicle did not reach " + l.args[0] + " within " +
                 std::to_string(static_cast<int>(limit)) + " s");
}

}  // namespace furrow
