#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "game_manger_level_scene.h"

namespace level_test {
namespace {

// Each vehicle as a player gets it: in one of its levels, on open grass by the spawn.
struct Handling {
  const char* name;
  int level;                // index
  int tractor;              // the garage's choice (ignored on a harvester level)
  float reverseMetresIn3s;  // a driver holding reverse from rest gets at least this far
  float forwardMetresIn3s;
};

void PrintTo(const Handling& handling, std::ostream* out) { *out << handling.name; }

// The speed the field's slow zone at the gate leaves a tractor for its work, km/h.
constexpr float kWorkingSpeed = 20;
// A U-turn at the end of a pass fits between the last cells and the fence.
constexpr float kWidestTurn = 12;

class VehicleHandling : public LevelScene, public ::testing::WithParamInterface<Handling> {
 protected:
  void SetUp() override {
    Store(PreffsManager::tractorNumber, GetParam().tractor);
    StartPlaying(GetParam().level);
    // Out of every level's way: nothing stands within 30 m of this spot in any level.
    Vehicle().transform().SetPosition({0, 0, -200});
    Vehicle().transform().SetRotation(furrow::Quaternion::Identity());
    Driving().currentSpeed = 0;
  }
  // Holds the inputs for that long and gives the distance covered on the ground.
  float Hold(furrow::DriveInputs inputs, float seconds) {
    const furrow::Vector3 from = Vehicle().transform().position();
    for (float t = 0; t < seconds; t += 0.02f) {
      Driving().SetInputs(inputs);
      world.RunFrame();
    }
    furrow::Vector3 d = Vehicle().transform().position() - from;
    d.y = 0;
    return d.Length();
  }
  // The widest circle the vehicle's middle draws at full lock, held at the speed it settles to
  // at full throttle.
  float TurningDiameter() {
    Hold({1, 0, 1}, 6);  // into the circle at speed
    float lowX = 1e9f, highX = -1e9f;
    for (float t = 0; t < 12; t += 0.02f) {
      Driving().SetInputs({1, 0, 1});
      world.RunFrame();
      const float x = Vehicle().transform().position().x;
      lowX = std::min(lowX, x);
      highX = std::max(highX, x);
    }
    return highX - lowX;
  }
};

TEST_P(VehicleHandling, ReversesAndDrivesOffAtADriversPace) {
  EXPECT_GE(Hold({-1, 0, 0}, 3), GetParam().reverseMetresIn3s) << "reversing " << GetParam().name;
  Hold({0, 1, 0}, 2);
  Driving().currentSpeed = 0;
  EXPECT_GE(Hold({1, 0, 0}, 3), GetParam().forwardMetresIn3s) << "forward " << GetParam().name;
}

// At work, full lock brings the vehicle round inside a field's headland.
TEST_P(VehicleHandling, TurnsRoundInsideAHeadlandAtWorkingSpeed) {
  Driving().maxSpeed = kWorkingSpeed;
  EXPECT_LE(TurningDiameter(), kWidestTurn) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleHandling,
                         ::testing::Values(Handling{"tractor0", 0, 0, 5, 10},
                                           Handling{"tractor1", 0, 1, 5, 10},
                                           Handling{"tractor2", 0, 2, 5, 10},
                                           Handling{"harvester", 11, 0, 4, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// A field's fences, met by each kind of vehicle at work: the tractor with its plough in level
// 01 (the gate at the south-west), the harvester in level 12.
struct FieldWork {
  const char* name;
  int level;             // index
  const char* field;     // the level's field
  const char* tool;      // shown behind the tractor, or "" for a harvester
  float halfWidth;       // of the vehicle or its tool, the wider
  float reverseSeconds;  // a driver backs out of a corner for about this long
};

void PrintTo(const FieldWork& work, std::ostream* out) { *out << work.name; }

class AtTheFence : public LevelScene, public ::testing::WithParamInterface<FieldWork> {
 protected:
  void SetUp() override {
    StartPlaying(GetParam().level);
    if (*GetParam().tool) Object("/" + Vehicle().name() + "/" + GetParam().tool).SetActive(true);
    Driving().maxSpeed = kWorkingSpeed;
    const std::string fence = std::string(GetParam().field) + "/Fence/";
    westFace = Object(fence + "FenceWest").transform().position().x + 0.1f;
    northFace = Object(fence + "FenceNorth").transform().position().z - 0.1f;
    half = GetParam().halfWidth;
  }
  void Place(furrow::Vector3 at, float yawDegrees) {
    Vehicle().transform().SetPosition(at);
    Vehicle().transform().SetRotation(furrow::Quaternion::Euler(0, yawDegrees, 0));
    Driving().currentSpeed = 0;
  }
  void Hold(furrow::DriveInputs inputs, float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) {
      Driving().SetInputs(inputs);
      world.RunFrame();
    }
  }
  float Heading() {
    const furrow::Vector3 f = Vehicle().transform().forward();
    return std::atan2(f.x, f.z) * furrow::kRadToDeg;
  }
  furrow::Vector3 Position() { return Vehicle().transform().position(); }

  float westFace = 0, northFace = 0, half = 0;
};

// Alongside the fence, touching it, the vehicle steers away without reversing.
TEST_P(AtTheFence, AlongsideItTheVehicleSteersAwayForwards) {
  Place({westFace + half + 0.1f, 0, northFace - 25}, 0);  // heading north, the fence at its left
  Hold({1, 0, 0}, 0.5f);
  Hold({1, 0, 1}, 2.5f);
  EXPECT_GT(Heading(), 60) << "it turned away";
  EXPECT_GT(Position().x, westFace + half + 4) << "and left the fence";
}

// Pressed into the fence at a shallow angle, as a pass along it ends up, the vehicle slides on
// at speed and steers away without reversing.
TEST_P(AtTheFence, PressedIntoItTheVehicleSlidesOnAndSteersAway) {
  Place({westFace + half + 1.2f, 0, northFace - 28}, -10);  // heading north, nosing into it
  Hold({1, 0, 0}, 3);
  // The nose meets the fence first, ahead of the body and out to its side.
  EXPECT_LT(Position().x, westFace + half + 1) << "it reached the fence";
  EXPECT_GT(Driving().speedMetresPerSecond(), 4) << "and slides along it at speed";
  const furrow::Vector3 pressed = Position();
  Hold({1, 0, 1}, 2);
  EXPECT_GT(Heading(), 45) << "it turned away";
  EXPECT_GT(Position().x, pressed.x + 3) << "and left the fence";
}

// At the end of a pass, driven up to the fence ahead, the vehicle turns round along it.
TEST_P(AtTheFence, NoseToTheFenceAheadTheVehicleTurnsRound) {
  Place({westFace + 12, 0, northFace - 12}, 0);  // heading north, mid-field
  Hold({1, 0, 0}, 4);                            // up to the fence
  EXPECT_GT(Position().z, northFace - 8) << "it reached the fence";
  Hold({1, 0, -1}, 4);
  EXPECT_GT(std::fabs(Heading()), 100) << "it came round";
}

// Driven nose first into the corner, a short reverse with the wheels turned and it is out.
TEST_P(AtTheFence, InTheCornerTheVehicleGetsOutWithOneReverse) {
  const furrow::Vector3 corner{westFace, 0, northFace};
  Place(corner + furrow::Vector3{half + 2, 0, -half - 4}, -45);
  Hold({1, 0, 0}, 2);  // into the corner
  const furrow::Vector3 stuck = Position();
  EXPECT_LT(furrow::Vector3::Distance(stuck, corner), half + 4) << "it reached the corner";
  Hold({-1, 0, -1}, GetParam().reverseSeconds);
  Hold({1, 0, 1}, 3);
  EXPECT_GT(Heading(), 60) << "it turned out of the corner";
  EXPECT_GT(furrow::Vector3::Distance(Position(), stuck), 6) << "and drove away";
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, AtTheFence,
    ::testing::Values(FieldWork{"tractor", 0, "/Levels/Level01/Field", "Plougher", 1.3f, 1.5f},
                      FieldWork{"harvester", 11, "/Levels/Level12/Field", "", 2.1f, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
