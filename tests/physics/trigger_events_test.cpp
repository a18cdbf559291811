/*
 * Checks which objects hear trigger enter and exit calls, in which frame and in what order. Each
 * table case builds a rig from its options, runs a script that moves, toggles, destroys or
 * reshapes things and steps the frames, and then compares the joined calls of those frames with
 * one expected string. The recorders share a single log, so the order of calls across objects is
 * part of what is compared. The tests after the table drive the same rig by hand for callbacks
 * that throw or deactivate objects, for two zones at once and for simulated triggers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "physics_support.h"

namespace furrow::physics_test {
namespace {

// A field object holding a trigger zone at the origin, and a car (rigid body on the root, its
// collider on the child "bumper") waiting at x = -10. Every object records its trigger calls.
struct Rig {
  // The defaults give one pair that counts: a trigger, a solid collider and a body on one side.
  // Each option changes one of those conditions, so a case names just the one it is about.
  struct Options {
    bool zoneTrigger = true;
    bool bumperTrigger = false;
    bool carBody = true;
    bool zoneBody = false;
  };

  // The zone's box is created before the bumper's, and that order is the registration order that
  // puts the zone first in kEnter and kExit. Creating the car first would change the expected
  // strings.
  explicit Rig(Options o) {
    field = &world.CreateObject("field");
    zone = &world.CreateObject("zone", &field->transform());
    zoneBox = &AddBox(*zone, {2, 2, 2}, o.zoneTrigger);
    if (o.zoneBody) zone->AddComponent<Rigidbody>().isKinematic = true;
    car = &world.CreateObject("car");
    car->transform().SetPosition({-10, 0, 0});
    if (o.carBody) car->AddComponent<Rigidbody>().isKinematic = true;
    bumper = &world.CreateObject("bumper", &car->transform());
    bumperBox = &AddBox(*bumper, {1, 1, 1}, o.bumperTrigger);
    // The recorders keep a pointer to this rig's own log, so a rig has to stay where it was built.
    // The field gets one too, although no expected string names it: that shows a plain parent of
    // the zone is not told.
    for (GameObject* go : {field, zone, car, bumper}) go->AddComponent<Recorder>().log = &calls;
    // Settles the scene with the car still outside. This frame is not added to the recorded
    // frames, so the scripts start counting from their own first frame.
    world.RunFrame();
  }

  void MoveCar(float x) { car->transform().SetPosition({x, 0, 0}); }
  // The log is emptied before the world runs, so calls made between two frames do not show up in
  // the recorded frame. A silent frame is stored as an empty string, not skipped.
  void Frame() {
    calls.clear();
    world.RunFrame();
    frames.push_back(Join(calls));
  }

  World world;
  GameObject *field, *zone, *car, *bumper;
  BoxCollider *zoneBox, *bumperBox;
  std::vector<std::string> calls;
  std::vector<std::string> frames;
};

struct TriggerCase {
  const char* name;
  Rig::Options options;
  // Has to call Frame() for each frame it wants compared; a move with no frame after it leaves no
  // trace in the result.
  std::function<void(Rig&)> script;
  std::string expected;  // each frame's calls, frames split by " | "
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

// The zone and the bumper hear of each other, and the car hears as well because it holds the
// bumper's body. With a body on the zone too, the text stays the same: the zone is then both
// collider owner and body owner, yet is told once.
constexpr const char* kEnter = "zone enter bumper; bumper enter zone; car enter zone";
constexpr const char* kExit = "zone exit bumper; bumper exit zone; car exit zone";

std::string Frames(std::initializer_list<const char*> frames) {
  std::string out;
  // A flag is needed because the first frame may be silent: testing whether the output is still
  // empty would drop the separator, and {"", kEnter} would then read the same as {kEnter}.
  bool first = true;
  for (const char* f : frames) {
    out += (first ? "" : " | ") + std::string(f);
    first = false;
  }
  return out;
}

class TriggerRules : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerRules, EventsPerFrame) {
  const TriggerCase& c = GetParam();
  Rig rig(c.options);
  c.script(rig);
  std::string got;
  for (std::size_t i = 0; i < rig.frames.size(); ++i) got += (i ? " | " : "") + rig.frames[i];
  EXPECT_EQ(got, c.expected);
}

const std::string kEnterFrame = Frames({kEnter});
// Before the third frame the car shifts to 0.4, so this also covers a move that keeps the overlap.
const std::string kStay = Frames({kEnter, "", ""});
const std::string kEnterExit = Frames({kEnter, kExit});
const std::string kLateEnter = Frames({"", kEnter});
// A collider that comes back gets a later place in the registration order.
constexpr const char* kZoneBackEnter = "bumper enter zone; car enter zone; zone enter bumper";
const std::string kZoneLateEnter = Frames({"", kZoneBackEnter});
// The same text as kStay, but in the cases that use it the pair ends before the second frame, and
// the silence means that no exit was sent.
const std::string kEnterThenSilence = Frames({kEnter, "", ""});
const std::string kEnterSilenceEnter = Frames({kEnter, "", kZoneBackEnter});
const std::string kNothing = Frames({"", ""});

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerRules,
    ::testing::Values(
        TriggerCase{
            "EnterWhenTheCarDrivesIn", {}, [](Rig& r) { r.MoveCar(0), r.Frame(); }, kEnterFrame},
        TriggerCase{"StayingInsideSaysNothing",
                    {},
                    [](Rig& r) { r.MoveCar(0), r.Frame(), r.Frame(), r.MoveCar(0.4f), r.Frame(); },
                    kStay},
        TriggerCase{"ExitWhenItLeaves",
                    {},
                    [](Rig& r) { r.MoveCar(0), r.Frame(), r.MoveCar(10), r.Frame(); },
                    kEnterExit},
        TriggerCase{"ZoneActivatedAroundTheCar",
                    {},
                    [](Rig& r) {
                      // The car arrives while the zone is off, so the first frame is silent.
                      // Switching the zone on registers its collider again, now behind the
                      // bumper's, hence the bumper-first order of the enter.
                      r.zone->SetActive(false), r.MoveCar(0), r.Frame();
                      r.zone->SetActive(true), r.Frame();
                    },
                    kZoneLateEnter},
        TriggerCase{"CarActivatedInsideTheZone",
                    {},
                    [](Rig& r) {
                      // Here it is the bumper's collider that registers again. It was behind the
                      // zone's already, so the order of kEnter holds.
                      r.car->SetActive(false), r.MoveCar(0), r.Frame();
                      r.car->SetActive(true), r.Frame();
                    },
                    kLateEnter},
        TriggerCase{"DeactivationEndsThePairWithoutExit",
                    {},
                    [](Rig& r) {
                      r.MoveCar(0), r.Frame(), r.zone->SetActive(false), r.Frame();
                      // Driving away afterwards checks that no late exit turns up for a pair that
                      // was dropped.
                      r.MoveCar(10), r.Frame();
                    },
                    kEnterThenSilence},
        TriggerCase{"ReactivatedInsideEntersAgain",
                    {},
                    [](Rig& r) {
                      // Toggles the parent, not the zone itself: the zone's collider goes and
                      // comes back through its inherited state, and loses its place in the order
                      // just as if it had been toggled directly.
                      r.MoveCar(0), r.Frame(), r.field->SetActive(false), r.Frame();
                      r.field->SetActive(true), r.Frame();
                    },
                    kEnterSilenceEnter},
        TriggerCase{"DestroyingTheZoneGivesNoExit",
                    {},
                    [](Rig& r) {
                      r.MoveCar(0), r.Frame(), Destroy(*r.zone), r.Frame(), r.MoveCar(10),
                          r.Frame();
                    },
                    kEnterThenSilence},
        TriggerCase{"DestroyingTheCarsColliderGivesNoExit",
                    {},
                    [](Rig& r) {
                      // Only the collider goes. The bumper, the car and their recorders are still
                      // there to listen, so silence cannot come from missing listeners.
                      r.MoveCar(0), r.Frame(), Destroy(*r.bumperBox), r.Frame();
                      r.MoveCar(10), r.Frame();
                    },
                    kEnterThenSilence},
        TriggerCase{"TriggerMeetsTrigger",
                    {.zoneTrigger = true, .bumperTrigger = true},
                    [](Rig& r) { r.MoveCar(0), r.Frame(), r.MoveCar(10), r.Frame(); },
                    kEnterExit},
        TriggerCase{"SolidMeetsSolid",
                    {.zoneTrigger = false},
                    [](Rig& r) { r.MoveCar(0), r.Frame(), r.MoveCar(10), r.Frame(); },
                    kNothing},
        TriggerCase{"NoRigidBodyOnEitherSide",
                    {.carBody = false},
                    [](Rig& r) { r.MoveCar(0), r.Frame(), r.MoveCar(10), r.Frame(); },
                    kNothing},
        TriggerCase{"BodiesOnBothSides",
                    {.zoneBody = true},
                    [](Rig& r) { r.MoveCar(0), r.Frame(); },
                    kEnterFrame},
        TriggerCase{"ZoneMovedOntoTheCar",
                    {},
                    [](Rig& r) {
                      // Box sizes are full edge lengths, so the half edges 1 and 0.5 reach 1.5,
                      // more than the 1.2 between the centres. Scaled by 0.1 the zone's half edge
                      // is 0.1, the reach drops to 0.6 and the pair exits.
                      r.zone->transform().SetPosition({-10, 0, 1.2f}), r.Frame();
                      r.zone->transform().SetLocalScale({0.1f, 0.1f, 0.1f}), r.Frame();
                    },
                    kEnterExit},
        TriggerCase{"FieldMovedUnderTheCar",
                    {},
                    [](Rig& r) {
                      // The zone's own transform is left alone; its box has to follow the parent
                      // to -10.5, where it spans -11.5 to -9.5 and covers the bumper.
                      r.field->transform().SetPosition({-10.5f, 0, 0}), r.Frame();
                    },
                    kEnterFrame},
        TriggerCase{"ZoneResizedFromCode",
                    {},
                    [](Rig& r) {
                      // The bumper spans -3.5 to -2.5. A width of 6 stretches the zone to -3,
                      // which overlaps; moving its centre to 5 makes it span 2 to 8, which does
                      // not.
                      r.MoveCar(-3), r.zoneBox->SetSize({6, 2, 2}), r.Frame();
                      r.zoneBox->SetCentre({5, 0, 0}), r.Frame();
                    },
                    kEnterExit},
        TriggerCase{"RigidBodyAddedToACarInsideTheZone",
                    {.carBody = false},
                    [](Rig& r) {
                      // The overlap exists in the first frame but does not count without a body.
                      // Adding one starts the pair with nothing having moved.
                      r.MoveCar(0), r.Frame(), r.car->AddComponent<Rigidbody>().isKinematic = true;
                      r.Frame();
                    },
                    kLateEnter},
        TriggerCase{"BumperMovedOffItsRigidBody",
                    {},
                    [](Rig& r) {
                      r.MoveCar(0), r.Frame();
                      // The bumper has no offset from the car at the origin, so it still overlaps
                      // the zone once it is detached. The exit comes from the lost body alone, and
                      // the car, no longer above the bumper, is not told.
                      r.bumper->transform().SetParent(nullptr), r.Frame();
                    },
                    // Without a body the pair no longer counts; the zone and bumper are told.
                    "zone enter bumper; bumper enter zone; car enter zone | zone exit bumper; "
                    "bumper exit zone"},
        TriggerCase{"DisabledBehavioursAreCalledToo",
                    {},
                    [](Rig& r) {
                      r.zone->GetComponent<Recorder>()->SetEnabled(false), r.MoveCar(0), r.Frame();
                    },
                    kEnterFrame}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// Throws from its trigger calls.
class Thrower : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST(TriggerEvents, AFailingCallbackIsLoggedAndTheOthersStillHearIt) {
  ScopedLogCapture log;
  Rig rig({});
  // The thrower goes ahead of the zone's recorder: a fresh recorder after it.
  rig.zone->AddComponent<Thrower>();
  // Without this the zone would have two recorders and log its enter twice. If the exception ended
  // the delivery, "zone enter bumper" would be missing, since the new recorder comes after the
  // thrower.
  Destroy(*rig.zone->GetComponent<Recorder>());
  rig.zone->AddComponent<Recorder>().log = &rig.calls;
  rig.MoveCar(0);
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), kEnter);
  EXPECT_TRUE(log->ContainsError("OnTriggerEnter on /field/zone: boom"));
}

// Switches an object off when it hears of an enter.
class Switcher : public Behaviour {
 public:
  GameObject* target = nullptr;
  void OnTriggerEnter(Collider&) override { target->SetActive(false); }
};

TEST(TriggerEvents, ACallbackThatDeactivatesTheOtherSideEndsTheEvent) {
  Rig rig({});
  // Added behind the zone's recorder, so the zone's own enter is logged before the car goes off.
  // The bumper and the car would be next and hear nothing.
  rig.zone->AddComponent<Switcher>().target = rig.car;
  rig.MoveCar(0);
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), "zone enter bumper");
  rig.car->SetActive(true);  // inside again: a new pair
  // The field is the zone's parent, so this time the zone switches itself off from inside its own
  // callback, and the side that stays active is not told either.
  rig.zone->GetComponent<Switcher>()->target = rig.field;
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), "zone enter bumper");
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), "");  // the zone went without an exit
}

TEST(TriggerEvents, ExitsComeBeforeEntersAndPairsGoInRegistrationOrder) {
  Rig rig({});
  GameObject& second = rig.world.CreateObject("second");
  second.transform().SetPosition({2.5f, 0, 0});
  AddBox(second, {2, 2, 2}, true);
  second.AddComponent<Recorder>().log = &rig.calls;
  // The bumper spans 0.75 to 1.75, the first zone ends at 1 and the second starts at 1.5. The
  // second zone registered last, so in its pair the bumper and car are told before it.
  rig.MoveCar(1.25f);  // in both zones at once
  rig.Frame();
  EXPECT_EQ(rig.frames.back(),
            "zone enter bumper; bumper enter zone; car enter zone; "
            "bumper enter second; car enter second; second enter bumper");
  rig.MoveCar(3);  // out of the first, still in the second
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), kExit);
  // The bumper now spans 0 to 1: out of the second zone and into the first. The exit is told first
  // although its pair comes later in registration order.
  rig.MoveCar(0.5f);
  rig.Frame();
  EXPECT_EQ(rig.frames.back(),
            "bumper exit second; car exit second; second exit bumper; " + std::string(kEnter));
}

TEST(TriggerEvents, ASimulatedTriggerReachesTheSameObjectsAndChangesNoPairs) {
  ScopedLogCapture log;
  Rig rig({});
  // The bumper is passed first, yet the calls come in the zone-first order of a real enter.
  rig.world.physics().SimulateTrigger(*rig.bumperBox, *rig.zoneBox, true);  // far apart
  EXPECT_EQ(Join(rig.calls), kEnter);
  // Had the simulated enter been stored as a pair, this frame would send an exit, because the
  // boxes are far apart.
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), "");
  rig.MoveCar(0);
  rig.Frame();
  EXPECT_EQ(rig.frames.back(), kEnter);  // the real overlap still counts
  rig.calls.clear();
  rig.zone->SetActive(false);
  // With one collider inactive the request is refused: an error is logged and nobody is called.
  rig.world.physics().SimulateTrigger(*rig.bumperBox, *rig.zoneBox, false);
  EXPECT_EQ(Join(rig.calls), "");
  EXPECT_TRUE(log->ContainsError("SimulateTrigger"));
}

}  // namespace
}  // namespace furrow::physics_test
