#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class SceneLoader;
class World;
struct SceneDesc;

// A background scene load: `progress` rises from 0 to 1, `isDone` once the scene is active.
// A scene that cannot be read never becomes done; `failed` says so (the error is logged).
class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  bool failed() const { return failed_.load(); }

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

// The build list and the switch between scenes.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Game code's calls, on the current world.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::string ActiveSceneName();

  // Switches at the start of the next frame; asking again for the same scene before then
  // changes nothing. An unknown name is an error line and the current scene stays.
  void Load(std::string_view name);
  // Reads and builds the scene off the main thread; activates it on the main thread.
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
  // Loads at once, outside a frame (start-up, tests). Returns false, and logs, on failure.
  bool LoadNow(std::string_view name);
  // A scene file that is not in the build list (tests and scenarios).
  bool LoadFileNow(const std::string& path);

  const std::string& activeScene() const { return active_; }
  // Scene names of content/build.json, in order; the first starts the game.
  const std::vector<std::string>& buildList();
  bool InBuild(std::string_view name);

  void ApplyPendingSwitch();
  // Scripted loading screens: a background load shows `progress` and does not activate until
  // released (nullopt). A load that is read meanwhile waits, as a slow disk would make it.
  void HoldBackgroundLoads(std::optional<float> progress) { heldAt_ = progress; }
  SceneLoader& loader() { return *loader_; }

 private:
  struct Pending;
  bool Activate(const std::string& name, std::shared_ptr<const SceneDesc> desc);

  World& world_;
  std::string active_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Pending> pending_;
  std::optional<float> heldAt_;
};

}  // namespace furrow
