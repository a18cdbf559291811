// A scene built with shells for what is inactive must behave as the same scene built at once:
// the same wake order and the same references, whatever game code moved or renamed first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace furrow {
namespace {

std::vector<std::string> g_events;

std::string PathOf(const Object* target) {
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().Path() + ":probe";
  return "none";
}

// Notes its hooks, and at Awake where its references point.
class Probe : public Behaviour {
 public:
  static void Describe(TypeBuilder<Probe>& type) {
    type.Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("destroyInUpdate", &Probe::destroyInUpdate);
  }
  void Awake() override {
    Note("Awake target=" + PathOf(target.Get()) + " peer=" + PathOf(peer.Get()));
  }
  void OnEnable() override { Note("OnEnable"); }
  // Destroyed inside a frame, the object waits for the frame's end with its parts marked.
  void Update() override {
    GameObject* doomed = destroyInUpdate.Get();
    if (!doomed) return;
    destroyInUpdate.Reset();
    Destroy(*doomed);
    Probe* part = doomed->GetComponent<Probe>();
    Note("destroyed, its probe marked " + std::to_string(part && part->destroyRequested()));
  }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { g_events.push_back(gameObject().name() + "." + what); }

  Ref<GameObject> target;
  Ref<Probe> peer;
  Ref<GameObject> destroyInUpdate;
};
const TypeInfo& probeType = RegisterType<Probe>("TestShellProbe");

// "Level" starts inactive; its parts point at each other and out of it.
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "Manager", "components": [{"type": "TestShellProbe", "target": "/Level/Spot",
                                      "peer": "/Other:TestShellProbe",
                                      "destroyInUpdate": "/Level/Unused"}]},
  {"name": "Other", "components": [{"type": "TestShellProbe", "target": "/Level"}]},
  {"name": "Holder"},
  {"name": "Level", "active": false,
   "components": [{"type": "TestShellProbe", "target": "/Level/Inner/Deep",
                   "peer": "/Other:TestShellProbe"}],
   "children": [
     {"name": "Inner", "components": [{"type": "TestShellProbe", "target": "/Level/Spot",
                                       "peer": "/Level:TestShellProbe"}],
      "children": [{"name": "Deep", "components": [{"type": "TestShellProbe",
                                                    "target": "/Other", "peer": "/Level/Inner:TestShellProbe"}]},
                   {"name": "Off", "active": false, "components": [{"type": "TestShellProbe"}]}]},
     {"name": "Spot", "components": [{"type": "TestShellProbe", "target": "/Level/Spot"}]},
     {"name": "Unused", "components": [{"type": "TestShellProbe"}]}]}]})";

struct Built {
  std::unique_ptr<World> world = std::make_unique<World>();
  explicit Built(bool lazy) {
    auto desc = world->scenes().loader().ReadSceneText(kScene, "shells.json");
    if (lazy)
      SceneBuilder(*world).BuildScene(desc);
    else
      SceneBuilder(*world).BuildScene(*desc);
  }
  GameObject& Get(const char* path) { return *world->Find(path); }
};

// Runs the same game code on both builds and gives what each saw.
std::vector<std::string> Events(bool lazy, const std::function<void(Built&)>& play) {
  g_events.clear();
  Built built(lazy);
  built.world->RunFrame();
  play(built);
  built.world->RunFrame();
  built.world.reset();
  return g_events;
}

TEST(ShellBuild, WakesAndResolvesAsABuildAtOnceAfterMovesAndRenames) {
  auto play = [](Built& b) {
    // Moved out of the level and renamed before the level's parts are built; a decoy takes
    // the old name.
    GameObject& spot = b.Get("/Level/Spot");
    spot.transform().SetParent(&b.Get("/Holder").transform());
    b.Get("/Other").SetName("Renamed");
    b.world->CreateObject("Spot", &b.Get("/Level").transform());
    // The level itself goes under another parent before it is switched on.
    b.Get("/Level").transform().SetParent(&b.Get("/Holder").transform());
    b.Get("/Holder/Level").SetActive(true);
    b.Get("/Holder/Level/Inner/Off").SetActive(true);
  };
  std::vector<std::string> eager = Events(false, play);
  std::vector<std::string> lazy = Events(true, play);
  EXPECT_EQ(lazy, eager);
  EXPECT_NE(std::find(eager.begin(), eager.end(), "Manager.destroyed, its probe marked 1"),
            eager.end());
  // The baseline itself shows the references bound at load.
  EXPECT_NE(std::find(eager.begin(), eager.end(),
                      "Inner.Awake target=/Holder/Spot peer=/Holder/Level:probe"),
            eager.end());
  EXPECT_NE(std::find(eager.begin(), eager.end(),
                      "Deep.Awake target=/Renamed peer=/Holder/Level/Inner:probe"),
            eager.end());
}

TEST(ShellBuild, WhatIsLookedAtInAShellIsBuiltFirst) {
  constexpr const char* kLevel = R"({"format": 1, "objects": [
    {"name": "Level", "active": false, "components": [{"type": "TestShellProbe"}],
     "children": [{"name": "A"}, {"name": "B"}]}]})";
  struct Case {
    const char* what;
    std::function<void(GameObject& level)> look;
  };
  const std::vector<Case> cases = {
      {"GetComponent", [](GameObject& l) { EXPECT_NE(l.GetComponent<Probe>(), nullptr); }},
      {"components", [](GameObject& l) { EXPECT_EQ(l.components().size(), 2u); }},
      {"childCount", [](GameObject& l) { EXPECT_EQ(l.transform().childCount(), 2); }},
      {"Find", [](GameObject& l) { EXPECT_NE(l.world().Find("/Level/B"), nullptr); }},
      {"a new child",
       [](GameObject& l) {
         GameObject& extra = l.world().CreateObject("Extra", &l.transform());
         EXPECT_EQ(l.transform().GetChild(2), &extra.transform()) << "after the described";
       }},
      {"a new component",
       [](GameObject& l) {
         Probe& added = l.AddComponent<Probe>();
         ASSERT_EQ(l.GetComponents<Probe>().size(), 2u);
         EXPECT_EQ(l.GetComponents<Probe>().back(), &added) << "after the described";
       }},
      {"activation",
       [](GameObject& l) {
         l.SetActive(true);
         const std::vector<std::string> woke = {"Level.Awake target=none peer=none",
                                                "Level.OnEnable"};
         EXPECT_EQ(g_events, woke);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_events.clear();
    World world;
    SceneBuilder(world).BuildScene(world.scenes().loader().ReadSceneText(kLevel, "level.json"));
    GameObject& level = *world.Find("/Level");
    ASSERT_TRUE(level.IsShell());
    EXPECT_EQ(level.Path(), "/Level");
    c.look(level);
  }
}

}  // namespace
}  // namespace furrow
