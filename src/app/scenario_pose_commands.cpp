/*
 * Compares the positions and rotations of scene objects with the values a scenario line gives, and
 * stores poses for later lines to compare with. Each expect command picks world or local space and
 * hands over to one shared check per quantity, which finds the object, has the remaining arguments
 * parsed and reports a miss through Fail. Mistakes in the line itself go through Abort. Captures
 * live in the context's map, so a pose must be captured before a line names it with $.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/scenario_commands.h"
#include "engine/core/transform.h"

namespace furrow {

namespace {

constexpr float kDefaultTolerance = 0.01f;  // metres, or degrees for rotations
constexpr float kDegreesPerRadian = 57.2957795f;

enum class Space { World, Local };

std::string Shown(Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// The expected value of PATH (X Y Z | $NAME) [TOLERANCE]: three numbers or a capture, and the
// tolerance after them.
struct Expected {
  std::optional<CapturedPose> capture;
  Vector3 value;
  float tolerance = kDefaultTolerance;
};

// `next` ends up as the index just past the expected value, where an optional tolerance sits: "Box
// 1 2 3 0.5" has it at args[4], "Box $a 0.5" at args[2].
Expected ReadExpected(ScenarioContext& s, const ScenarioLine& l, Space space) {
  Expected e;
  std::size_t next = 1;
  if (l.args.size() > 1 && l.args[1].starts_with("$")) {
    if (space == Space::Local)
      s.Abort(l,
              "a capture holds a world pose; compare it with expect-position or expect-rotation");
    auto it = s.captures.find(l.args[1].substr(1));
    // The next line dereferences `it`, so this relies on Abort not returning.
    if (it == s.captures.end()) s.Abort(l, "nothing was captured as " + l.args[1].substr(1));
    e.capture = it->second;
    next = 2;
  } else {
    if (l.args.size() < 4)
      s.Abort(l, "'" + l.command + "' takes a path and X Y Z, or a path and $NAME");
    e.value = {static_cast<float>(s.Number(l, l.args[1])),
               static_cast<float>(s.Number(l, l.args[2])),
               static_cast<float>(s.Number(l, l.args[3]))};
    next = 4;
  }
  if (l.args.size() > next + 1) s.Abort(l, "'" + l.command + "' takes one tolerance at most");
  if (l.args.size() == next + 1) {
    e.tolerance = static_cast<float>(s.Number(l, l.args[next]));
    if (e.tolerance < 0) s.Abort(l, "a tolerance cannot be negative");
  }
  return e;
}

void CheckPosition(ScenarioContext& s, const ScenarioLine& l, Space space) {
  Transform& t = s.Object(l, l.args[0]).transform();
  Expected e = ReadExpected(s, l, space);
  Vector3 expected = e.capture ? e.capture->position : e.value;
  Vector3 actual = space == Space::World ? t.position() : t.localPosition();
  float distance = Vector3::Distance(actual, expected);
  // Written as a negated <= so that a distance that is NaN fails; a plain > would let it pass.
  if (!(distance <= e.tolerance))
    s.Fail(l, "expected " + l.args[0] + (space == Space::Local ? " at local " : " at ") +
                  Shown(expected) + ", got " + Shown(actual) + " (" + std::to_string(distance) +
                  " away)");
}

// The angle between two rotations, in degrees.
float AngleBetween(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value. The min keeps a dot that rounds to
  // just above 1 from turning acos into NaN.
  float dot = std::min(1.0f, std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())));
  // The dot of two unit quaternions is the cosine of half the angle between them: 0.7071 gives
  // acos 0.7854, doubled and converted about 90 degrees.
  return 2 * std::acos(dot) * kDegreesPerRadian;
}

void CheckRotation(ScenarioContext& s, const ScenarioLine& l, Space space) {
  Transform& t = s.Object(l, l.args[0]).transform();
  Expected e = ReadExpected(s, l, space);
  Quaternion expected = e.capture ? e.capture->rotation : Quaternion::Euler(e.value);
  Quaternion actual = space == Space::World ? t.rotation() : t.localRotation();
  float angle = AngleBetween(actual, expected);
  if (!(angle <= e.tolerance))
    s.Fail(l, "expected " + l.args[0] + (space == Space::Local ? " turned locally " : " turned ") +
                  (e.capture ? "as captured in " + l.args[1] : Shown(e.value)) + ", it is " +
                  std::to_string(angle) + " degrees off");
}

}  // namespace

void CaptureCommand(ScenarioContext& s, const ScenarioLine& l) {
  Transform& t = s.Object(l, l.args[1]).transform();
  // The name comes first and the object second. Capturing under a used name replaces the earlier
  // pose.
  s.captures[l.args[0]] = CapturedPose{t.position(), t.rotation()};
}

void ExpectPositionCommand(ScenarioContext& s, const ScenarioLine& l) {
  CheckPosition(s, l, Space::World);
}

void ExpectLocalPositionCommand(ScenarioContext& s, const ScenarioLine& l) {
  CheckPosition(s, l, Space::Local);
}

void ExpectRotationCommand(ScenarioContext& s, const ScenarioLine& l) {
  CheckRotation(s, l, Space::World);
}

void ExpectLocalRotationCommand(ScenarioContext& s, const ScenarioLine& l) {
  CheckRotation(s, l, Space::Local);
}

}  // namespace furrow
