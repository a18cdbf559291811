#include <cmath>
#include <filesystem>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace furrow {

namespace {
constexpr double kLongestStep = 86400;
}  // namespace

void LoadCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& scene = l.args[0];
  SceneManager& scenes = s.world().scenes();
  ScopedLogCapture loadLog;
  bool ok = false;
  if (scene.size() > 5 && scene.ends_with(".json")) {
    // A scene file of the scenario's own, beside it.
    std::filesystem::path path(scene);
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
  s.world().RunStartPass();
}

void StepCommand(ScenarioContext& s, const ScenarioLine& l) {
  double seconds = s.Number(l, l.args[0]);
  if (seconds < 0) s.Abort(l, "cannot step back in time");
  if (seconds > kLongestStep) s.Abort(l, "step takes at most a day (86400 s)");
  s.world().RunFor(seconds);
}

void FramesCommand(ScenarioContext& s, const ScenarioLine& l) {
  int frames = s.Int(l, l.args[0]);
  if (frames < 0) s.Abort(l, "frames takes a whole number, 0 or more");
  s.world().RunFrames(frames);
}

void TimescaleCommand(ScenarioContext& s, const ScenarioLine& l) {
  double scale = s.Number(l, l.args[0]);
  if (scale < 0) s.Abort(l, "the time scale cannot be negative");
  s.world().time().timeScale = scale;
}

}  // namespace furrow
