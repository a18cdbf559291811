/*
 * Clears, writes and checks integer entries in the world's preference store. Each command works on
 * the store directly, and an unmet expectation is reported through Fail.
 */
#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"

namespace furrow {

void FreshCommand(ScenarioContext& s, const ScenarioLine&) { s.world().prefs().DeleteAll(); }

void PrefCommand(ScenarioContext& s, const ScenarioLine& l) {
  s.world().prefs().SetInt(l.args[0], s.Int(l, l.args[1]));
}

void ExpectPrefCommand(ScenarioContext& s, const ScenarioLine& l) {
  PrefsStore& prefs = s.world().prefs();
  int expected = s.Int(l, l.args[1]);
  // Presence is asked first, so that a missing key is reported as missing and is not mistaken for
  // a stored number.
  if (!prefs.HasKey(l.args[0]))
    s.Fail(l, "expected " + l.args[0] + "=" + l.args[1] + ", but it is not stored");
  else if (prefs.GetInt(l.args[0]) != expected)
    s.Fail(l, "expected " + l.args[0] + "=" + l.args[1] + ", got " +
                  std::to_string(prefs.GetInt(l.args[0])));
}

void ExpectNoPrefCommand(ScenarioContext& s, const ScenarioLine& l) {
  PrefsStore& prefs = s.world().prefs();
  // Presence alone fails this, so a stored 0 does too.
  if (prefs.HasKey(l.args[0]))
    s.Fail(l, "expected no " + l.args[0] + ", got " + std::to_string(prefs.GetInt(l.args[0])));
}

}  // namespace furrow
