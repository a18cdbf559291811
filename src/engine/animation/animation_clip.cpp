/*
 * Describes the clip data to the type registry and works out how long a clip lasts. Each Describe
 * ties a field to the name used in scene data, so changing such a string changes the format.
 * Animation reads Duration in each Update to decide when a clip ends or laps.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace furrow {

namespace {

// Looks at every key instead of the last one, so it does not depend on sorting. Without keys the
// result is 0.
template <class Track>
float LastKeyTime(const std::vector<Track>& tracks) {
  float last = 0;
  for (const Track& track : tracks)
    for (const auto& key : track.keys) last = std::max(last, key.time);
  return last;
}
}  // namespace

void AnimationVectorKey::Describe(TypeBuilder<AnimationVectorKey>& type) {
  type.Field("time", &AnimationVectorKey::time).Field("value", &AnimationVectorKey::value);
}

void AnimationFloatKey::Describe(TypeBuilder<AnimationFloatKey>& type) {
  type.Field("time", &AnimationFloatKey::time).Field("value", &AnimationFloatKey::value);
}

void AnimationVectorTrack::Describe(TypeBuilder<AnimationVectorTrack>& type) {
  type.Field("path", &AnimationVectorTrack::path).Field("keys", &AnimationVectorTrack::keys);
}

void AnimationFloatTrack::Describe(TypeBuilder<AnimationFloatTrack>& type) {
  type.Field("path", &AnimationFloatTrack::path).Field("keys", &AnimationFloatTrack::keys);
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
  type.Field("time", &AnimationEvent::time).Field("method", &AnimationEvent::method);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
  type.Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("position", &AnimationClip::position)
      .Field("rotation", &AnimationClip::rotation)
      .Field("alpha", &AnimationClip::alpha)
      .Field("events", &AnimationClip::events);
}

// With length 0, keys up to 1 s and an event at 1.5 s, the result is 1.5, so the event is still
// reached. A positive length wins even over later keys. An empty clip gives 0, which
// Animation::Update does not loop.
float AnimationClip::Duration() const {
  if (length > 0) return length;
  float last = std::max({LastKeyTime(position), LastKeyTime(rotation), LastKeyTime(alpha)});
  for (const AnimationEvent& e : events) last = std::max(last, e.time);
  return last;
}

}  // namespace furrow
