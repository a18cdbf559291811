#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario_script.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace furrow {

class Component;
class GameHost;
class LogCapture;
class World;

// Thrown by Abort: the scenario ends at that line.
struct ScenarioStop {
  std::string message;
};

// Where the histories stood at the last `mark`; checks of what happened since start there.
struct ScenarioMark {
  std::size_t adRecords = 0;
  std::size_t javaCalls = 0;
  std::size_t sounds = 0;
  // The Java call the last `expect-java` matched, for `expect-java-also`.
  std::optional<std::size_t> lastJavaMatch;
};

// A pose kept by `capture`, in world space.
struct CapturedPose {
  Vector3 position;
  Quaternion rotation;
};

// One running scenario: its game, its report and the helpers every command shares.
class ScenarioContext {
 public:
  ScenarioContext(GameHost& host, std::shared_ptr<LogCapture> log, std::string file,
                  std::ostream& out);

  GameHost& host() { return host_; }
  World& world();
  LogCapture& log() { return *log_; }
  const std::string& file() const { return file_; }
  int failures() const { return failures_; }

  // A failed expectation: reported, and the scenario goes on.
  void Fail(const ScenarioLine& line, const std::string& message);
  // A mistake in the scenario, or an action a player could not take: reported, and it ends.
  [[noreturn]] void Abort(const ScenarioLine& line, const std::string& message);

  // A path of the scene; "$player" (and "$player/Child") names the spawned vehicle.
  GameObject& Object(const ScenarioLine& line, const std::string& path);
  // The spawned vehicle, or null.
  GameObject* Player();
  Component& ComponentOf(const ScenarioLine& line, GameObject& go, const std::string& type);
  template <class T>
  T& Need(const ScenarioLine& line, const std::string& path, const char* what);

  double Number(const ScenarioLine& line, const std::string& text);
  // A whole number that fits an int, as the store and method arguments hold.
  int Int(const ScenarioLine& line, const std::string& text);
  bool YesNo(const ScenarioLine& line, const std::string& text);
  // The rest of the line after its first `skip` arguments, without surrounding quotes.
  std::string TextAfter(const ScenarioLine& line, std::size_t skip) const;

  ScenarioMark mark;
  std::map<std::string, CapturedPose> captures;

 private:
  GameHost& host_;
  std::shared_ptr<LogCapture> log_;
  std::string file_;
  std::ostream& out_;
  int failures_ = 0;
};

template <class T>
T& ScenarioContext::Need(const ScenarioLine& line, const std::string& path, const char* what) {
  GameObject& go = Object(line, path);
  T* c = go.GetComponent<T>();
  if (!c) Abort(line, go.Path() + " has no " + what);
  return *c;
}

}  // namespace furrow
