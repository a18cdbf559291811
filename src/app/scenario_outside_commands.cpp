/*
 * Drives and checks the simulated surroundings of the game: the device, the ad network and the
 * analytics SDK. The acting commands turn script words into settings on the simulators that the
 * game host owns, and the expect commands read the simulators' state or records back. Words are
 * tested against fixed sets, and an unknown one aborts instead of being ignored. Ad behaviour is
 * kept per unit and changed one setting at a time, so several lines can build up one script.
 */
#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/recording_analytics_sink.h"
#include "platform/analytics/simulated_analytics_sdk.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"

namespace furrow {

namespace {

// Names the calls that "ads UNIT throw" can make fail. The map is built on first use and shared by
// later lines.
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
  // The size test comes first, so the fixed positions 4 and 7 and the digit ranges below are
  // always inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&text](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      // Builds the number from the left: "2024" gives 2, 20, 202, 2024. With four digits at most,
      // an int cannot overflow.
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (!y || !m || !d) return std::nullopt;
  // The digits alone do not make a date: "2023-02-30" gets this far, and the calendar check is
  // left to FromYmd.
  return LocalDate::FromYmd(*y, *m, *d);
}

}  // namespace

void NetworkCommand(ScenarioContext& s, const ScenarioLine& l) {
  static const std::map<std::string, NetworkReachability> kinds = {
      {"none", NetworkReachability::NotReachable},
      {"carrier", NetworkReachability::ViaCarrierDataNetwork},
      {"local", NetworkReachability::ViaLocalAreaNetwork}};
  auto it = kinds.find(l.args[0]);
  // Uses find, so an unknown word stops the scenario and the device keeps its previous setting.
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
  // Tested before anything else because close has no unit. As a result, a unit called "close"
  // cannot be scripted.
  if (l.args[0] == "close") {
    if (l.args.size() != 1) s.Abort(l, "'ads close' takes nothing after it");
    // Closing needs an ad on screen; a scenario that closes too early stops here rather than
    // running on in a wrong state.
    if (!ads.Close()) s.Abort(l, "no full-screen ad is on screen to close");
    return;
  }
  if (l.args.size() < 2) s.Abort(l, "ads takes a unit and what it does, or close");
  // Works on a local script that SetScript stores at the end. One line changes one behaviour and
  // hands back the others as ScriptFor gave them, and an abort on the way stores nothing.
  AdUnitScript script = ads.ScriptFor(l.args[0]);
  const std::string& what = l.args[1];
  // The count includes the unit and the behaviour, so arity(3) means one argument after them, and
  // the message subtracts 2.
  auto arity = [&](std::size_t count) {
    if (l.args.size() != count)
      s.Abort(l, "ads UNIT " + what + " takes " + std::to_string(count - 2) + " argument" +
                     (count == 3 ? "" : "s") + " after it");
  };
  // Reads args[2] unchecked, so arity(3) has to run before it.
  auto seconds = [&] {
    double value = s.Number(l, l.args[2]);
    if (value < 0 || value > 86400) s.Abort(l, "ads UNIT " + what + " takes 0 to 86400 s");
    return value;
  };
  if (what == "fill") {
    arity(2);
    script.fill = true;
  } else if (what == "fail") {
    // Has no arity check because a message of several words may follow. Without one, the
    // failMessage already in the script stays.
    script.fill = false;
    std::string message = s.TextAfter(l, 2);
    if (!message.empty()) script.failMessage = message;
  } else if (what == "show-fail") {
    std::string message = s.TextAfter(l, 2);
    // Setting any text is what scripts the failure, so a missing message is replaced by a default
    // instead of being left out.
    script.showFailure = message.empty() ? std::string("Failed to show the ad.") : message;
  } else if (what == "throw") {
    arity(3);
    auto it = AdCalls().find(l.args[2]);
    if (it == AdCalls().end()) s.Abort(l, "throw takes create, load, show, hide or destroy");
    // Entries are kept per call, so "throw load" and "throw show" on two lines both stay in the
    // script, while repeating one overwrites it.
    script.throwOn[it->second] = "scripted failure of " + l.args[2];
  } else if (what == "latency") {
    arity(3);
    script.latency = seconds();
  } else if (what == "on-screen") {
    arity(3);
    script.screenTime = seconds();
  } else if (what == "close-early") {
    arity(2);
    // No behaviour in this command sets this back to true.
    script.watchToEnd = false;
  } else {
    s.Abort(l, "ads: unknown behaviour \"" + what + "\"");
  }
  ads.SetScript(l.args[0], script);
}

