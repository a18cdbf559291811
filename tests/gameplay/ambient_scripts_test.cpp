/*
 * Runs small scenes in a World whose clock steps 0.02 s a frame and checks what the ambient
 * scripts do: Patrol with its NavMeshAgent, WayPoint with its LineRenderer, HorsesSound and
 * CameraLookAt. A test loads scene text, runs frames, then reads objects, captured error lines or
 * recorded sounds through the fixture's helpers. Loading has to come first, since the helpers
 * throw when an object or component is not there. The last test includes the game's own parts
 * instead of describing its objects in the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_loader.h"
#include "engine/visual/line_renderer.h"
#include "gameplay/camera_look_at.h"
#include "gameplay/horses_sound.h"
#include "gameplay/patrol.h"
#include "gameplay/way_point.h"

namespace {

using furrow::Vector3;

// Scenes from text, read against the game's content folder so that its parts can be included.
class AmbientTest : public ::testing::Test {
 protected:
  // The fixed step makes game times and frame counts the same on each run: RunFor(3) is about 150
  // frames. The world takes ownership of the clock.
  AmbientTest() { world.SetClock(std::make_unique<furrow::FixedClock>(0.02)); }

  // Takes the JSON array of objects alone and wraps it in a scene document, so an include in the
  // text is looked up from the content folder.
  void Load(const std::string& objects) {
    furrow::SceneLoader loader(FURROW_CONTENT_DIR);
    auto desc = loader.ReadSceneText(R"({"format": 1, "objects": )" + objects + "}", "test.json");
    furrow::SceneBuilder(world).BuildScene(*desc);
  }
  // Throwing instead of returning null ends the test with the path in the message, and lets
  // callers use the reference unchecked.
  furrow::GameObject& Object(const std::string& path) {
    furrow::GameObject* go = world.Find(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  // Warnings and other levels are left out, so a test that expects no errors may still have logged
  // something.
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const furrow::LogLine& line : log->Lines())
      if (line.level == furrow::LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
  // Game times at which `clip` started.
  std::vector<double> Played(const std::string& clip) {
    std::vector<double> times;
    for (const auto& sound : world.audio().recording()->SoundsOf(clip))
      times.push_back(sound.start.time);
    return times;
  }

  // Declared before world, so it is built first and destroyed last, and captures what the world
  // logs while it is made and torn down.
  furrow::ScopedLogCapture log;
  furrow::World world{furrow::WorldOptions{FURROW_CONTENT_DIR}};
};

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(AmbientTest, APatrolWithoutPointsStandsStillAndSaysNothing) {
  Load(R"([{"name": "Horse", "position": [3, 0, 4],
            "components": [{"type": "NavMeshAgent"}, {"type": "Patrol"}]}])");
  // An empty list of points is a valid setup: the agent is never given a destination and no error
  // is logged, unlike a Patrol with no agent.
  world.RunFor(2);
  EXPECT_FALSE(Get<furrow::NavMeshAgent>("/Horse").hasDestination());
  ExpectNear(Object("/Horse").transform().position(), {3, 0, 4});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AmbientTest, APatrolVisitsItsPointsInTurnMovingOnWhenItArrives) {
  Load(R"([{"name": "Points", "position": [0, 0, 10], "children": [
             {"name": "A", "position": [6, 0, 0]}, {"name": "B", "position": [6, 0, 8]},
             {"name": "C", "position": [0, 0, 8]}]},
           {"name": "Horse", "components": [{"type": "NavMeshAgent", "speed": 4},
             {"type": "Patrol", "points": ["/Points/A", "/Points/B", "/Points/C"]}]}])");
  auto& agent = Get<furrow::NavMeshAgent>("/Horse");
  std::vector<Vector3> visited;  // each destination, with where the horse stood when it was set
  std::vector<Vector3> standing;
  // The patrol hands out its first point in this frame, so the loop below starts with a
  // destination to read.
  world.RunFrame();
  // The frame limit, 30 s of game time, ends the loop if the horse gets stuck. The four legs
  // before the fifth destination come to about 36 units, or 9 s at a steady speed of 4.
  for (int frame = 0; frame < 1500 && visited.size() < 5; ++frame) {
    // A new destination is noticed only by differing from the last one, so neighbouring points in
    // the list must not share a position.
    if (visited.empty() || !(agent.destination() == visited.back())) {
      visited.push_back(agent.destination());
      standing.push_back(agent.transform().position());
    }
    world.RunFrame();
  }
  // The scene gives the points relative to their parent at {0, 0, 10}, so B at {6, 0, 8} is {6, 0,
  // 18} in the world. After C the round starts again at A.
  const Vector3 a{6, 0, 10}, b{6, 0, 18}, c{0, 0, 18};
  ASSERT_EQ(visited.size(), 5u);
  const std::vector<Vector3> expected{a, b, c, a, b};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(visited[i], expected[i]);
    // Each new point is taken up only on arriving at the one before.
    if (i > 0) ExpectNear(standing[i], expected[i - 1], 1e-2f);
  }
}

// A patrol switched off lets its animal reach the point it was walking to and stay there.
TEST_F(AmbientTest, ADisabledPatrolStopsAtThePointItWalksTo) {
  Load(R"([{"name": "A", "position": [4, 0, 0]}, {"name": "B", "position": [4, 0, 4]},
           {"name": "Horse", "components": [{"type": "NavMeshAgent", "speed": 4},
             {"type": "Patrol", "points": ["/A", "/B"]}]}])");
  auto& agent = Get<furrow::NavMeshAgent>("/Horse");
  world.RunFrame();
  // The first frame has already sent the horse to A, 4 units off and a second away at speed 4.
  // Three seconds would be enough to go on to B if the patrol still ran.
  Get<Patrol>("/Horse").SetEnabled(false);
  world.RunFor(3);
  ExpectNear(Object("/Horse").transform().position(), {4, 0, 0}, 1e-2f);
  ExpectNear(agent.destination(), {4, 0, 0});
}

// Walking, an agent faces along the ground to its destination every frame it moves, through
// each change of point, and keeps its height.
TEST_F(AmbientTest, AnAgentFacesWhereItWalksEachFrame) {
  Load(R"([{"name": "Points", "children": [
             {"name": "A", "position": [6, 0, 1]}, {"name": "B", "position": [-2, 0, 7]},
             {"name": "C", "position": [0, 0, -3]}]},
           {"name": "Horse", "position": [0, 0.5, 0],
            "components": [{"type": "NavMeshAgent", "speed": 4},
             {"type": "Patrol", "points": ["/Points/A", "/Points/B", "/Points/C"]}]}])");
  auto& agent = Get<furrow::NavMeshAgent>("/Horse");
  furrow::Transform& horse = Object("/Horse").transform();
  world.RunFrame();
  int turns = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Both are read before the frame runs. Read afterwards, a destination changed within that
    // frame would be compared with a heading towards the old one.
    const Vector3 from = horse.position(), to = agent.destination();
    const furrow::Quaternion before = horse.rotation();
    world.RunFrame();
    // A frame without movement has no walking direction to compare with.
    if (horse.position() == from) continue;
    SCOPED_TRACE(frame);
    // The height difference is left out: the horse stands at 0.5 and the points at 0, so a heading
    // straight at the point would tilt it down.
    ExpectNear(horse.forward(), Vector3{to.x - from.x, 0, to.z - from.z}.Normalized(), 1e-5f);
    EXPECT_FLOAT_EQ(horse.position().y, 0.5f);
    turns += horse.rotation() == before ? 0 : 1;
  }
  // Turning to A, B and C makes three, and the 26 or so units to C take under 7 of the 12 seconds.
  // This also fails if the horse never moved and the loop skipped its checks.
  EXPECT_GE(turns, 3);
}

// Moved by something else mid-walk (a script, a scenario), an agent walks on from where it
// was put, straight to its destination.
TEST_F(AmbientTest, AnAgentMovedMidWalkSetsOffAgainFromWhereItWasPut) {
  Load(R"([{"name": "Herd", "position": [1, 0, 2], "children": [
             {"name": "Horse", "components": [{"type": "NavMeshAgent", "speed": 6}]}]}])");
  auto& agent = Get<furrow::NavMeshAgent>("/Herd/Horse");
  furrow::Transform& horse = Object("/Herd/Horse").transform();
  ASSERT_TRUE(agent.SetDestination({11, 0, 2}));
  // The horse starts at {1, 0, 2} through its parent and is by now partway along x to its
  // destination.
  world.RunFor(0.5);
  // Directly in line with the destination along z, so the right walk has forward {0, 0, 1} and
  // leaves x at 11. Keeping to the old heading would fail both checks.
  horse.SetPosition({11, 0, -8});
  world.RunFrame();
  ExpectNear(horse.forward(), {0, 0, 1}, 1e-5f);
  EXPECT_NEAR(horse.position().x, 11, 1e-4f);
  EXPECT_NEAR(agent.remainingDistance(), Vector3::Distance(horse.position(), {11, 0, 2}), 1e-4f);
  // The herd moved too: the walk still ends on the destination in the world.
  Object("/Herd").transform().SetPosition({0, 0, 0});
  // Moving the herd from {1, 0, 2} to the origin carries the horse by {-1, 0, -2}, leaving about
  // 12 units to go. At speed 6 that is 2 s, within the 3 given.
  world.RunFor(3);
  EXPECT_TRUE(agent.arrived());
  ExpectNear(horse.position(), {11, 0, 2}, 1e-4f);
}

struct OwnPartCase {
  std::string objects;
  std::string missing;  // the reference the error line names
};

// AmbientTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface, not through TestWithParam, which would bring in a second Test base.
class AmbientMissingOwnPart : public AmbientTest,
                              public ::testing::WithParamInterface<OwnPartCase> {};

TEST_P(AmbientMissingOwnPart, IsReportedOnceAndNotEveryFrame) {
  Load(GetParam().objects);
  // About 750 frames, so a script that complained on each one would leave hundreds of lines
  // instead of one.
  world.RunFor(15);  // the horses call three times
  std::vector<std::string> errors = Errors();
  // Must be an ASSERT, as the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().missing), std::string::npos) << errors[0];
}

// Each scene leaves out a single thing, so one line is the right count. The text looked for also
// gives the test its name, through CaseName, so no two rows may share it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AmbientMissingOwnPart,
    ::testing::Values(OwnPartCase{R"([{"name": "P"}, {"name": "Horse", "components": [
                                       {"type": "Patrol", "points": ["/P"]}]}])",
                                  "Patrol.agent"},
                      OwnPartCase{R"([{"name": "P"}, {"name": "Path", "components": [
                                       {"type": "WayPoint", "points": ["/P"]}]}])",
                                  "WayPoint.LR"},
                      OwnPartCase{R"([{"name": "Herd", "components": [
                                       {"type": "HorsesSound", "animalClip": "Neigh"}]}])",
                                  "HorsesSound on /Herd: audioSource is not set"},
                      OwnPartCase{R"([{"name": "Herd", "components": [
                                       {"type": "AudioSource", "playOnAwake": false},
                                       {"type": "HorsesSound", "audioSource": "/Herd"}]}])",
                                  "HorsesSound on /Herd: animalClip is not set"}),
    [](const auto& info) { return furrow::testing_support::CaseName(info.param.missing); });

TEST_F(AmbientTest, AWayPointLineFollowsItsPointsInWorldSpace) {
  Load(
      R"([{"name": "Cart", "position": [10, 0, 0], "children": [{"name": "Back", "position": [0, 1, -2]}]},
           {"name": "Gate", "position": [0, 0, 5]},
           {"name": "Path", "components": [{"type": "LineRenderer"},
             {"type": "WayPoint", "points": ["/Gate", "/Cart/Back", "/Gate"]}]}])");
  auto& line = Get<furrow::LineRenderer>("/Path");
  world.RunFrame();
  ASSERT_EQ(line.positionCount(), 3);
  ExpectNear(line.GetPosition(0), {0, 0, 5});
  // Back is a child of Cart, so its local {0, 1, -2} is {10, 1, -2} in the world. Gate is listed
  // twice and takes a place in the line each time.
  ExpectNear(line.GetPosition(1), {10, 1, -2});
  ExpectNear(line.GetPosition(2), {0, 0, 5});

  // Only the parent is moved here; Back goes with it to {-4, 1, 18}. The line catches up in the
  // next frame.
  Object("/Cart").transform().SetPosition({-4, 0, 20});
  Object("/Gate").transform().SetPosition({1, 0, 1});
  world.RunFrame();
  ExpectNear(line.GetPosition(0), {1, 0, 1});
  ExpectNear(line.GetPosition(1), {-4, 1, 18});
  ExpectNear(line.GetPosition(2), {1, 0, 1});
}

TEST_F(AmbientTest, AWayPointWithoutPointsDrawsNoLineEvenOverTheScenesOwnPoints) {
  Load(R"([{"name": "Path", "components": [
    {"type": "LineRenderer", "positions": [[0, 0, 0], [4, 0, 4]]}, {"type": "WayPoint"}]}])");
  // The renderer starts with two positions from the scene. A WayPoint with no points clears them,
  // and does so without an error.
  world.RunFor(0.5);
  EXPECT_EQ(Get<furrow::LineRenderer>("/Path").positionCount(), 0);
  EXPECT_TRUE(Errors().empty());
}

// With playOnAwake off, the source makes no sound of its own accord, so each Neigh counted comes
// from HorsesSound.
const char* const kHerd = R"([{"name": "Herd", "components": [
  {"type": "AudioSource", "playOnAwake": false},
  {"type": "HorsesSound", "audioSource": "/Herd", "animalClip": "Neigh"}]}])";

TEST_F(AmbientTest, HorsesCallTwoSecondsAfterTheStartThenEverySixSeconds) {
  Load(kHerd);
  // Long enough for the calls at 2.02, 8.02 and 14.02 s, and short of the one at 20.02 s.
  world.RunFor(15);
  std::vector<double> times = Played("Neigh");
  ASSERT_EQ(times.size(), 3u);
  // The start is in the first frame (0.02 s); each call runs in the frame that reaches its
  // time, which whole-tick game time makes exact.
  for (std::size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(times[i], 0.02 + 2 + 6.0 * i, 1e-6) << i;
  EXPECT_TRUE(world.audio().recording()->SoundsOf("Neigh")[0].start.oneShot);
}

// How the calls are switched off: the component, or its object.
class AmbientHorsesOff : public AmbientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AmbientHorsesOff, HorsesSwitchedOffAndOnAgainStaySilent) {
  Load(kHerd);
  world.RunFor(3);
  ASSERT_EQ(Played("Neigh").size(), 1u);
  auto switchTo = [&](bool on) {
    if (GetParam())
      Get<HorsesSound>("/Herd").SetEnabled(on);
    else
      Object("/Herd").SetActive(on);
  };
  // Switched off at 3 s and on again at 10 s, the herd misses the call due at 8.02 s. The 20 s
  // that follow would hold the calls at 14.02, 20.02 and 26.02 s if the schedule had lived on or
  // started again.
  switchTo(false);
  world.RunFor(7);
  switchTo(true);
  world.RunFor(20);
  EXPECT_EQ(Played("Neigh").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, AmbientHorsesOff, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Component" : "Object"; });

TEST_F(AmbientTest, ALookAtKeepsFacingItsTargetAsItMoves) {
  Load(
      R"([{"name": "Sign", "position": [0, 2, 0], "components": [{"type": "CameraLookAt", "target": "/Tractor"}]},
           {"name": "Tractor", "position": [5, 2, 0]}])");
  furrow::Transform& sign = Object("/Sign").transform();
  world.RunFrame();
  ExpectNear(sign.forward(), {1, 0, 0});
  // The target is now above the sign as well as behind it, so forward must tilt up too, unlike
  // that of a walking agent.
  Object("/Tractor").transform().SetPosition({0, 5, -3});
  world.RunFrame();
  ExpectNear(sign.forward(), Vector3{0, 3, -3}.Normalized());
}

// The ambient parts, where the report says they go: under a root "Ambient" of the level scene.
TEST_F(AmbientTest, TheFarmPartsLoadUnderAmbientAndComeToLife) {
  Load(R"([{"name": "Ambient", "children": [{"include": "parts/ambient/Horses"},
           {"include": "parts/ambient/Goats"}, {"include": "parts/ambient/GuidePath"}]}])");
  std::vector<furrow::GameObject*> walkers;
  std::vector<Vector3> from;
  for (const char* herd : {"/Ambient/Horses", "/Ambient/Goats"})
    for (furrow::Transform* animal : Object(herd).transform().children())
      if (animal->gameObject().GetComponent<Patrol>()) {
        // Starting positions are taken before a frame runs, to show later that each animal has
        // walked. Children without a Patrol are passed over.
        walkers.push_back(&animal->gameObject());
        from.push_back(animal->position());
      }
  // Without a least number, the loop below could pass by checking nothing.
  ASSERT_GE(walkers.size(), 4u);
  auto& line = Get<furrow::LineRenderer>("/Ambient/GuidePath");
  const std::vector<furrow::Ref<furrow::Transform>>& points =
      Get<WayPoint>("/Ambient/GuidePath").points;

  world.RunFor(9);
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    SCOPED_TRACE(walkers[i]->Path());
    EXPECT_TRUE(walkers[i]->visual.has_value());
    EXPECT_TRUE(walkers[i]->GetComponent<furrow::NavMeshAgent>()->hasDestination());
    EXPECT_GT(Vector3::Distance(walkers[i]->transform().position(), from[i]), 1);
  }
  // Calls at about 2 and 8 s fall within the 9 s run, and the third, at 14 s, does not.
  EXPECT_EQ(Played("HorseNeigh").size(), 2u);
  EXPECT_EQ(Played("GoatBleat").size(), 2u);
  // points.back() below needs a point to exist, so the test stops here if there are too few.
  ASSERT_GE(points.size(), 2u);
  ASSERT_EQ(line.positionCount(), static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    ExpectNear(line.GetPosition(static_cast<int>(i)), points[i]->position());
  // The arrow at the start of the path points along it, at its last point.
  furrow::Transform& arrow = Object("/Ambient/GuidePath/Arrow").transform();
  ExpectNear(arrow.forward(), (points.back()->position() - arrow.position()).Normalized());
  // The streamed message is worked out only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
