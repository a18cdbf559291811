#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// Clip data as scene files write it, for example:
//   {"name": "FadeIn", "length": 1,
//    "alpha": [{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
//    "events": [{"time": 1, "method": "FadeDone"}]}
// A track's `path` names a descendant of the animated object ("Arm/Plough"); empty means the
// object itself. Keys are sampled with linear interpolation and held before the first and
// after the last key.

struct AnimationVectorKey {
  static void Describe(TypeBuilder<AnimationVectorKey>& type);
  float time = 0;
  Vector3 value;
};

struct AnimationFloatKey {
  static void Describe(TypeBuilder<AnimationFloatKey>& type);
  float time = 0;
  float value = 0;
};

// Local position, or local rotation as Euler degrees (interpolated per angle).
struct AnimationVectorTrack {
  static void Describe(TypeBuilder<AnimationVectorTrack>& type);
  std::string path;
  std::vector<AnimationVectorKey> keys;
};

// UI alpha: of the target's CanvasGroup if it has one, else of its Image colour, else of its
// Text colour.
struct AnimationFloatTrack {
  static void Describe(TypeBuilder<AnimationFloatTrack>& type);
  std::string path;
  std::vector<AnimationFloatKey> keys;
};

// Calls `method` (no arguments) on every component of the animated object that has it, when
// the clip's time passes `time`.
struct AnimationEvent {
  static void Describe(TypeBuilder<AnimationEvent>& type);
  float time = 0;
  MethodName method;
};

struct AnimationClip {
  static void Describe(TypeBuilder<AnimationClip>& type);
  std::string name;
  // Seconds of game time; 0 or less means the time of the last key or event.
  float length = 0;
  bool loop = false;  // else the clip holds its last pose and stops at its end
  std::vector<AnimationVectorTrack> position;
  std::vector<AnimationVectorTrack> rotation;
  std::vector<AnimationFloatTrack> alpha;
  std::vector<AnimationEvent> events;

  // `length`, or the last key or event time when length is not positive.
  float Duration() const;
};

}  // namespace furrow
