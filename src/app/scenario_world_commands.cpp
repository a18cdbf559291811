/*
 * Drives the running world from a scenario (loading scenes, advancing time, holding background
 * loads) and checks global state such as the active scene, the time scale, the audio pause, the
 * sky and the control mode. The commands reach that state through the context's world, apart from
 * the control mode, which is read from a static function. An argument out of range goes to Abort,
 * and an expectation that is not met goes to Fail.
 */
#include <cmath>
#include <filesystem>
#include <map>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/visual/render_settings.h"
#include "vehicle/mobile_controls.h"

namespace furrow {

namespace {
// In seconds. The message in StepCommand spells the number out, so change both together.
constexpr double kLongestStep = 86400;
}  // namespace

void LoadCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& scene = l.args[0];
  SceneManager& scenes = s.world().scenes();
  // Has to exist before the load starts: its lines become the reason quoted when the load fails.
  ScopedLogCapture loadLog;
  bool ok = false;
  // The length test wants something before the extension, so a bare ".json" is looked up in the
  // build list.
  if (scene.size() > 5 && scene.ends_with(".json")) {
    // A scene file of the scenario's own, beside it.
    std::filesystem::path path(scene);
    // Relative to the scenario and not to the working directory: "b.json" named in tests/a.txt is
    // tests/b.json. An absolute path is used as it is.
    if (path.is_relative()) path = std::filesystem::path(s.file()).parent_path() / path;
    ok = scenes.LoadFileNow(path.string());
  } else if (!scenes.InBuild(scene)) {
    s.Abort(l, "no scene \"" + scene + "\" in the build list");
  } else {
    ok = scenes.LoadNow(scene);
  }
  if (!ok) {
    std::string why;
    for (const LogLine& line : loadLog->Lines()) why += "\n  " + line.text;
    s.Abort(l, "scene \"" + scene + "\" could not be loaded" + why);
  }
}

void LoadAndStartCommand(ScenarioContext& s, const ScenarioLine& l) {
  LoadCommand(s, l);
  // Reached only after a successful load, since LoadCommand aborts otherwise.
  s.world().RunStartPass();
}

void StepCommand(ScenarioContext& s, const ScenarioLine& l) {
  double seconds = s.Number(l, l.args[0]);
  if (seconds < 0) s.Abort(l, "cannot step back in time");
  // The limit itself is allowed: 86400 passes.
  if (seconds > kLongestStep) s.Abort(l, "step takes at most a day (86400 s)");
  s.world().RunFor(seconds);
}

void FramesCommand(ScenarioContext& s, const ScenarioLine& l) {
  int frames = s.Int(l, l.args[0]);
  if (frames < 0) s.Abort(l, "frames takes a whole number, 0 or more");
  s.world().RunFrames(frames);
}

void HoldLoadsCommand(ScenarioContext& s, const ScenarioLine& l) {
  const double progress = s.Number(l, l.args[0]);
  // 0 is accepted and 1 is not.
  if (progress < 0 || progress >= 1) s.Abort(l, "a held load shows a progress from 0 to below 1");
  s.world().scenes().HoldBackgroundLoads(static_cast<float>(progress));
}

void ReleaseLoadsCommand(ScenarioContext& s, const ScenarioLine&) {
  // The same call as for holding, with an empty optional in place of a progress.
  s.world().scenes().HoldBackgroundLoads(std::nullopt);
}

void TimescaleCommand(ScenarioContext& s, const ScenarioLine& l) {
  double scale = s.Number(l, l.args[0]);
  if (scale < 0) s.Abort(l, "the time scale cannot be negative");
  s.world().time().timeScale = scale;
}

void ExpectSceneCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& active = s.world().scenes().activeScene();
  if (active != l.args[0])
    s.Fail(l, "expected scene " + l.args[0] + ", got " + (active.empty() ? "none" : active));
}

void ExpectTimescaleCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[0]);
  double scale = s.world().time().timeScale;
  // Leaves room for rounding: 0.5000005 still passes for 0.5.
  if (std::fabs(scale - expected) > 1e-6)
    s.Fail(l, "expected the time scale " + l.args[0] + ", got " + std::to_string(scale));
}

void ExpectAudioPausedCommand(ScenarioContext& s, const ScenarioLine& l) {
  bool expected = s.YesNo(l, l.args[0]);
  bool paused = s.world().audio().paused();
  if (paused != expected)
    s.Fail(l, std::string("the global audio is ") + (paused ? "paused" : "not paused"));
}

void ExpectSkyCommand(ScenarioContext& s, const ScenarioLine& l) {
  Material* sky = s.world().renderSettings().skybox();
  // A world without a skybox reads as "none", so a scenario can expect that by name.
  std::string actual = sky ? sky->name() : "none";
  if (actual != l.args[0]) s.Fail(l, "expected the sky material " + l.args[0] + ", got " + actual);
}

void ExpectSkyPropertyCommand(ScenarioContext& s, const ScenarioLine& l) {
  double expected = s.Number(l, l.args[1]);
  Material* sky = s.world().renderSettings().skybox();
  // Fail records the miss and the scenario goes on, so the return is needed: the next lines
  // dereference `sky`.
  if (!sky) return s.Fail(l, "no sky material is set");
  if (!sky->HasProperty(l.args[0]))
    return s.Fail(l, "the sky material " + sky->name() + " has no property " + l.args[0]);
  float value = sky->GetFloat(l.args[0]);
  // The material gives a float and the scenario a double, so an exact comparison would reject a
  // value such as 0.1, which the two types round differently.
  if (std::fabs(value - expected) > 1e-3)
    s.Fail(l,
           "expected the sky's " + l.args[0] + " " + l.args[1] + ", got " + std::to_string(value));
}

void ExpectControlModeCommand(ScenarioContext& s, const ScenarioLine& l) {
  // Used both ways: from the scenario's word to the mode, and below from the actual mode back to
  // its word.
  static const std::map<std::string, ControlMode> modes = {{"touch", ControlMode::TouchButtons},
                                                           {"tilt", ControlMode::Tilt},
                                                           {"wheel", ControlMode::SteeringWheel},
                                                           {"joystick", ControlMode::Joystick}};
  auto it = modes.find(l.args[0]);
  if (it == modes.end()) s.Abort(l, "control modes: touch, tilt, wheel, joystick");
  ControlMode mode = MobileControls::mode();
  if (mode != it->second) {
    // Stays "?" when the actual mode has no word in the table.
    std::string actual = "?";
    for (const auto& [name, value] : modes)
      if (value == mode) actual = name;
    s.Fail(l, "expected the control mode " + l.args[0] + ", got " + actual);
  }
}

}  // namespace furrow
