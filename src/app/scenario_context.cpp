/*
 * Implements the helpers the command handlers share: reporting, finding objects and components,
 * and turning argument text into values. Lookups and conversions return a usable result or call
 * Abort, so handlers use what they get without checking it. Player is the exception and may return
 * null. Abort counts and prints the failure through Fail before it throws, so a stopped scenario
 * also shows up in failures().
 */
#include "app/scenario_context.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "app/game_host.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace furrow {

ScenarioContext::ScenarioContext(GameHost& host, std::shared_ptr<LogCapture> log, std::string file,
                                 std::ostream& out)
    : host_(host), log_(std::move(log)), file_(std::move(file)), out_(out) {}

World& ScenarioContext::world() { return host_.world(); }

void ScenarioContext::Fail(const ScenarioLine& line, const std::string& message) {
  ++failures_;
  out_ << file_ << ":" << line.number << ": " << message << "\n";
}

// The message is already reported when the exception leaves, so a catcher that printed it again
// would show it twice.
void ScenarioContext::Abort(const ScenarioLine& line, const std::string& message) {
  Fail(line, message);
  throw ScenarioStop{message};
}

// Goes through the type registry by name and gives null if the type, its field or a live vehicle
// is not found. Only components on root objects are searched, so a controller placed on a child
// would not be seen.
GameObject* ScenarioContext::Player() {
  // The spawned vehicle, as the level controller holds it.
  const TypeInfo* type = TypeRegistry::Get().Find("GameManger");
  // The field is later read as a RefBase, so currentPlayer has to stay a reference field.
  const FieldInfo* field = type ? type->FindField("currentPlayer") : nullptr;
  if (!field) return nullptr;
  for (GameObject* root : world().roots())
    for (auto& c : root->components())
      if (c->type() == type)
        if (furrow::Object* o = static_cast<RefBase*>(field->address(type->ownerOf(*c)))->object())
          return dynamic_cast<GameObject*>(o);
  return nullptr;
}

GameObject& ScenarioContext::Object(const ScenarioLine& line, const std::string& path) {
  std::string resolved = path;
  const std::string player = "$player";
  // Only a path that begins with the marker is rewritten. With the vehicle at "Level/Tractor",
  // "$player/Seat" becomes "Level/Tractor/Seat".
  if (path.rfind(player, 0) == 0) {
    GameObject* vehicle = Player();
    if (!vehicle) Abort(line, "$player: no vehicle has been spawned");
    resolved = vehicle->Path() + path.substr(player.size());
  }
  GameObject* go = world().Find(resolved);
  if (!go) Abort(line, "no object at \"" + resolved + "\"");
  return *go;
}

Component& ScenarioContext::ComponentOf(const ScenarioLine& line, GameObject& go,
                                        const std::string& type) {
  // With several components of the same type, the first in the object's order is returned.
  for (auto& c : go.components())
    if (c->TypeName() == type) return *c;
  Abort(line, go.Path() + " has no " + type);
}

double ScenarioContext::Number(const ScenarioLine& line, const std::string& text) {
  char* end = nullptr;
  double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
  // The end pointer must reach the last character, which turns away "12abc"; isfinite turns away
  // "inf", "nan" and overflow such as "1e999". Empty text fails as well instead of counting as 0.
  if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(value)) return value;
  Abort(line, "\"" + text + "\" is not a number");
}

int ScenarioContext::Int(const ScenarioLine& line, const std::string& text) {
  double value = Number(line, text);
  // The value decides, not the spelling: "3.0" gives 3 and "1e3" gives 1000, while "2.5" ends the
  // scenario.
  if (value != std::floor(value)) Abort(line, "\"" + text + "\" is not a whole number");
  // Has to come before the cast, since converting a double outside the range of int is undefined.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Abort(line, "\"" + text + "\" is out of range: a whole number from " +
                    std::to_string(std::numeric_limits<int>::min()) + " to " +
                    std::to_string(std::numeric_limits<int>::max()));
  return static_cast<int>(value);
}

bool ScenarioContext::YesNo(const ScenarioLine& line, const std::string& text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  Abort(line, "expected yes or no, got \"" + text + "\"");
}

// Works on the raw line instead of the split arguments, so runs of blanks inside the text survive.
// With skip 1, the rest "Menu/Title  New  Game" gives "New  Game".
std::string ScenarioContext::TextAfter(const ScenarioLine& line, std::size_t skip) const {
  const std::string& rest = line.rest;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  };
  for (std::size_t n = 0; n < skip && i < rest.size(); ++n) {
    skipBlanks();
    // A quoted argument is skipped as one, blanks included. If its closing quote is missing, the
    // rest of the line is used up and the result is empty.
    if (i < rest.size() && rest[i] == '"') {
      std::size_t close = rest.find('"', i + 1);
      i = close == std::string::npos ? rest.size() : close + 1;
    } else {
      while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
    }
  }
  skipBlanks();
  std::string text = rest.substr(i);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace furrow
