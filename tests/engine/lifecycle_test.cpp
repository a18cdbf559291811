/*
 * Pins down the order and liveness rules of behaviours: waking, starting, per-frame hooks, delayed
 * calls, routines, destruction and errors. Small behaviours append "<object>.<hook>" strings to
 * one shared list; the tests run frames by hand and then check positions or counts in it. Timing
 * tests set a fixed clock and compare frame numbers instead. The list outlives a single test, so
 * the fixture clears it first, and some tests clear it again to drop the events of waking up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace furrow {
namespace {

std::vector<std::string> g_events;

// Records every hook as "<object>.<hook>".
class Recorder : public Behaviour {
 public:
  // Scene JSON finds the fields, and Invoke the methods, by the names given here. A method left
  // out would turn Invoke into an error line, as NoSuchMethod does below.
  static void Describe(TypeBuilder<Recorder>& type) {
    type.Field("activateOnStart", &Recorder::activateOnStart)
        .Field("throwInUpdate", &Recorder::throwInUpdate)
        .Method("Ping", &Recorder::Ping)
        .Method("Pong", &Recorder::Pong);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (activateOnStart) {
      activateOnStart->SetActive(true);
      // Noted once SetActive has returned, so a test can tell whether the other object woke inside
      // the call or later.
      Note("after-activate");
    }
  }
  void Update() override {
    // Throws before noting, so a failing Update leaves no event in the list.
    if (throwInUpdate) throw std::runtime_error("boom");
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Pong() {
    Note("Pong");
    // A zero delay asked for from inside a due call: it shows whether new calls join the batch
    // that is running.
    Invoke("Ping", 0);
  }
  void Note(const std::string& what) { g_events.push_back(gameObject().name() + "." + what); }

  Ref<GameObject> activateOnStart;
  bool throwInUpdate = false;
};
// Registered while the globals are initialised, so the name is known before a test builds a scene
// from JSON.
const TypeInfo& recorderType = RegisterType<Recorder>("TestRecorder");

// Destroys its own object when it wakes, as a second copy of a kept-alive manager does.
class SelfDestroyer : public Behaviour {
 public:
  static void Describe(TypeBuilder<SelfDestroyer>&) {}
  void Awake() override {
    g_events.push_back(gameObject().name() + ".Awake");
    Destroy(gameObject());
  }
  void Start() override { g_events.push_back(gameObject().name() + ".Start"); }
};
const TypeInfo& selfDestroyerType = RegisterType<SelfDestroyer>("TestSelfDestroyer");

// Per-frame hooks defined one at a time, inherited, and on a type never registered.
class UpdateOnly : public Behaviour {
 public:
  static void Describe(TypeBuilder<UpdateOnly>&) {}
  void Update() override { g_events.push_back(gameObject().name() + ".Update"); }
};
const TypeInfo& updateOnlyType = RegisterType<UpdateOnly>("TestUpdateOnly");
class LateUpdateOnly : public Behaviour {
 public:
  static void Describe(TypeBuilder<LateUpdateOnly>&) {}
  void LateUpdate() override { g_events.push_back(gameObject().name() + ".LateUpdate"); }
};
const TypeInfo& lateUpdateOnlyType = RegisterType<LateUpdateOnly>("TestLateUpdateOnly");
// Has no Update of its own: the engine must notice the one it inherits.
class InheritsUpdate : public UpdateOnly {
 public:
  static void Describe(TypeBuilder<InheritsUpdate>&) {}
};
const TypeInfo& inheritsUpdateType = RegisterType<InheritsUpdate>("TestInheritsUpdate");
// Without a registration there is no type record to tell which hooks it defines, yet both must
// still be called.
class Unregistered : public Behaviour {
 public:
  void Update() override { g_events.push_back(gameObject().name() + ".Update"); }
  void LateUpdate() override { g_events.push_back(gameObject().name() + ".LateUpdate"); }
};

// Calls itself again after `delay`, noting the frame of every call.
class Chainer : public Behaviour {
 public:
  static void Describe(TypeBuilder<Chainer>& type) { type.Method("Next", &Chainer::Next); }
  void Next() {
    frames.push_back(Time::frameCount());
    // The 100th call schedules nothing, so a finished chain holds exactly 100 frame numbers,
    // however many frames follow.
    if (frames.size() < 100) Invoke("Next", delay);
  }
  float delay = 0;
  std::vector<long> frames;
};
const TypeInfo& chainerType = RegisterType<Chainer>("TestChainer");

// Position of the first such event, or -1 if there is none. Since -1 is below every real position,
// keep it in mind when comparing two results.
int IndexOf(const std::string& event) {
  for (std::size_t i = 0; i < g_events.size(); ++i)
    if (g_events[i] == event) return static_cast<int>(i);
  return -1;
}

int Count(const std::string& event) {
  return static_cast<int>(std::count(g_events.begin(), g_events.end(), event));
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  // Objects wake inside this call, before any frame runs; Start waits for the first frame.
  void LoadScene(const std::string& json) {
    SceneLoader loader(world.contentDir());
    auto desc = loader.ReadSceneText(json, "test.json");
    SceneBuilder(world).BuildScene(*desc);
  }
  World world;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeAndEnableBeforeAnyStartAndEveryStartBeforeUpdate) {
  LoadScene(R"({"format": 1, "objects": [
    {"name": "A", "components": [{"type": "TestRecorder"}],
     "children": [{"name": "A1", "components": [{"type": "TestRecorder"}]}]},
    {"name": "B", "components": [{"type": "TestRecorder"}]},
    {"name": "C", "active": false, "components": [{"type": "TestRecorder"}]}]})");
  world.RunFrame();
  for (const char* o : {"A", "A1", "B"}) {
    std::string name(o);
    EXPECT_EQ(Count(name + ".Awake"), 1) << name;
    // Every object is compared with every other and with itself, so the last OnEnable must come
    // before the first Start, and the last Start before the first Update.
    for (const char* other : {"A", "A1", "B"}) {
      EXPECT_LT(IndexOf(name + ".OnEnable"), IndexOf(std::string(other) + ".Start"));
      EXPECT_LT(IndexOf(name + ".Start"), IndexOf(std::string(other) + ".Update"));
    }
  }
  EXPECT_EQ(IndexOf("C.Awake"), -1) << "an inactive object does not wake";
  EXPECT_LT(IndexOf("A.Awake"), IndexOf("A1.Awake")) << "parents wake before children";
}

TEST_F(LifecycleTest, EachPerFrameHookReachesEveryBehaviourThatDefinesItInWakeOrder) {
  LoadScene(R"({"format": 1, "objects": [
    {"name": "A", "components": [{"type": "TestUpdateOnly"}]},
    {"name": "B", "components": [{"type": "TestLateUpdateOnly"}]},
    {"name": "C", "components": [{"type": "TestInheritsUpdate"}]}]})");
  // Objects made by code follow those of the scene in wake order. D defines both hooks and so
  // appears in both passes, and the whole Update pass ends before the first LateUpdate.
  world.CreateObject("D").AddComponent<Unregistered>();
  world.CreateObject("E").AddComponent<LateUpdateOnly>();
  world.CreateObject("F").AddComponent<UpdateOnly>();
  world.RunFrame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Update", "C.Update", "D.Update", "F.Update",
                                                "B.LateUpdate", "D.LateUpdate", "E.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationInsideStartRunsAwakeAndEnableBeforeTheCallReturns) {
  LoadScene(R"({"format": 1, "objects": [
    {"name": "Late", "active": false, "components": [{"type": "TestRecorder"}]},
    {"name": "Starter", "components": [{"type": "TestRecorder", "activateOnStart": "/Late"}]}]})");
  world.RunFrame();
  EXPECT_LT(IndexOf("Late.Awake"), IndexOf("Starter.after-activate"));
  EXPECT_LT(IndexOf("Late.OnEnable"), IndexOf("Starter.after-activate"));
  // Enabled during the Start pass: it starts in the same pass, before any Update.
  EXPECT_LT(IndexOf("Late.Start"), IndexOf("Starter.Update"));
  EXPECT_EQ(Count("Late.Start"), 1);
}

TEST_F(LifecycleTest, CreatedDuringUpdateWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject& go = world.CreateObject("Made");
  g_events.clear();
  world.RunFrame();
  // Added between two frames to an object that is already active: Awake and OnEnable run inside
  // AddComponent, and only Start waits for the next frame.
  go.AddComponent<Recorder>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"Made.Awake", "Made.OnEnable"}));
  world.RunFrame();
  // Awake and OnEnable hold positions 0 and 1, so Start and Update must follow directly.
  EXPECT_EQ(IndexOf("Made.Start"), 2);
  EXPECT_EQ(IndexOf("Made.Update"), 3);
}

TEST_F(LifecycleTest, SetActiveTrueOnAnActiveObjectSendsNoSecondEnable) {
  GameObject& go = world.CreateObject("Obj");
  go.AddComponent<Recorder>();
  // The object has been active since it was created, so both calls change nothing; the single
  // OnEnable came from AddComponent. Switching it off and on below enables it again but does not
  // wake it again.
  go.SetActive(true);
  go.SetActive(true);
  EXPECT_EQ(Count("Obj.OnEnable"), 1);
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(Count("Obj.OnEnable"), 2);
  EXPECT_EQ(Count("Obj.Awake"), 1);
}

// One way of taking the behaviour out of action for each case, and whether its pending call must
// still run.
struct InvokeCase {
  const char* name;
  bool deactivate;
  bool destroy;
  bool disable;
  bool runs;
};

class InvokeLivenessTest : public LifecycleTest,
                           public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeLivenessTest, DelayedCallRunsUnlessItsBehaviourIsDestroyed) {
  const InvokeCase& c = GetParam();
  GameObject& go = world.CreateObject("Obj");
  Recorder& r = go.AddComponent<Recorder>();
  r.Invoke("Ping", 0.5f);
  world.RunFrame();
  if (c.deactivate) go.SetActive(false);
  if (c.disable) r.SetEnabled(false);
  // Destroys only the component; its object stays, so the call has to be tied to the behaviour
  // itself.
  if (c.destroy) world.Destroy(r);
  world.RunFor(1.0);
  EXPECT_EQ(Count("Obj.Ping"), c.runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeLivenessTest,
                         ::testing::Values(InvokeCase{"plain", false, false, false, true},
                                           InvokeCase{"deactivated", true, false, false, true},
                                           InvokeCase{"disabled", false, false, true, true},
                                           InvokeCase{"destroyed", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DelayedCallsRunInDueOrderTiesInSchedulingOrder) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  Recorder& ra = a.AddComponent<Recorder>();
  Recorder& rb = b.AddComponent<Recorder>();
  world.RunFrame();
  g_events.clear();
  // Scheduled out of due order on purpose: A's call at 0.1 s must overtake this one, while Pong,
  // due at the same 0.2 s, must stay behind it.
  rb.Invoke("Ping", 0.2f);
  ra.Invoke("Ping", 0.1f);
  ra.Invoke("Pong", 0.2f);  // ties with B.Ping, scheduled later
  world.RunFor(0.25);
  std::vector<std::string> calls;
  // RunFor runs many frames, and each adds Update events that would hide the order of the calls.
  for (const std::string& e : g_events)
    if (e.find("Update") == std::string::npos) calls.push_back(e);
  // Pong schedules one more Ping, which runs a frame later.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Ping", "B.Ping", "A.Pong", "A.Ping"}));
}

TEST_F(LifecycleTest, ACallScheduledWhileDueCallsRunWaitsForTheNextFrame) {
  Recorder& r = world.CreateObject("Obj").AddComponent<Recorder>();
  world.RunFrame();
  r.Invoke("Pong", 0);  // Pong schedules Ping after 0 s
  g_events.clear();
  // Only Pong may run here. If its zero-delay Ping joined the same batch, a method that kept
  // invoking itself with no delay would never let the frame end.
  world.RunFrame();
  EXPECT_EQ(Count("Obj.Pong"), 1);
  EXPECT_EQ(Count("Obj.Ping"), 0);
  world.RunFrame();
  EXPECT_EQ(Count("Obj.Ping"), 1);
}

TEST_F(LifecycleTest, InvokeRepeatingAndCancel) {
  Recorder& r = world.CreateObject("Obj").AddComponent<Recorder>();
  r.InvokeRepeating("Ping", 0.1f, 0.2f);
  world.RunFor(0.55);  // 0.1, 0.3, 0.5
  EXPECT_EQ(Count("Obj.Ping"), 3);
  // Without the cancel, the second that follows would bring five more calls, at 0.7, 0.9, 1.1, 1.3
  // and 1.5 s.
  r.CancelInvoke("Ping");
  world.RunFor(1.0);
  EXPECT_EQ(Count("Obj.Ping"), 3);
}

// Game time does not drift: a wait of k frame steps ends after exactly k frames, however long
// the chain of waits and whatever noise the float delay carries (0.1f is above 0.1).
TEST_F(LifecycleTest, ChainedWaitsOfWholeStepsEndOnTheirFrame) {
  world.SetClock(std::make_unique<FixedClock>(0.02));
  for (float delay : {0.02f, 0.04f, 0.1f, 0.3f, 3.0f}) {
    Chainer& c = world.CreateObject("Chain").AddComponent<Chainer>();
    c.delay = delay;
    world.RunFrame();
    long start = Time::frameCount();
    // Rounded because a quotient of two floats may fall just beside the whole number. 0.1 s gives
    // 5 steps and 3 s gives 150, so the longest chain runs for 15000 frames.
    long steps = std::lround(delay / 0.02f);
    c.Invoke("Next", delay);
    world.RunFrames(static_cast<int>(100 * steps));
    ASSERT_EQ(c.frames.size(), 100u) << delay;
    // Each call is checked, not just the last, so a slip of one frame shows where it happens. For
    // 0.1 s, call 0 falls on start + 5 and call 99 on start + 500.
    for (std::size_t i = 0; i < c.frames.size(); ++i)
      ASSERT_EQ(c.frames[i], start + static_cast<long>(i + 1) * steps) << delay << " call " << i;
  }
}

Routine Waits(int count, float seconds, long* doneAt) {
  // The result goes out through a pointer because the routine outlives the call that started it;
  // the target must live until the routine ends.
  for (int i = 0; i < count; ++i) co_await WaitForSeconds(seconds);
  *doneAt = Time::frameCount();
}

TEST_F(LifecycleTest, ARoutinesWaitOfWholeStepsTakesThatManyFrames) {
  world.SetClock(std::make_unique<FixedClock>(0.02));
  Recorder& r = world.CreateObject("Obj").AddComponent<Recorder>();
  world.RunFrame();
  long start = Time::frameCount();
  long doneAt = 0;
  r.StartCoroutine(Waits(200, 0.1f, &doneAt), "Waits");
  // 200 waits of 5 frames each make 1000. The extra frame lets a routine that is one frame late
  // report start + 1001 instead of leaving doneAt at 0.
  world.RunFrames(1001);
  EXPECT_EQ(doneAt, start + 1000);
}

TEST_F(LifecycleTest, UnknownMethodNameIsAnErrorLine) {
  ScopedLogCapture log;
  Recorder& r = world.CreateObject("Obj").AddComponent<Recorder>();
  r.Invoke("NoSuchMethod", 0.1f);
  // Looking at the log only after the delay has passed leaves open whether the name is rejected
  // when scheduled or when due.
  world.RunFor(0.5);
  EXPECT_TRUE(log->ContainsError("NoSuchMethod"));
}

// Never ends by itself, so the count stands still only once the routine has been stopped. It
// counts before its first wait, which makes the starting step visible.
Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

struct RoutineCase {
  const char* name;
  bool deactivate;
  bool disable;
  bool destroy;
  bool keepsGoing;
};

class RoutineLivenessTest : public LifecycleTest,
                            public ::testing::WithParamInterface<RoutineCase> {};

// Differs from delayed calls in one case: deactivating the object stops a routine, while a pending
// Invoke survives it. Disabling the behaviour stops neither.
TEST_P(RoutineLivenessTest, RoutineStopsWithItsObjectNotWithItsBehaviour) {
  const RoutineCase& c = GetParam();
  GameObject& go = world.CreateObject("Obj");
  Recorder& r = go.AddComponent<Recorder>();
  int ticks = 0;
  r.StartCoroutine(Ticker(&ticks), "Ticker");
  EXPECT_EQ(ticks, 1) << "the first step runs at once";
  world.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  if (c.deactivate) go.SetActive(false);
  if (c.disable) r.SetEnabled(false);
  if (c.destroy) world.Destroy(go);
  world.RunFrames(3);
  // Three steps were taken before the change; a routine that lives on adds one in each of the
  // three frames.
  EXPECT_EQ(ticks, c.keepsGoing ? 6 : 3);
  if (c.deactivate) {
    go.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(ticks, 3) << "a stopped routine does not come back";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineLivenessTest,
                         ::testing::Values(RoutineCase{"running", false, false, false, true},
                                           RoutineCase{"deactivated", true, false, false, false},
                                           RoutineCase{"behaviourDisabled", false, true, false,
                                                       true},
                                           RoutineCase{"destroyed", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of entries tells how many waits have ended: 1 at the start, 2 after the game-time
// wait, 3 after the real-time one.
Routine Waiter(std::vector<std::string>* out) {
  out->push_back("begin");
  co_await WaitForSeconds(1.0);
  out->push_back("game");
  co_await WaitForSecondsRealtime(1.0);
  out->push_back("real");
}

// On its second step: starts routines elsewhere (the runner's list grows under the running
// step), then deactivates its own object, which stops the routine that is running.
Routine StartsOthersThenStopsItself(Behaviour* other, int* others, GameObject* self, int* steps) {
  ++*steps;
  co_await NextFrame{};
  for (int i = 0; i < 40; ++i) other->StartCoroutine(Ticker(others), "Ticker");
  self->SetActive(false);
  // Stopping does not cut the running step short: it goes on to the next co_await, so this count
  // is reached and the last one is not.
  ++*steps;
  co_await NextFrame{};
  ++*steps;
}

Routine FailsOnItsSecondStep() {
  co_await NextFrame{};
  throw std::runtime_error("late failure");
}

TEST_F(LifecycleTest, RoutinesStartedAndStoppedFromInsideAStepKeepTheRunnerSound) {
  ScopedLogCapture log;
  GameObject& self = world.CreateObject("Self");
  Recorder& starter = self.AddComponent<Recorder>();
  Recorder& other = world.CreateObject("Other").AddComponent<Recorder>();
  other.StartCoroutine(FailsOnItsSecondStep(), "Failing");
  int steps = 0;
  int others = 0;
  starter.StartCoroutine(StartsOthersThenStopsItself(&other, &others, &self, &steps), "Starter");
  world.RunFrame();
  EXPECT_EQ(steps, 2);
  // 40 and not 80: routines started while the runner goes through its list take their second step
  // in the next frame. The two frames below then add 40 each, which gives 120.
  EXPECT_EQ(others, 40) << "each started routine runs its first step at once";
  // The line names the behaviour's type, the routine's name and the object's path. The failing
  // routine belongs to another object, and its exception must not keep the starter from its step.
  EXPECT_TRUE(log->ContainsError("TestRecorder.Failing on /Other: late failure"));
  world.RunFrames(2);
  EXPECT_EQ(steps, 2) << "stopped from inside its own step";
  EXPECT_EQ(others, 120);
}

TEST_F(LifecycleTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
  world.SetClock(std::make_unique<FixedClock>(0.125));  // exact in binary
  Recorder& r = world.CreateObject("Obj").AddComponent<Recorder>();
  std::vector<std::string> out;
  Time::SetTimeScale(0.5f);
  r.StartCoroutine(Waiter(&out), "Waiter");
  // At half speed a frame is worth 0.0625 s of game time, so 15 frames reach 0.9375 s and the 16th
  // exactly 1 s. A step that is exact in binary keeps rounding out of this count.
  world.RunFrames(15);
  EXPECT_EQ(out.size(), 1u) << "1 s of game time needs 2 s of real time at half speed";
  world.RunFrames(1);
  EXPECT_EQ(out.size(), 2u);
  // The real-time wait begins on the frame that ended the first one: 7 frames are 0.875 s, the 8th
  // makes 1 s.
  world.RunFrames(7);
  EXPECT_EQ(out.size(), 2u);
  world.RunFrames(1);
  EXPECT_EQ(out.size(), 3u) << "1 s of real time is 8 frames whatever the time scale";
}

TEST_F(LifecycleTest, RefToADestroyedComponentIsNotLiveAndThrowsNamingTheField) {
  GameObject& go = world.CreateObject("Obj");
  Ref<Recorder> ref(&go.AddComponent<Recorder>());
  ref.SetName("Test.ref");
  EXPECT_TRUE(ref);
  // No frame is running, so the component is gone at once and the reference must notice without a
  // frame in between.
  world.Destroy(*ref);
  EXPECT_FALSE(ref);
  try {
    ref->Ping();
    FAIL() << "expected MissingReference";
  } catch (const MissingReference& e) {
    EXPECT_NE(std::string(e.what()).find("Test.ref"), std::string::npos);
  }
}

// Outside a frame Destroy acts at once, so the request is posted to run within RunFrame. There the
// reference must stay live right after the call and be dead once the frame is over, with OnDestroy
// sent once.
TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& go = world.CreateObject("Obj");
  Ref<GameObject> ref(&go);
  go.AddComponent<Recorder>();
  world.RunFrame();
  // Destroy requested inside a frame: the object lives until the frame ends.
  world.PostToMainThread(
      [&] {
        world.Destroy(go);
        EXPECT_TRUE(ref);
      },
      "test");
  world.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Count("Obj.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AnObjectDestroyedInItsOwnAwakeDuringALoadIsGoneAndNeverStarts) {
  LoadScene(R"({"format": 1, "objects": [
    {"name": "Copy", "components": [{"type": "TestSelfDestroyer"}, {"type": "TestRecorder"}]},
    {"name": "Other", "components": [{"type": "TestRecorder"}]}]})");
  // Already gone when the load returns, without waiting for a frame, and the load still went on to
  // the next object.
  EXPECT_EQ(world.Find("/Copy"), nullptr);
  EXPECT_NE(world.Find("/Other"), nullptr);
  world.RunFrame();
  // Both components of the copy would note the same "Copy.Start", so this one count covers the
  // destroyer and its neighbour.
  EXPECT_EQ(Count("Copy.Start"), 0);
  EXPECT_EQ(Count("Other.Start"), 1);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheNextFrameRuns) {
  ScopedLogCapture log;
  GameObject& bad = world.CreateObject("Bad");
  bad.AddComponent<Recorder>().throwInUpdate = true;
  world.CreateObject("Good").AddComponent<Recorder>();
  // Bad woke first and so throws before Good's turn in each frame. Two updates of Good show that
  // neither the rest of that frame nor the next one is lost.
  world.RunFrames(2);
  EXPECT_TRUE(log->ContainsError("TestRecorder.Update on /Bad: boom"));
  EXPECT_EQ(Count("Good.Update"), 2);
}

}  // namespace
}  // namespace furrow
