#include <map>
#include <optional>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"

namespace furrow {

namespace {

const std::map<std::string, AdCall>& AdCalls() {
  static const std::map<std::string, AdCall> calls = {{"create", AdCall::Create},
                                                      {"load", AdCall::Load},
                                                      {"show", AdCall::Show},
                                                      {"hide", AdCall::Hide},
                                                      {"destroy", AdCall::Destroy}};
  return calls;
}

// "YYYY-MM-DD" with exactly those digits; nullopt for anything else or a day that does not exist.
std::optional<LocalDate> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&text](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (!y || !m || !d) return std::nullopt;
  return LocalDate::FromYmd(*y, *m, *d);
}

}  // namespace

void NetworkCommand(ScenarioContext& s, const ScenarioLine& l) {
  static const std::map<std::string, NetworkReachability> kinds = {
      {"none", NetworkReachability::NotReachable},
      {"carrier", NetworkReachability::ViaCarrierDataNetwork},
      {"local", NetworkReachability::ViaLocalAreaNetwork}};
  auto it = kinds.find(l.args[0]);
  if (it == kinds.end()) s.Abort(l, "network is none, carrier or local");
  s.host().device().SetReachability(it->second);
}

void DateCommand(ScenarioContext& s, const ScenarioLine& l) {
  std::optional<LocalDate> date = ParseDate(l.args[0]);
  if (!date) s.Abort(l, "\"" + l.args[0] + "\" is not a date (YYYY-MM-DD)");
  s.host().device().SetDate(date);
}

void AdsCommand(ScenarioContext& s, const ScenarioLine& l) {
  SimulatedAdNetwork& ads = s.host().ads();
  AdUnitScript script = ads.ScriptFor(l.args[0]);
  const std::string& what = l.args[1];
  auto arity = [&](std::size_t count) {
    if (l.args.size() != count)
      s.Abort(l, "ads UNIT " + what + " takes " + std::to_string(count - 2) + " argument" +
                     (count == 3 ? "" : "s") + " after it");
  };
  if (what == "fill") {
    arity(2);
    script.fill = true;
  } else if (what == "fail") {
    script.fill = false;
    std::string message = s.TextAfter(l, 2);
    if (!message.empty()) script.failMessage = message;
  } else if (what == "throw") {
    arity(3);
    auto it = AdCalls().find(l.args[2]);
    if (it == AdCalls().end()) s.Abort(l, "throw takes create, load, show, hide or destroy");
    script.throwOn[it->second] = "scripted failure of " + l.args[2];
  } else if (what == "latency") {
    arity(3);
    script.latency = s.Number(l, l.args[2]);
  } else if (what == "close-early") {
    arity(2);
    script.watchToEnd = false;
  } else {
    s.Abort(l, "ads: unknown behaviour \"" + what + "\"");
  }
  ads.SetScript(l.args[0], script);
}

}  // namespace furrow
