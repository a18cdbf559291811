/*
 * Compares the state of the game with what a scenario line expects. Each command reads the
 * expected value and the actual one, and reports a difference through Fail, with the actual state
 * in the message. Abort is kept mostly for lines that cannot be judged, such as one naming a
 * method that does not exist. The checks run no frames, so they judge the moment at which they are
 * reached.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "app/scenario_values.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace furrow {

void ExpectActiveCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool expected = s.YesNo(l, l.args[1]);
  bool active = s.Object(l, l.args[0]).activeInHierarchy();
  if (active != expected) s.Fail(l, l.args[0] + (active ? " is active" : " is not active"));
}

void ExpectClickableCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool expected = s.YesNo(l, l.args[1]);
  bool clickable = s.Need<Button>(l, l.args[0], "Button").IsClickable();
  if (clickable != expected)
    s.Fail(l, l.args[0] + (clickable ? " is clickable" : " is not clickable"));
}

// The whole text must match, capitals and spaces included; a part of it is not enough.
void ExpectTextCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& path = l.args[0];
  std::string expected = s.TextAfter(l, 1);
  const std::string& text = s.Need<Text>(l, path, "Text").text;
  if (text != expected)
    s.Fail(l, "expected text \"" + expected + "\" on " + path + ", got \"" + text + "\"");
}

void ExpectFieldCommand(ScenarioContext& s, const ScenarioLine& l) {
  Component& comp = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]);
  const FieldInfo* field = comp.type() ? comp.type()->FindField(l.args[2]) : nullptr;
  // A missing field counts as a failed check here, whereas SetCommand aborts on it.
  if (!field) return s.Fail(l, l.args[1] + " has no field \"" + l.args[2] + "\"");
  nlohmann::json actual =
      ReadField(*field, field->kind, field->address(comp.type()->ownerOf(comp)));
  nlohmann::json expected = ScenarioValue(l.args[3]);
  // A prefix test, so paths below the vehicle take this branch too.
  if (l.args[3].starts_with("$player")) {
    // The spawned vehicle's path; a component reference names it with its type after a colon.
    expected = s.Object(l, l.args[3]).Path();
    if (actual.is_string()) {
      std::string path = actual.get<std::string>();
      // "Car/Body:Collider" is cut to "Car/Body"; without a colon the whole string stays.
      // References compared outside this branch keep their type, so the line must name it.
      actual = path.substr(0, path.find(':'));
    }
  }
  if (!SameValue(actual, expected))
    s.Fail(l, "expected " + l.args[1] + "." + l.args[2] + " = " + Shown(expected) + ", got " +
                  Shown(actual));
}

void ExpectInvokeCommand(ScenarioContext& s, const ScenarioLine& l) {
  const bool expected = s.YesNo(l, l.args[3]);
  Component& comp = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]);
  auto* behaviour = dynamic_cast<Behaviour*>(&comp);
  if (!behaviour) s.Abort(l, l.args[1] + " is not a script; only scripts schedule calls");
  // A misspelt method is never scheduled, so without this check a line expecting no pending call
  // would pass for the wrong reason.
  if (!comp.type() || !comp.type()->FindMethod(l.args[2]))
    s.Abort(l, l.args[1] + " has no method \"" + l.args[2] + "\"");
  const bool pending = s.world().invokes().IsScheduled(*behaviour, l.args[2]);
  if (pending != expected)
    s.Fail(l, l.args[0] + " " + l.args[1] + "." + l.args[2] +
                  (pending ? " has a delayed call pending" : " has no delayed call pending"));
}

void ExpectEnabledCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool expected = s.YesNo(l, l.args[2]);
  bool enabled = s.ComponentOf(l, s.Object(l, l.args[0]), l.args[1]).enabled();
  if (enabled != expected)
    s.Fail(l, l.args[0] + " " + l.args[1] + (enabled ? " is enabled" : " is not enabled"));
}

void ExpectFillCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[1]);
  float fill = s.Need<Image>(l, l.args[0], "Image").fillAmount();
  // The fill is a float and the expected number a double, so 0.7 would not compare equal exactly.
  // For a fill of one third, 0.3334 passes and 0.333 fails.
  if (std::fabs(fill - expected) > 1e-4)
    s.Fail(l, "expected fill " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(fill));
}

void ExpectVolumeCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[1]);
  float volume = s.Need<AudioSource>(l, l.args[0], "AudioSource").volume();
  // The same tolerance as for fills, for the same reason.
  if (std::fabs(volume - expected) > 1e-4)
    s.Fail(l,
           "expected volume " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(volume));
}

// The rest of the line is the text looked for, spaces included. It must have been logged already,
// as nothing here waits for it.
void ExpectLogCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (!s.log().Contains(l.rest)) s.Fail(l, "expected a log line containing \"" + l.rest + "\"");
}

void ExpectLogCountCommand(ScenarioContext& s, const ScenarioLine& l) {
  int expected = s.Int(l, l.args[0]);
  std::string text = s.TextAfter(l, 1);
  // An empty text is found in every line, so the count would be that of the whole log.
  if (text.empty()) s.Abort(l, "expect-log-count takes a count and a text");
  int count = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (const LogLine& line : s.log().Lines())
    if (line.text.find(text) != std::string::npos) ++count;
  if (count != expected)
    s.Fail(l, "expected " + l.args[0] + " log lines containing \"" + text + "\", got " +
                  std::to_string(count));
}

// Speaks just for the log up to now; a line written later does not fail it, so its place in the
// scenario matters.
void ExpectNoLogCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (s.log().Contains(l.rest)) s.Fail(l, "expected no log line containing \"" + l.rest + "\"");
}

}  // namespace furrow
