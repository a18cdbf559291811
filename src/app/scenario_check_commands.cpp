#include <algorithm>
#include <cmath>
#include <map>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "app/scenario_values.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/field_writer.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_analytics_sink.h"

namespace furrow {

void ExpectSceneCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& active = s.world().scenes().activeScene();
  if (active != l.args[0])
    s.Fail(l, "expected scene " + l.args[0] + ", got " + (active.empty() ? "none" : active));
}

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
  if (!field) s.Abort(l, l.args[1] + " has no field \"" + l.args[2] + "\"");
  nlohmann::json actual =
      ReadField(*field, field->kind, field->address(comp.type()->ownerOf(comp)));
  nlohmann::json expected = ScenarioValue(l.args[3]);
  if (!SameValue(actual, expected))
    s.Fail(l, "expected " + l.args[1] + "." + l.args[2] + " = " + Shown(expected) + ", got " +
                  Shown(actual));
}

void ExpectFillCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[1]);
  float fill = s.Need<Image>(l, l.args[0], "Image").fillAmount();
  if (std::fabs(fill - expected) > 1e-4)
    s.Fail(l, "expected fill " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(fill));
}

void ExpectVolumeCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[1]);
  float volume = s.Need<AudioSource>(l, l.args[0], "AudioSource").volume();
  if (std::fabs(volume - expected) > 1e-4)
    s.Fail(l,
           "expected volume " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(volume));
}

void ExpectLogCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (!s.log().Contains(l.rest)) s.Fail(l, "expected a log line containing \"" + l.rest + "\"");
}

void ExpectNoLogCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (s.log().Contains(l.rest)) s.Fail(l, "expected no log line containing \"" + l.rest + "\"");
}

void ExpectEventCommand(ScenarioContext& s, const ScenarioLine& l) {
  std::string name = s.TextAfter(l, 0);
  auto names = s.host().analyticsEvents().Names();
  if (std::find(names.begin(), names.end(), name) == names.end())
    s.Fail(l, "expected the analytics event \"" + name + "\"");
}

void ExpectAdCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& format = l.args[0];
  const std::string& state = l.args[1];
  if (state != "shown" && state != "hidden")
    s.Abort(l, "expected shown or hidden, got \"" + state + "\"");
  bool expected = state == "shown";
  bool shown = false;
  if (format == "banner" || format == "large-banner") {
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
    if (it == formats.end())
      s.Abort(l,
              "ad formats: banner, large-banner, interstitial, rewarded, rewarded-interstitial, "
              "app-open");
    auto showing = s.host().ads().Showing();
    shown = showing && showing->format == it->second;
  }
  if (shown != expected)
    s.Fail(l, "expected the " + format + " ad " + (expected ? "shown" : "hidden"));
}

}  // namespace furrow
