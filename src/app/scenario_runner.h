#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario_script.h"

namespace furrow {

class Component;
class GameHost;
class GameObject;
class LogCapture;

// Runs scenario files against the real scenes of a content folder with a fixed time step and
// an in-memory store (docs/scenarios.md). Failed expectations are reported with file and line
// and the scenario goes on; a mistake in the scenario itself, or an action a player could not
// take, ends that scenario.
class ScenarioRunner {
 public:
  ScenarioRunner(std::string contentDir, std::ostream& out, double step = 0.02);
  ~ScenarioRunner();

  // Returns the number of failures (0: the scenario passed).
  int Run(const ScenarioScript& script);
  int RunFile(const std::string& path);

 private:
  struct Stop {
    std::string message;
  };
  using Handler = std::function<void(const ScenarioLine&)>;

  void Register();
  void Fail(const ScenarioLine& line, const std::string& message);
  [[noreturn]] void Abort(const ScenarioLine& line, const std::string& message);
  void Arity(const ScenarioLine& line, std::size_t min, std::size_t max);
  GameObject& Object(const ScenarioLine& line, const std::string& path);
  Component& ComponentOf(const ScenarioLine& line, GameObject& go, const std::string& type);
  template <class T>
  T& Need(const ScenarioLine& line, const std::string& path, const char* what);
  double Number(const ScenarioLine& line, const std::string& text);
  bool YesNo(const ScenarioLine& line, const std::string& text);

  std::string contentDir_;
  std::ostream& out_;
  double step_;
  std::string file_;
  std::string folder_;  // the scenario's folder, for scene files named by the scenario
  int failures_ = 0;
  std::unique_ptr<GameHost> host_;
  std::shared_ptr<LogCapture> log_;
  std::map<std::string, Handler> commands_;
};

}  // namespace furrow
