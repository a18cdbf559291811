#include "app/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/game_host.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/collider.h"
#include "engine/field_writer.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/scene_loader.h"
#include "engine/scene_manager.h"
#include "engine/text.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/analytics/recording_analytics_sink.h"
#include "platform/device/local_date.h"
#include "platform/device/simulated_device.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {

using nlohmann::json;

const std::map<std::string, AdCall>& AdCalls() {
  static const std::map<std::string, AdCall> calls = {{"create", AdCall::Create},
                                                      {"load", AdCall::Load},
                                                      {"show", AdCall::Show},
                                                      {"hide", AdCall::Hide},
                                                      {"destroy", AdCall::Destroy}};
  return calls;
}

// A value as a scenario writes it: JSON when it parses, otherwise the bare word as a string.
json ValueOf(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error&) {
    return text;
  }
}

std::string Shown(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

bool SameValue(const json& actual, const json& expected) {
  if (actual.is_number() && expected.is_number())
    return std::fabs(actual.get<double>() - expected.get<double>()) < 1e-4;
  if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!SameValue(actual[i], expected[i])) return false;
    return true;
  }
  return actual == expected;
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::string contentDir, std::ostream& out, double step)
    : contentDir_(std::move(contentDir)), out_(out), step_(step) {
  Register();
}

ScenarioRunner::~ScenarioRunner() {
  if (log_) Log::RemoveSink(log_);
}

void ScenarioRunner::Fail(const ScenarioLine& line, const std::string& message) {
  ++failures_;
  out_ << file_ << ":" << line.number << ": " << message << "\n";
}

void ScenarioRunner::Abort(const ScenarioLine& line, const std::string& message) {
  Fail(line, message);
  throw Stop{message};
}

void ScenarioRunner::Arity(const ScenarioLine& line, std::size_t min, std::size_t max) {
  if (line.args.size() < min || line.args.size() > max)
    Abort(line, "'" + line.command + "' takes " +
                    (min == max ? std::to_string(min)
                                : std::to_string(min) + " to " + std::to_string(max)) +
                    " argument" + (max == 1 ? "" : "s") + ", got " +
                    std::to_string(line.args.size()));
}

GameObject& ScenarioRunner::Object(const ScenarioLine& line, const std::string& path) {
  World& world = host_->world();
  std::string resolved = path;
  const std::string player = "$player";
  if (path.rfind(player, 0) == 0) {
    // The spawned vehicle, as the level controller holds it.
    GameObject* vehicle = nullptr;
    const TypeInfo* type = TypeRegistry::Get().Find("GameManger");
    const FieldInfo* field = type ? type->FindField("currentPlayer") : nullptr;
    for (GameObject* root : world.roots())
      for (auto& c : root->components())
        if (field && c->type() == type)
          if (furrow::Object* o =
                  static_cast<RefBase*>(field->address(type->ownerOf(*c)))->object())
            vehicle = dynamic_cast<GameObject*>(o);
    if (!vehicle) Abort(line, "$player: no vehicle has been spawned");
    resolved = vehicle->Path() + path.substr(player.size());
  }
  GameObject* go = world.Find(resolved);
  if (!go) Abort(line, "no object at \"" + resolved + "\"");
  return *go;
}

Component& ScenarioRunner::ComponentOf(const ScenarioLine& line, GameObject& go,
                                       const std::string& type) {
  for (auto& c : go.components())
    if (c->TypeName() == type) return *c;
  Abort(line, go.Path() + " has no " + type);
}

template <class T>
T& ScenarioRunner::Need(const ScenarioLine& line, const std::string& path, const char* what) {
  GameObject& go = Object(line, path);
  T* c = go.GetComponent<T>();
  if (!c) Abort(line, go.Path() + " has no " + what);
  return *c;
}

