/*
 * Owns the objects and subsystems of a running game and drives them frame by frame. RunFrame makes
 * its world current, advances time, then runs starts, services, posted tasks, physics, updates,
 * timed calls, routines and late updates, and carries out queued destruction last. A Destroy
 * during a frame or dispatch only marks and queues its target; elsewhere it acts at once.
 * Components leaving the update lists leave null holes, which are closed up once no update loop is
 * walking the lists.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/controlled_vehicle.h"
#include "engine/core/current_camera.h"
#include "engine/core/named_actions.h"
#include "engine/core/object_path.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_settings_home.h"
#include "engine/storage/prefs.h"
#include "engine/visual/render_settings.h"

namespace furrow {

namespace {
// The constructor sets this; RunFrame, RunStartPass and the destructor switch it for their
// duration and then restore it.
World* g_current = nullptr;
}  // namespace

// A missing clock is replaced by FixedClock at 1/60 s, a missing prefs store by MemoryPrefsStore.
// The world that was current is remembered in previous_, so worlds can be nested.
World::World(WorldOptions options)
    : contentDir_(std::move(options.contentDir)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<FixedClock>(1.0 / 60.0)),
      routines_(*this),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      audio_(std::make_unique<AudioSystem>()),
      renderSettings_(std::make_unique<RenderSettings>()),
      scenes_(std::make_unique<SceneManager>(*this)),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefsStore>()),
      camera_(std::make_unique<CurrentCamera>(*this)),
      controlledVehicle_(std::make_unique<ControlledVehicle>()),
      actions_(std::make_unique<NamedActions>(*this)),
      playerSettings_(std::make_unique<PlayerSettingsHome>()),
      previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Tear down while this world is still the current one: OnDestroy may reach statics.
  World* saved = g_current;
  g_current = this;
  // ClearScene spares objects flagged to survive a scene change, so the flag is taken off every
  // root first.
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    root->dontDestroyOnLoad_ = false;
  }
  ClearScene();
  objects_.clear();
  // If this world was current, the one before it takes over; otherwise the current world stays as
  // it was.
  g_current = (saved == this) ? previous_ : saved;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no engine world is running");
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

// The counter is shared by all worlds and atomic, so stamps taken in different worlds or threads
// differ too.
std::uint64_t World::NewTreeStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The object stays dormant until FinishCreation is called on it or on an ancestor, which lets a
// whole tree be put together before any of it is activated.
GameObject& World::CreateDormant(std::string name, Transform* parent, bool activeSelf) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *object;
  go.activeSelf_ = activeSelf;
  go.dormant_ = true;
  // The index at which objects_ holds this object; ForgetObject uses it to remove the object
  // without a search.
  go.worldSlot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent)
    go.transform().SetParent(parent, false);
  else
    AddRoot(go);
  go.NoteTreeChanged();
  return go;
}

// The whole subtree stops being dormant before activation begins, so a callback cannot meet a
// half-finished part of it. A root without a parent is treated as if its parent were active.
void World::FinishCreation(GameObject& root) {
  DispatchScope scope(*this);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->dormant_ = false;
    for (Transform* child : go->transform().children_) stack.push_back(&child->gameObject());
  }
  Transform* parent = root.transform().parent();
  root.RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& go = CreateDormant(std::move(name), parent, true);
  FinishCreation(go);
  return go;
}

void World::Destroy(Object& target) {
  // A target already marked, by itself or within a destroyed subtree, is not queued again.
  if (target.destroyRequested()) return;
  if (!inFrame_ && dispatchDepth_ == 0) {
    if (auto* go = dynamic_cast<GameObject*>(&target))
      DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(&target))
      DestroyNow(*c);
    CompactUpdatables();
    return;
  }
  // Code further up the call stack may still be using the target, so for now it is only marked;
  // ProcessDestroys deletes it later.
  target.MarkDestroyRequested();
  if (auto* go = dynamic_cast<GameObject*>(&target)) go->NoteTreeChanged();
  if (auto* c = dynamic_cast<Component*>(&target)) c->gameObject().NoteTreeChanged();
  // Mark the whole subtree, so the frame's loops skip its components without looking up.
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->MarkDestroyRequested();
      for (auto& c : g->components_) c->MarkDestroyRequested();
      for (Transform* child : g->transform().children_) stack.push_back(&child->gameObject());
    }
  }
  // Kept as a Ref because the target may be deleted before its turn, for example along with a
  // parent queued earlier.
  destroyQueue_.push_back(Ref<Object>(&target));
}

void World::DontDestroyOnLoad(GameObject& root) {
  if (root.transform().parent()) {
    Log::Error("DontDestroyOnLoad only works for root objects: " + root.Path());
    return;
  }
  root.dontDestroyOnLoad_ = true;
}

GameObject* World::Find(std::string_view path) const { return FindIn(roots_, path); }

// For "/Canvas/Okay", the root "Canvas" is matched here and "Okay" is looked up through its
// transform. Among roots of the same name, the first one not marked for destruction is taken. A
// path that is not absolute gives null.
GameObject* World::FindIn(const std::vector<GameObject*>& roots, std::string_view path) {
  ObjectPath walk(path);
  if (!walk.absolute()) return nullptr;
  std::string_view first = walk.Next();
  GameObject* current = nullptr;
  for (GameObject* root : roots)
    if (root->name() == first && !root->destroyRequested()) {
      current = root;
      break;
    }
  while (current && !walk.AtEnd()) {
    Transform* child = current->transform().Find(walk.Next());
    current = child ? &child->gameObject() : nullptr;
  }
  return current;
}

void World::QueueStart(Component& component) {
  // A component is in the queue at most once, and one that has started is not queued again.
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  startQueue_.push_back(Ref<Component>(&component));
}

// Only behaviours join. One without type information joins both lists, since nothing tells which
// hooks it defines.
void World::RegisterUpdatable(Component& component) {
  if (!GameObject::As<Behaviour>(component)) return;
  const TypeInfo* type = component.type();
  if (!type || type->hooks.update) Join(updaters_, component);
  if (!type || type->hooks.lateUpdate) Join(lateUpdaters_, component);
}

// list.place is a pointer to the member in which a component keeps its index for this list, so one
// component can be in both lists with separate indexes.
void World::Join(HookList& list, Component& component) {
  component.*list.place = list.items.size();
  list.items.push_back(&component);
}

// The entry is nulled, not erased, because RunUpdates may be walking the list and erasing would
// shift later entries under its index. Setting the place to -1 makes a second Leave fail the range
// check and do nothing.
void World::Leave(HookList& list, Component& component) {
  std::size_t& place = component.*list.place;
  if (place < list.items.size() && list.items[place] == &component) {
    list.items[place] = nullptr;
    list.holes = true;
  }
  place = static_cast<std::size_t>(-1);
}

// [A, null, C] becomes [A, C], and C's place changes from 2 to 1. Entries move, so this must not
// run while RunUpdates is walking the list.
void World::Compact(HookList& list) {
  if (!list.holes) return;
  std::erase(list.items, nullptr);
  for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->*list.place = i;
  list.holes = false;
}

void World::DropUpdatable(Component& component) {
  Leave(updaters_, component);
  Leave(lateUpdaters_, component);
}

void World::CompactUpdatables() {
  Compact(updaters_);
  Compact(lateUpdaters_);
}

// Without a component the line reads like "engine.Update: message"; with one, its type name comes
// first and the object's path follows the method.
void World::ReportFailure(const Component* component, std::string_view method,
                          std::string_view what) {
  std::string where = component ? std::string(component->TypeName()) : std::string("engine");
  std::string path = component ? " on " + component->gameObject().Path() : std::string();
  Log::Error(where + "." + std::string(method) + path + ": " + std::string(what));
}

void World::RunStartQueue() {
  // Components queued while this runs start in the same pass, after those before them.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    // Fetched by index, since a Start that queues another component can reallocate the queue.
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    c->startQueued_ = false;
    // startQueued_ is already cleared here, so a component skipped for being inactive can be
    // queued again later.
    if (c->started_ || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
    // Set before the call, so QueueStart refuses the component while its own Start is running.
    c->SetStarted();
    Guarded(c, "Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

template <bool late>
void World::RunUpdates() {
  // Items are read by index because a behaviour joining during the loop may reallocate the vector.
  const std::vector<Component*>& items = late ? lateUpdaters_.items : updaters_.items;
  // Behaviours woken meanwhile wait for the next frame.
  std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    // A null entry is a component that left the list and has not been compacted away yet.
    if (!c || !c->updatable_) continue;
    // Always inside a frame, so the guarded call needs no scope of its own.
    if constexpr (late)
      GuardedCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    else
      GuardedCall(c, "Update", [c] { c->Update(); });
  }
}

void World::PostToMainThread(std::function<void()> task, std::string origin) {
  // The lock covers only the queue, so other threads may post while the main thread runs tasks.
  std::lock_guard lock(queueMutex_);
  mainThreadQueue_.emplace_back(std::move(task), std::move(origin));
}

void World::DrainMainThreadQueue() {
  std::vector<std::pair<std::function<void()>, std::string>> tasks;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the whole batch lets tasks run without the lock: a task may post another without
    // deadlock, and that one waits for the next drain.
    tasks.swap(mainThreadQueue_);
  }
  for (auto& [task, origin] : tasks) {
    // Each task is caught on its own, so one that throws is logged under its origin and the rest
    // still run.
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error(origin + ": " + e.what());
    } catch (...) {
      Log::Error(origin + ": unknown exception");
    }
  }
}

void World::AddFrameService(FrameService* service) { frameServices_.push_back(service); }
void World::RemoveFrameService(FrameService* service) { std::erase(frameServices_, service); }

void World::SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
void World::SetPrefs(std::unique_ptr<PrefsStore> prefs) { prefs_ = std::move(prefs); }

void World::RunFrame() {
  // Put back at the end, so running one world's frame does not change which world is current for
  // the caller.
  World* saved = g_current;
  g_current = this;
  inFrame_ = true;
  double real = clock_->NextFrameSeconds();
  Ticks realTicks = TicksOf(real);
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.unscaledTicks += realTicks;
  time_.realtimeTicks += realTicks;
  // With timeScale 0.5, a 0.02 s frame adds about 0.01 s here and 0.02 s to the unscaled total.
  // The seconds below are derived from the tick totals, not summed separately.
  time_.timeTicks += TicksOf(SecondsOf(realTicks) * time_.timeScale);
  time_.unscaledTime = SecondsOf(time_.unscaledTicks);
  time_.realtimeSinceStartup = SecondsOf(time_.realtimeTicks);
  time_.time = SecondsOf(time_.timeTicks);
  ++time_.frameCount;

  {
    // What the frame writes to the store lands in one transaction before it is drawn.
    PrefsStore::WriteGroup frameWrites(*prefs_);
    // The switch comes before the start queue, so components the new scene has queued can start in
    // this same frame.
    scenes_->ApplyPendingSwitch();
    RunStartQueue();
    // By index: a service may remove itself while it is pumped.
    for (std::size_t i = 0; i < frameServices_.size(); ++i)
      frameServices_[i]->BeforeMainThreadQueue(time_);
    DrainMainThreadQueue();
    // Physics gets scaled time, so a timeScale of 0 gives it a step of zero length.
    physics_->Step(static_cast<float>(time_.deltaTime));
    RunUpdates<false>();
    invokes_.RunDue(time_.timeTicks);
    routines_.ResumeDue(time_);
    RunUpdates<true>();
    // inFrame_ is still set, so a Destroy called from an OnDestroy is queued and handled by the
    // pass already running.
    ProcessDestroys();
    inFrame_ = false;
  }
  g_current = saved;
}

// Starts queued components without advancing time or running updates.
void World::RunStartPass() {
  World* saved = g_current;
  g_current = this;
  {
    DispatchScope scope(*this);
    RunStartQueue();
  }
  g_current = saved;
}

void World::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

// Measures unscaled time, so a timeScale of 0 does not hold it up, but the clock must advance for
// the loop to end. Only whole frames run: at 0.02 s each, 0.05 s takes three.
void World::RunFor(double seconds) {
  Ticks end = time_.unscaledTicks + TicksOf(seconds);
  while (time_.unscaledTicks < end) RunFrame();
}

// Runs after every guarded call outside a frame, so with nothing queued it does nothing (a
// scene torn down outside a frame would otherwise compact the update lists once per object).
void World::ProcessDestroys() {
  if (processingDestroys_) return;  // the running pass picks up what callbacks queue
  if (destroyQueue_.empty()) return;
  processingDestroys_ = true;
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    // Swapping leaves the member queue free to take new requests while this batch is walked; the
    // outer loop repeats until no more arrive.
    queue.swap(destroyQueue_);
    for (Ref<Object>& ref : queue) {
      Object* target = ref.Get();
      // Already deleted, for instance together with its parent earlier in the pass.
      if (!target) continue;
      if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(target))
        DestroyNow(*c);
    }
  }
  processingDestroys_ = false;
  CompactUpdatables();
}

// Callbacks are sent only where their counterpart was: OnDisable if enableSent_ is set, OnDestroy
// if the component has awoken. Routines are stopped between the two.
void World::DestroyNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("A transform cannot be destroyed on its own: " + component.gameObject().Path());
    return;
  }
  GameObject& go = component.gameObject();
  if (component.enableSent_) {
    // Cleared before the call, so a nested teardown does not send OnDisable again.
    component.SetEnableSent(false);
    Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) routines_.StopAll(*b);
  if (component.awoken_) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
  DropUpdatable(component);
  go.NoteTreeChanged();
  // This deletes the component, so its entries in the update lists had to go first, and
  // `component` must not be used afterwards.
  std::erase_if(go.components_,
                [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::DestroyNow(GameObject& object) {
  // Children first (last child first), so a parent's OnDestroy still sees the tree above it.
  // A shell's unbuilt contents need no teardown.
  std::vector<Transform*> children = object.transform().children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());
  object.MarkDestroyRequested();
  if (object.activeInHierarchy_) {
    // Already false when BeginComponents runs, so code it reaches sees the object as inactive.
    object.activeInHierarchy_ = false;
    object.BeginComponents(false);
  }
  // The components are freed together with the object, so an OnDestroy can still reach the others
  // beside it.
  for (auto& c : object.components_) {
    if (auto* b = GameObject::As<Behaviour>(*c)) routines_.StopAll(*b);
    if (c->awoken_) {
      Component* raw = c.get();
      Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
    }
    DropUpdatable(*c);
  }
  ForgetObject(object);
}

namespace {
// Children are destroyed last-first, so searching from the back keeps teardown linear.
template <class T>
void EraseFromBack(std::vector<T*>& list, T* item) {
  // base() of a reverse iterator points one past its element, so stepping once more gives the
  // forward position of the item itself.
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void World::ForgetObject(GameObject& object) {
  Transform& t = object.transform();
  // The parent must be told before the link is cut below, as it is reached through that link.
  if (Transform* parent = t.parent()) parent->gameObject().NoteTreeChanged();
  treeChanges_ = NewTreeStamp();
  if (Transform* parent = t.parent()) EraseFromBack(parent->children_, &t);
  t.parent_ = nullptr;
  t.poseKnown_ = false;
  ++t.poseChanges_;
  if (object.inRoots_) EraseFromBack(roots_, &object);
  // The last object takes the slot; the list is whole again before the object is deleted.
  const std::size_t slot = object.worldSlot_;
  // Deleting by a stale slot would free some other object, so a mismatch is logged and nothing is
  // deleted.
  if (slot >= objects_.size() || objects_[slot].get() != &object) {
    Log::Error("World: " + object.name() + " is not where the world keeps it; not deleted");
    return;
  }
  // Removing B from [A, B, C, D] moves D into slot 1 and leaves [A, D, C], so objects_ does not
  // keep creation order.
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->worldSlot_ = slot;
  }
  objects_.pop_back();
  owned.reset();
}

void World::AddRoot(GameObject& object) {
  object.inRoots_ = true;
  roots_.push_back(&object);
}

// Keeps inRoots_ and membership of roots_ in step, so a move between two parents changes neither.
void World::OnParentChanged(GameObject& object) {
  bool isRoot = object.transform().parent() == nullptr;
  if (isRoot && !object.inRoots_) AddRoot(object);
  if (!isRoot && object.inRoots_) {
    // A root given a parent is most often the one just built (an instantiated template).
    EraseFromBack(roots_, &object);
    object.inRoots_ = false;
  }
}

void World::ClearScene() {
  // Copied because DestroyNow edits roots_. Going last to first also lets EraseFromBack find each
  // root near the end.
  std::vector<GameObject*> roots = roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (!(*it)->dontDestroyOnLoad_) DestroyNow(**it);
  // Only dead references are dropped; components of surviving objects keep their place in the
  // start queue.
  std::erase_if(startQueue_, [](const Ref<Component>& c) { return !c.IsLive(); });
  CompactUpdatables();
}

// These free functions act on the current world and throw std::logic_error when there is none.
void Destroy(Object& target) { World::Current().Destroy(target); }
void DontDestroyOnLoad(GameObject& root) { World::Current().DontDestroyOnLoad(root); }
GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation) {
  return World::Current().Instantiate(source, position, rotation);
}

}  // namespace furrow
