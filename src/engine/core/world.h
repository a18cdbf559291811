#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/object_template.h"
#include "engine/core/routine_runner.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"

namespace furrow {

class AudioSystem;
class ControlledVehicle;
class CurrentCamera;
class NamedActions;
class PhysicsWorld;
class PlayerSettingsHome;
class RenderSettings;
class SceneManager;

// Something outside the scene that the frame loop pumps once per frame before it drains the
// main-thread queue (the simulated ads network, for example).
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void BeforeMainThreadQueue(const TimeState& time) = 0;
};

struct WorldOptions {
  WorldOptions() = default;
  explicit WorldOptions(std::string content) : contentDir(std::move(content)) {}

  std::string contentDir;             // holds build.json and the scene files
  std::unique_ptr<Clock> clock;       // default: a fixed step of 1/60 s
  std::unique_ptr<PrefsStore> prefs;  // default: an in-memory store
};

// The engine instance: the scene's objects, the frame loop and the services game code uses.
//
// Frame order: pending scene switch -> Start queue -> frame services and main-thread queue ->
// physics step and trigger events -> Update -> due delayed calls -> coroutines -> LateUpdate
// -> destroys -> render callback.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to; the most recently created one that is still alive.
  static World& Current();
  static World* CurrentOrNull();

  // A new active root (or child of `parent`); components added to it wake at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // For builders: an object whose components stay asleep until FinishCreation(root).
  GameObject& CreateDormant(std::string name, Transform* parent, bool activeSelf);
  void FinishCreation(GameObject& root);

  // Builds a fresh copy of the template at the position and rotation; its Awake/OnEnable
  // run before this returns. Returns nullptr (and logs) when the template is not set.
  GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

  // Takes effect at the end of the frame (at once while no frame runs).
  void Destroy(Object& target);
  void DontDestroyOnLoad(GameObject& root);
  // "/Root/Child/Grandchild"; inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  // The same walk among other roots (a batch being built).
  static GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view path);
  const std::vector<GameObject*>& roots() const { return roots_; }
  // The newest stamp of any of its objects (GameObject::treeChanges), or of the roots' list.
  std::uint64_t treeChanges() const { return treeChanges_; }
  // A stamp no object or world has held before, from any thread.
  static std::uint64_t NewTreeStamp();

  void RunFrame();
  void RunFrames(int count);
  // Runs the pending Start calls now, outside a frame: a tool that has just loaded a scene and
  // wants it started before it acts (the next frame would do it first).
  void RunStartPass();
  // Runs frames until at least `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  void SetClock(std::unique_ptr<Clock> clock);
  Clock& clock() { return *clock_; }
  TimeState& time() { return time_; }
  bool inFrame() const { return inFrame_; }

  InvokeScheduler& invokes() { return invokes_; }
  RoutineRunner& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }
  AudioSystem& audio() { return *audio_; }
  RenderSettings& renderSettings() { return *renderSettings_; }
  SceneManager& scenes() { return *scenes_; }
  PrefsStore& prefs() { return *prefs_; }
  // What a front end reads from the game without naming its scripts.
  CurrentCamera& camera() { return *camera_; }
  ControlledVehicle& controlledVehicle() { return *controlledVehicle_; }
  NamedActions& actions() { return *actions_; }
  // The player's own settings, which the front end fills and saves and the game may change.
  PlayerSettingsHome& playerSettings() { return *playerSettings_; }
  void SetPrefs(std::unique_ptr<PrefsStore> prefs);
  const std::string& contentDir() const { return contentDir_; }

  // Runs `task` on the main thread at the next frame's queue drain. Safe from any thread.
  void PostToMainThread(std::function<void()> task, std::string origin);
  void AddFrameService(FrameService* service);
  void RemoveFrameService(FrameService* service);

  // Every call into game code goes through here: an exception is logged with the component
  // and the method, and the frame goes on. What game code writes to the store lands together:
  // inside a frame when the frame's calls are over (the frame holds one write group, so the
  // frame's loops keep no counter from one call to the next), outside a frame when the
  // outermost call returns.
  template <class F>
  void Guarded(const Component* component, std::string_view method, F&& call) {
    if (inFrame_) {
      GuardedCall(component, method, call);
      return;
    }
    DispatchScope scope(*this);
    PrefsStore::WriteGroup writes(*prefs_);
    GuardedCall(component, method, call);
  }

  // While game code or a wake-up runs, Destroy waits: an object must not vanish under the
  // loop that is calling it. Outside a frame the destroys run when the outermost scope ends.
  // Inside a frame every destroy waits for the frame's end anyway, so no depth is kept there
  // (the frame's loops would otherwise wait on that counter from one call to the next).
  class DispatchScope {
   public:
    explicit DispatchScope(World& world) : world_(world), counted_(!world.inFrame_) {
      if (counted_) ++world_.dispatchDepth_;
    }
    ~DispatchScope() {
      if (counted_ && --world_.dispatchDepth_ == 0 && !world_.inFrame_) world_.ProcessDestroys();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    World& world_;
    bool counted_;
  };
  void ReportFailure(const Component* component, std::string_view method, std::string_view what);

  // Lifecycle plumbing for GameObject and Behaviour.
  void QueueStart(Component& component);
  void RegisterUpdatable(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void OnParentChanged(GameObject& object);
  // Removes every object not kept across loads; used by the scene manager.
  void ClearScene();

 private:
  friend class GameObject;  // stamps the world as it stamps its own subtree
  // Behaviours whose type defines one per-frame hook, in the order they woke. A destroyed one
  // leaves a hole until the end of the frame, so the loop over the list is never disturbed.
  struct HookList {
    std::vector<Component*> items;
    std::size_t Component::*place;
    bool holes = false;
  };
  template <class F>
  void GuardedCall(const Component* component, std::string_view method, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportFailure(component, method, e.what());
    } catch (...) {
      ReportFailure(component, method, "unknown exception");
    }
  }

  static void Join(HookList& list, Component& component);
  static void Leave(HookList& list, Component& component);
  static void Compact(HookList& list);

  void RunStartQueue();
  template <bool late>
  void RunUpdates();
  void ProcessDestroys();
  void DrainMainThreadQueue();
  void ForgetObject(GameObject& object);
  void AddRoot(GameObject& object);
  void DropUpdatable(Component& component);
  void CompactUpdatables();

  std::string contentDir_;
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  bool inFrame_ = false;
  int dispatchDepth_ = 0;
  bool processingDestroys_ = false;

  // Every object, each at its worldSlot_: a list, so that building many objects only appends.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Ref<Component>> startQueue_;
  HookList updaters_{{}, &Component::updateIndex_};
  HookList lateUpdaters_{{}, &Component::lateUpdateIndex_};
  std::vector<Ref<Object>> destroyQueue_;

  InvokeScheduler invokes_;
  RoutineRunner routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderSettings> renderSettings_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<CurrentCamera> camera_;
  std::unique_ptr<ControlledVehicle> controlledVehicle_;
  std::unique_ptr<NamedActions> actions_;
  std::unique_ptr<PlayerSettingsHome> playerSettings_;

  std::mutex queueMutex_;
  std::vector<std::pair<std::function<void()>, std::string>> mainThreadQueue_;
  std::vector<FrameService*> frameServices_;

  World* previous_ = nullptr;
  std::uint64_t treeChanges_ = NewTreeStamp();
};

// Shorthands game code uses, on the current world.
void Destroy(Object& target);
void DontDestroyOnLoad(GameObject& root);
GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation);

}  // namespace furrow