void AnalyticsCommand(ScenarioContext& s, const ScenarioLine& l) {
  SimulatedAnalyticsSdk& sdk = s.host().analytics();
  const std::string& what = l.args[0];
  if (what == "fail") {
    std::string message = s.TextAfter(l, 1);
    // The failure lasts until "analytics send" clears it with nullopt.
    sdk.SetSendFailure(message.empty() ? std::string("scripted failure to send") : message);
  } else if (what == "send") {
    if (l.args.size() != 1) s.Abort(l, "'analytics send' takes nothing after it");
    sdk.SetSendFailure(std::nullopt);
  } else if (what == "status") {
    if (l.args.size() != 2) s.Abort(l, "'analytics status' takes the status's name");
    // The name is looked up before the SDK is touched, so an unknown status changes nothing.
    std::optional<DependencyStatus> status = DependencyStatusNamed(l.args[1]);
    if (!status)
      s.Abort(l, "no dependency status \"" + l.args[1] + "\" (Available, UnavailableMissing, ...)");
    sdk.SetDependencyStatus(*status);
  } else {
    s.Abort(l, "analytics takes fail [MESSAGE], send or status NAME");
  }
}

void WaitDependencyCommand(ScenarioContext& s, const ScenarioLine& l) {
  double limit = l.args.empty() ? 5 : s.Number(l, l.args[0]);
  // The limit must be above 0, so 0 itself is refused, and 600 is the largest accepted. This also
  // bounds the value before the conversion to whole milliseconds.
  if (limit <= 0 || limit > 600) s.Abort(l, "wait-dependency waits 0 to 600 s");
  // The cast drops any fraction of a millisecond: 2.5 s becomes 2500 ms, and 0.0015 s becomes 1
  // ms.
  auto ms = std::chrono::milliseconds(static_cast<long long>(limit * 1000));
  // Running out of time is a failed expectation, not an abort, so the lines after it still run.
  if (!s.host().analytics().WaitForChecks(ms))
    s.Fail(l, "the analytics dependency check did not complete within " +
                  (l.args.empty() ? std::string("5") : l.args[0]) + " s");
}

void ExpectEventCommand(ScenarioContext& s, const ScenarioLine& l) {
  std::string name = s.TextAfter(l, 0);
  auto names = s.host().analyticsEvents().Names();
  // The whole name must match, and the mark plays no part: an event from before the last mark
  // counts too.
  if (std::find(names.begin(), names.end(), name) == names.end())
    s.Fail(l, "expected the analytics event \"" + name + "\"");
}

void ExpectAdCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& format = l.args[0];
  const std::string& state = l.args[1];
  // Checked up front, because the comparison below would take any other word for hidden.
  if (state != "shown" && state != "hidden")
    s.Abort(l, "expected shown or hidden, got \"" + state + "\"");
  bool expected = state == "shown";
  bool shown = false;
  if (format == "banner" || format == "large-banner") {
    // Banners are told apart by width alone: 320 for banner, 300 for large-banner. One visible
    // banner of that width is enough for shown, and hidden needs none of that width.
    int width = format == "banner" ? 320 : 300;
    for (const VisibleBanner& b : s.host().ads().VisibleBanners())
      if (b.size.width == width) shown = true;
  } else {
    static const std::map<std::string, AdFormat> formats = {
        {"interstitial", AdFormat::Interstitial},
        {"rewarded", AdFormat::Rewarded},
        {"rewarded-interstitial", AdFormat::RewardedInterstitial},
        {"app-open", AdFormat::AppOpen}};
    auto it = formats.find(format);
    // Aborts even when hidden is expected; otherwise a misspelt format would never be found
    // showing and the check would pass.
    if (it == formats.end())
      s.Abort(l,
              "ad formats: banner, large-banner, interstitial, rewarded, rewarded-interstitial, "
              "app-open");
    auto showing = s.host().ads().Showing();
    // Tests that something is showing before reading its format. Another full-screen format on
    // screen still counts as hidden for this one.
    shown = showing && showing->format == it->second;
  }
  if (shown != expected)
    s.Fail(l, "expected the " + format + " ad " + (expected ? "shown" : "hidden"));
}

void ExpectQuitCountCommand(ScenarioContext& s, const ScenarioLine& l) {
  int expected = s.Int(l, l.args[0]);
  // Compares with the device's full count, so quits from before the last mark are included.
  int quits = s.host().device().quitCount();
  if (quits != expected)
    s.Fail(l, "expected " + l.args[0] + " requests to quit, got " + std::to_string(quits));
}

void ExpectSleepTimeoutCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& expected = l.args[0];
  if (expected != "never" && expected != "system")
    s.Abort(l, "the sleep timeout is never or system");
  SleepTimeout timeout = s.host().device().sleepTimeout();
  // Any value other than NeverSleep is reported as system, which matches the two words the script
  // may use.
  std::string actual = timeout == SleepTimeout::NeverSleep ? "never" : "system";
  if (actual != expected)
    s.Fail(l, "expected the screen's sleep timeout " + expected + ", got " + actual);
}

}  // namespace furrow
