/*
 * Keeps the build list and at most one pending scene switch. Load and LoadAsync only record a
 * request, the latter also starting a background parse; ApplyPendingSwitch, called in a later
 * frame, takes the request and activates the scene. LoadNow and LoadFileNow skip the request and
 * activate at once. Each path has a description in hand before Activate clears the world, so a
 * scene that cannot be read leaves the current one in place.
 */
#include "engine/scene/scene_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

struct SceneManager::Pending {
  std::string name;
  long requestedFrame = 0;
  std::shared_ptr<AsyncOperation> operation;             // async loads only
  std::future<std::shared_ptr<const SceneDesc>> parsed;  // async loads only
};

SceneManager::SceneManager(World& world)
    : world_(world), loader_(std::make_unique<SceneLoader>(world.contentDir())) {}

SceneManager::~SceneManager() {
  // A background parse must not outlive the loader it reads with.
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
}

void SceneManager::LoadScene(std::string_view name) { World::Current().scenes().Load(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return World::Current().scenes().LoadAsync(name);
}

std::string SceneManager::ActiveSceneName() { return World::Current().scenes().activeScene(); }

const std::vector<std::string>& SceneManager::buildList() {
  if (buildListRead_) return buildList_;
  // Set before reading, so a missing or broken file is logged once and the list then stays empty.
  buildListRead_ = true;
  std::string path = world_.contentDir() + "/build.json";
  std::string text, problem;
  if (!ReadRegularFile(path, SceneLoader::kMaxFileBytes, "a content file", text, problem)) {
    Log::Error(path + ": " + problem + "; no scene can be loaded by name");
    return buildList_;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& s : j.at("scenes")) buildList_.push_back(s.get<std::string>());
  } catch (const std::exception& e) {
    Log::Error(path + ": " + e.what());
    // An entry that is not a string throws partway through; the names already added are dropped.
    buildList_.clear();
  }
  return buildList_;
}

bool SceneManager::InBuild(std::string_view name) {
  for (const std::string& s : buildList())
    if (s == name) return true;
  return false;
}

void SceneManager::Load(std::string_view name) {
  if (!InBuild(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
    return;
  }
  // The first request keeps its frame, so asking again does not put the switch off. A background
  // load of the same scene counts too and stays in the background.
  if (pending_ && pending_->name == name) return;
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
  pending_ = std::make_unique<Pending>();
  pending_->name = std::string(name);
  pending_->requestedFrame = world_.time().frameCount;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!InBuild(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
    // The caller still gets an operation it can poll, already marked as failed.
    operation->failed_ = true;
    return operation;
  }
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
  pending_ = std::make_unique<Pending>();
  pending_->name = std::string(name);
  pending_->requestedFrame = world_.time().frameCount;
  pending_->operation = operation;
  // Set before the thread starts, so it cannot overwrite the 0.9 written there.
  operation->progress_ = 0.1f;
  SceneLoader* loader = loader_.get();
  // The task needs its own copy, as the caller's view may be gone before the parse runs.
  std::string sceneName(name);
  pending_->parsed = std::async(std::launch::async, [loader, sceneName, operation]() {
    std::shared_ptr<const SceneDesc> desc;
    try {
      desc = loader->ReadScene(sceneName);
    } catch (const std::exception& e) {
      // The error ends here and the task returns null, which ApplyPendingSwitch turns into
      // `failed`.
      Log::Error(e.what());
    }
    operation->progress_ = 0.9f;
    return desc;
  });
  return operation;
}

void SceneManager::ApplyPendingSwitch() {
  // A request made in frame 10 is passed over while the count is 10 and taken from frame 11 on.
  if (!pending_ || pending_->requestedFrame >= world_.time().frameCount) return;
  if (pending_->parsed.valid()) {
    if (heldAt_) {
      pending_->parsed.wait();  // so the reader's own 0.9 cannot land after the held value
      pending_->operation->progress_ = *heldAt_;
      return;
    }
    // With a fixed step, wait for the parse so that a run repeats to the frame.
    bool fixed = dynamic_cast<FixedClock*>(&world_.clock()) != nullptr;
    if (!fixed && pending_->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return;
    // Taken out before activation, because waking the new objects can run game code that calls
    // Load; that request then lands in an empty slot and is kept for a later frame.
    std::unique_ptr<Pending> p = std::move(pending_);
    std::shared_ptr<const SceneDesc> desc = p->parsed.get();
    if (!desc) {
      Log::Error("Scene '" + p->name + "' could not be loaded; the current scene stays");
      p->operation->failed_ = true;
      return;
    }
    Activate(p->name, desc);
    p->operation->progress_ = 1.0f;
    // Set last, so whoever sees `isDone` finds the scene built and progress at 1.
    p->operation->done_ = true;
    return;
  }
  std::unique_ptr<Pending> p = std::move(pending_);
  LoadNow(p->name);
}

// Does not consult the build list, and leaves a pending request as it is.
bool SceneManager::LoadNow(std::string_view name) {
  std::shared_ptr<const SceneDesc> desc;
  try {
    desc = loader_->ReadScene(std::string(name));
  } catch (const std::exception& e) {
    Log::Error(e.what());
    Log::Error("Scene '" + std::string(name) + "' could not be loaded; the current scene stays");
    return false;
  }
  return Activate(std::string(name), desc);
}

bool SceneManager::LoadFileNow(const std::string& path) {
  std::shared_ptr<const SceneDesc> desc;
  try {
    desc = loader_->ReadSceneFile(path);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
  return Activate(desc->name.empty() ? path : desc->name, desc);
}

bool SceneManager::Activate(const std::string& name, std::shared_ptr<const SceneDesc> desc) {
  world_.ClearScene();
  // Set before building, so an Awake that asks for the active scene gets the new name.
  active_ = name;
  // Passing the shared pointer picks the overload that builds inactive objects as shells.
  SceneBuilder(world_).BuildScene(std::move(desc));
  return true;
}

}  // namespace furrow