double ScenarioRunner::Number(const ScenarioLine& line, const std::string& text) {
  try {
    std::size_t used = 0;
    double value = std::stod(text, &used);
    if (used == text.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  Abort(line, "\"" + text + "\" is not a number");
}

bool ScenarioRunner::YesNo(const ScenarioLine& line, const std::string& text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  Abort(line, "expected yes or no, got \"" + text + "\"");
}

void ScenarioRunner::Register() {
  auto& c = commands_;

  // The store.
  c["fresh"] = [this](const ScenarioLine& l) {
    Arity(l, 0, 0);
    host_->world().prefs().DeleteAll();
  };
  c["pref"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    host_->world().prefs().SetInt(l.args[0], static_cast<int>(Number(l, l.args[1])));
  };
  c["expect-pref"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    PrefsStore& prefs = host_->world().prefs();
    int expected = static_cast<int>(Number(l, l.args[1]));
    if (!prefs.HasKey(l.args[0]))
      Fail(l, "expected " + l.args[0] + "=" + l.args[1] + ", but it is not stored");
    else if (prefs.GetInt(l.args[0]) != expected)
      Fail(l, "expected " + l.args[0] + "=" + l.args[1] + ", got " +
                  std::to_string(prefs.GetInt(l.args[0])));
  };
  c["expect-no-pref"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    PrefsStore& prefs = host_->world().prefs();
    if (prefs.HasKey(l.args[0]))
      Fail(l, "expected no " + l.args[0] + ", got " + std::to_string(prefs.GetInt(l.args[0])));
  };

  // The world.
  c["load"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    ScopedLogCapture loadLog;
    bool ok = false;
    if (l.args[0].size() > 5 && l.args[0].ends_with(".json")) {
      std::filesystem::path path(l.args[0]);
      if (path.is_relative()) path = std::filesystem::path(folder_) / path;
      ok = host_->world().scenes().LoadFileNow(path.string());
    } else if (!host_->world().scenes().InBuild(l.args[0])) {
      Abort(l, "no scene \"" + l.args[0] + "\" in the build list");
    } else {
      ok = host_->world().scenes().LoadNow(l.args[0]);
    }
    if (!ok) {
      std::string why;
      for (const LogLine& line : loadLog->Lines()) why += "\n  " + line.text;
      Abort(l, "scene \"" + l.args[0] + "\" could not be loaded" + why);
    }
  };
  c["step"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    double seconds = Number(l, l.args[0]);
    if (seconds < 0) Abort(l, "cannot step back in time");
    host_->world().RunFor(seconds);
  };
  c["frames"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    double n = Number(l, l.args[0]);
    if (n < 0 || n != std::floor(n)) Abort(l, "frames takes a whole number");
    host_->world().RunFrames(static_cast<int>(n));
  };
  c["timescale"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    double scale = Number(l, l.args[0]);
    if (scale < 0) Abort(l, "the time scale cannot be negative");
    host_->world().time().timeScale = scale;
  };
  c["network"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    static const std::map<std::string, NetworkReachability> kinds = {
        {"none", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ViaCarrierDataNetwork},
        {"local", NetworkReachability::ViaLocalAreaNetwork}};
    auto it = kinds.find(l.args[0]);
    if (it == kinds.end()) Abort(l, "network is none, carrier or local");
    host_->device().SetReachability(it->second);
  };
  c["date"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    int y = 0, m = 0, d = 0;
    char extra = 0;
    std::optional<LocalDate> date;
    if (std::sscanf(l.args[0].c_str(), "%d-%d-%d%c", &y, &m, &d, &extra) == 3)
      date = LocalDate::FromYmd(y, m, d);
    if (!date) Abort(l, "\"" + l.args[0] + "\" is not a date (YYYY-MM-DD)");
    host_->device().SetDate(date);
  };
  c["ads"] = [this](const ScenarioLine& l) {
    if (l.args.size() < 2)
      Abort(l,
            "ads takes a unit and fill, fail MESSAGE, throw CALL, latency SECONDS or close-early");
    AdUnitScript script = host_->ads().ScriptFor(l.args[0]);
    const std::string& what = l.args[1];
    if (what == "fill") {
      Arity(l, 2, 2);
      script.fill = true;
    } else if (what == "fail") {
      script.fill = false;
      std::size_t at = l.rest.find("fail");
      std::string message = l.rest.substr(at + 4);
      message.erase(0, message.find_first_not_of(" \t"));
      if (!message.empty()) script.failMessage = message;
    } else if (what == "throw") {
      Arity(l, 3, 3);
      auto it = AdCalls().find(l.args[2]);
      if (it == AdCalls().end()) Abort(l, "throw takes create, load, show, hide or destroy");
      script.throwOn[it->second] = "scripted failure of " + l.args[2];
    } else if (what == "latency") {
      Arity(l, 3, 3);
      script.latency = Number(l, l.args[2]);
    } else if (what == "close-early") {
      Arity(l, 2, 2);
      script.watchToEnd = false;
    } else {
      Abort(l, "ads: unknown behaviour \"" + what + "\"");
    }
    host_->ads().SetScript(l.args[0], script);
  };

  // Acting.
  c["click"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    Button& button = Need<Button>(l, l.args[0], "Button");
    if (!button.IsClickable()) Abort(l, l.args[0] + " is not clickable");
    button.Click();
  };
  c["call"] = [this](const ScenarioLine& l) {
    Arity(l, 3, 4);
    Component& comp = ComponentOf(l, Object(l, l.args[0]), l.args[1]);
    const MethodInfo* method = comp.type() ? comp.type()->FindMethod(l.args[2]) : nullptr;
    if (!method) Abort(l, l.args[1] + " has no method \"" + l.args[2] + "\"");
    MethodArg arg;
    bool given = l.args.size() == 4;
    if ((method->arg == ArgKind::None) == given)
      Abort(l, l.args[1] + "." + l.args[2] + (given ? " takes no argument" : " needs an argument"));
    switch (method->arg) {
      case ArgKind::None:
        break;
      case ArgKind::Int:
        arg.intValue = static_cast<int>(Number(l, l.args[3]));
        break;
      case ArgKind::Float:
        arg.floatValue = static_cast<float>(Number(l, l.args[3]));
        break;
      case ArgKind::String:
        arg.stringValue = l.args[3];
        break;
      case ArgKind::Object:
        arg.objectValue = &Object(l, l.args[3]);
        break;
    }
    host_->world().Guarded(&comp, method->name, [&] { method->call(comp, arg); });
  };
  c["set"] = [this](const ScenarioLine& l) {
    Arity(l, 4, 4);
    Component& comp = ComponentOf(l, Object(l, l.args[0]), l.args[1]);
    const FieldInfo* field = comp.type() ? comp.type()->FindField(l.args[2]) : nullptr;
    if (!field) Abort(l, l.args[1] + " has no field \"" + l.args[2] + "\"");
    World& world = host_->world();
    FieldWriter writer([&world](const std::string& path) { return world.Find(path); },
                       world.scenes().loader());
    try {
      writer.Write(*field, field->kind, field->address(comp.type()->ownerOf(comp)),
                   ValueOf(l.args[3]));
    } catch (const std::exception& e) {
      Abort(l, l.args[1] + "." + l.args[2] + ": \"" + l.args[3] + "\" does not fit: " + e.what());
    }
  };
  auto trigger = [this](const ScenarioLine& l, bool enter) {
    Arity(l, 2, 2);
    GameObject& mover = Object(l, l.args[0]);
    GameObject& volume = Object(l, l.args[1]);
    Collider* a = mover.GetComponentInChildren<Collider>();
    Collider* b = volume.GetComponent<Collider>();
    if (!a) Abort(l, mover.Path() + " has no collider");
    if (!b) Abort(l, volume.Path() + " has no collider");
    host_->world().physics().SimulateTrigger(*a, *b, enter);
  };
  c["enter"] = [trigger](const ScenarioLine& l) { trigger(l, true); };
  c["leave"] = [trigger](const ScenarioLine& l) { trigger(l, false); };
  c["drive-to"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 2);
    VehicleController* vehicle = Object(l, "$player").GetComponent<VehicleController>();
    if (!vehicle) Abort(l, "the vehicle has no controller");
    Vector3 target = Object(l, l.args[0]).transform().position();
    double limit = l.args.size() == 2 ? Number(l, l.args[1]) : 60;
    Autopilot pilot(vehicle);
    pilot.DriveTo(target, 1.5f);
    World& world = host_->world();
    double end = world.time().unscaledTime + limit;
    while (world.time().unscaledTime < end) {
      if (pilot.Tick() == Autopilot::Status::Arrived) {
        pilot.Stop();
        return;
      }
      world.RunFrame();
    }
    pilot.Stop();
    Abort(l, "the vehicle did not reach " + l.args[0] + " within " +
                 std::to_string(static_cast<int>(limit)) + " s");
  };

  // Checking.
  c["expect-scene"] = [this](const ScenarioLine& l) {
    Arity(l, 1, 1);
    const std::string& active = host_->world().scenes().activeScene();
    if (active != l.args[0])
      Fail(l, "expected scene " + l.args[0] + ", got " + (active.empty() ? "none" : active));
  };
  c["expect-active"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    bool expected = YesNo(l, l.args[1]);
    bool active = Object(l, l.args[0]).activeInHierarchy();
    if (active != expected) Fail(l, l.args[0] + (active ? " is active" : " is not active"));
  };
  c["expect-clickable"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    bool expected = YesNo(l, l.args[1]);
    bool clickable = Need<Button>(l, l.args[0], "Button").IsClickable();
    if (clickable != expected)
      Fail(l, l.args[0] + (clickable ? " is clickable" : " is not clickable"));
  };
  c["expect-text"] = [this](const ScenarioLine& l) {
    if (l.args.empty()) Abort(l, "expect-text takes a path and the text");
    std::string path = l.args[0];
    std::string expected = l.rest.substr(l.rest.find(path) + path.size());
    expected.erase(0, expected.find_first_not_of(" \t"));
    if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
      expected = expected.substr(1, expected.size() - 2);
    const std::string& text = Need<Text>(l, path, "Text").text;
    if (text != expected)
      Fail(l, "expected text \"" + expected + "\" on " + path + ", got \"" + text + "\"");
  };
  c["expect-field"] = [this](const ScenarioLine& l) {
    Arity(l, 4, 4);
    Component& comp = ComponentOf(l, Object(l, l.args[0]), l.args[1]);
    const FieldInfo* field = comp.type() ? comp.type()->FindField(l.args[2]) : nullptr;
    if (!field) Abort(l, l.args[1] + " has no field \"" + l.args[2] + "\"");
    json actual = ReadField(*field, field->kind, field->address(comp.type()->ownerOf(comp)));
    json expected = ValueOf(l.args[3]);
    if (!SameValue(actual, expected))
      Fail(l, "expected " + l.args[1] + "." + l.args[2] + " = " + Shown(expected) + ", got " +
                  Shown(actual));
  };
  c["expect-fill"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    double expected = Number(l, l.args[1]);
    float fill = Need<Image>(l, l.args[0], "Image").fillAmount();
    if (std::fabs(fill - expected) > 1e-4)
      Fail(l, "expected fill " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(fill));
  };
  c["expect-volume"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    double expected = Number(l, l.args[1]);
    float volume = Need<AudioSource>(l, l.args[0], "AudioSource").volume();
    if (std::fabs(volume - expected) > 1e-4)
      Fail(l,
           "expected volume " + l.args[1] + " on " + l.args[0] + ", got " + std::to_string(volume));
  };
  c["expect-log"] = [this](const ScenarioLine& l) {
    if (l.rest.empty()) Abort(l, "expect-log takes a text");
    if (!log_->Contains(l.rest)) Fail(l, "expected a log line containing \"" + l.rest + "\"");
  };
  c["expect-no-log"] = [this](const ScenarioLine& l) {
    if (l.rest.empty()) Abort(l, "expect-no-log takes a text");
    if (log_->Contains(l.rest)) Fail(l, "expected no log line containing \"" + l.rest + "\"");
  };
  c["expect-event"] = [this](const ScenarioLine& l) {
    if (l.rest.empty()) Abort(l, "expect-event takes an event name");
    std::string name = l.rest;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    auto names = host_->analyticsEvents().Names();
    if (std::find(names.begin(), names.end(), name) == names.end())
      Fail(l, "expected the analytics event \"" + name + "\"");
  };
  c["expect-ad"] = [this](const ScenarioLine& l) {
    Arity(l, 2, 2);
    bool expected = YesNo(l, l.args[1] == "shown"    ? "yes"
                             : l.args[1] == "hidden" ? "no"
                                                     : l.args[1]);
    const std::string& format = l.args[0];
    bool shown = false;
    if (format == "banner" || format == "large-banner") {
      int width = format == "banner" ? 320 : 300;
      for (const VisibleBanner& b : host_->ads().VisibleBanners())
        if (b.size.width == width) shown = true;
    } else {
      static const std::map<std::string, AdFormat> formats = {
          {"interstitial", AdFormat::Interstitial},
          {"rewarded", AdFormat::Rewarded},
          {"rewarded-interstitial", AdFormat::RewardedInterstitial},
          {"app-open", AdFormat::AppOpen}};
      auto it = formats.find(format);
      if (it == formats.end())
        Abort(l,
              "ad formats: banner, large-banner, interstitial, rewarded, rewarded-interstitial, "
              "app-open");
      auto showing = host_->ads().Showing();
      shown = showing && showing->format == it->second;
    }
    if (shown != expected)
      Fail(l, "expected the " + format + " ad " + (expected ? "shown" : "hidden"));
  };
}

int ScenarioRunner::Run(const ScenarioScript& script) {
  file_ = script.file;
  folder_ = std::filesystem::path(script.file).parent_path().string();
  failures_ = 0;
  if (log_) Log::RemoveSink(log_);
  log_ = std::make_shared<LogCapture>();
  Log::AddSink(log_);
  host_.reset();
  GameHostOptions options;
  options.contentDir = contentDir_;
  options.fixedStep = step_;
  host_ = std::make_unique<GameHost>(std::move(options));
  for (const ScenarioLine& line : script.lines) {
    auto it = commands_.find(line.command);
    try {
      if (it == commands_.end()) Abort(line, "unknown command \"" + line.command + "\"");
      it->second(line);
    } catch (const Stop&) {
      break;
    } catch (const std::exception& e) {
      Fail(line, std::string("error: ") + e.what());
      break;
    }
  }
  host_.reset();
  return failures_;
}

int ScenarioRunner::RunFile(const std::string& path) {
  ScenarioScript script;
  try {
    script = ReadScenario(path);
  } catch (const std::exception& e) {
    out_ << e.what() << "\n";
    return 1;
  }
  return Run(script);
}

}  // namespace furrow
