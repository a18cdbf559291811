/*
 * Plays a clip by writing sampled poses into transforms and UI alphas and calling event methods on
 * the object's components. Play sorts the clip's keys, copies its events, resolves track paths to
 * targets and samples time 0; Update then advances the time, samples and fires what came due.
 * Handlers run in the middle of Update and may stop, replay or replace the clip, so the pose is
 * set before events fire and playCount_ is compared after each call.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace furrow {

namespace {

// Below every finite event time, so the range (kNone, t] includes an event at exactly 0.
constexpr float kNone = -std::numeric_limits<float>::infinity();

// Sampling needs keys in time order. Non-finite times become 0 first, because a NaN would break
// the ordering the sort relies on. The sort is stable, so keys with equal times keep their written
// order.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
  for (Key& k : keys)
    if (!std::isfinite(k.time)) k.time = 0;
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class Track>
void SortTracks(std::vector<Track>& tracks) {
  for (Track& t : tracks) SortKeys(t.keys);
}

// Linear between the keys around t; held before the first and after the last.
template <class Key, class V = decltype(Key::value)>
V SampleKeys(const std::vector<Key>& keys, float t) {
  // The keys must not be empty; Sample checks that before calling.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t, so its predecessor is at or before t. With keys 0 at 0 s and
  // 10 at 2 s, t = 0.5 gives f = 0.25 and the value 2.5. Of two inner keys at the same time the
  // later one wins at that moment, which makes a jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key& k) { return time < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * f;
}

// A non-finite alpha becomes 0. The order of the lookups matters: with a CanvasGroup present, the
// Image and Text colours are left alone.
void ApplyAlpha(GameObject& target, float alpha) {
  alpha = std::isfinite(alpha) ? Clamp01(alpha) : 0.0f;
  if (auto* group = target.GetComponent<CanvasGroup>())
    group->SetAlpha(alpha);
  else if (auto* image = target.GetComponent<Image>())
    image->color.a = alpha;
  else if (auto* text = target.GetComponent<Text>())
    text->color.a = alpha;
}
}  // namespace

// Play is overloaded, so the cast is needed to choose the version that takes a clip name.
void Animation::Describe(TypeBuilder<Animation>& type) {
  type.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Method("Stop", &Animation::Stop);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// The range check covers both the stopped state (-1) and a clip list that has become shorter
// during play. The pointer goes into `clips`, so it must be fetched again after anything that may
// change that list, such as an event handler.
const AnimationClip* Animation::Playing() const {
  if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) return nullptr;
  return &clips[static_cast<std::size_t>(playing_)];
}

bool Animation::isPlaying() const { return Playing() != nullptr; }

// current_ keeps its name after the clip ends, so the name alone does not prove that it plays.
bool Animation::IsPlaying(std::string_view name) const { return isPlaying() && current_ == name; }

bool Animation::Play() {
  if (clip.empty()) {
    Log::Error("Animation.Play on " + gameObject().Path() + ": no default clip is set");
    return false;
  }
  return Play(clip);
}

// An unknown name returns before any playing state is touched. Otherwise the clip is sorted in
// place, and only then are its events copied, so events_ is in time order too. Events at 0 wait
// for the next Update, since Sample fires none.
bool Animation::Play(const std::string& name) {
  auto it = std::find_if(clips.begin(), clips.end(),
                         [&](const AnimationClip& c) { return c.name == name; });
  if (it == clips.end()) {
    Log::Error("Animation.Play on " + gameObject().Path() + ": no clip named \"" + name + "\"");
    missing_.push_back(name);
    return false;
  }
  AnimationClip& chosen = *it;
  SortTracks(chosen.position);
  SortTracks(chosen.rotation);
  SortTracks(chosen.alpha);
  SortKeys(chosen.events);
  playing_ = static_cast<int>(it - clips.begin());
  current_ = name;
  time_ = 0;
  eventsUpTo_ = kNone;
  events_ = chosen.events;
  ++playCount_;
  played_.push_back(name);
  ResolveTargets(chosen);
  Sample(chosen, 0);
  return true;
}

// Clearing the index is enough: Update then returns early, and FireEvents drops the events still
// due.
void Animation::Stop() { playing_ = -1; }

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

Transform* Animation::Find(const std::string& path, const AnimationClip& played,
                           const char* track) const {
  Transform* t = &transform();
  std::size_t start = 0;
  // Walks one path segment at a time: "Arm/Plough" looks up "Arm", then "Plough" from there. An
  // empty path skips the loop and yields the object's own transform.
  while (t && start < path.size()) {
    std::size_t slash = path.find('/', start);
    std::size_t end = slash == std::string::npos ? path.size() : slash;
    t = t->Find(path.substr(start, end - start));
    start = end + 1;
  }
  if (!t)
    Log::Error("Animation on " + gameObject().Path() + ": clip \"" + played.name + "\" " + track +
               " track: no object at \"" + path + "\" below it");
  return t;
}

// Target i belongs to track i. A track without a usable target still adds an empty entry, because
// leaving it out would shift the later tracks onto wrong objects.
void Animation::ResolveTargets(const AnimationClip& played) {
  positionTargets_.clear();
  rotationTargets_.clear();
  alphaTargets_.clear();
  for (const AnimationVectorTrack& track : played.position)
    positionTargets_.emplace_back(Find(track.path, played, "position"));
  for (const AnimationVectorTrack& track : played.rotation)
    rotationTargets_.emplace_back(Find(track.path, played, "rotation"));
  for (const AnimationFloatTrack& track : played.alpha) {
    Transform* t = Find(track.path, played, "alpha");
    GameObject* go = t ? &t->gameObject() : nullptr;
    if (go && !go->GetComponent<CanvasGroup>() && !go->GetComponent<Image>() &&
        !go->GetComponent<Text>()) {
      Log::Error("Animation on " + gameObject().Path() + ": clip \"" + played.name +
                 "\" alpha track: " + go->Path() + " has no CanvasGroup, Image or Text");
      t = nullptr;
    }
    alphaTargets_.emplace_back(t);
  }
}

// Targets are weakly held and checked on each sample, so an object destroyed during play is
// skipped. The size checks cover a clip whose tracks were edited after Play.
void Animation::Sample(const AnimationClip& played, float t) {
  for (std::size_t i = 0; i < played.position.size() && i < positionTargets_.size(); ++i)
    if (Transform* target = positionTargets_[i].Get(); target && !played.position[i].keys.empty())
      target->SetLocalPosition(SampleKeys(played.position[i].keys, t));
  for (std::size_t i = 0; i < played.rotation.size() && i < rotationTargets_.size(); ++i)
    if (Transform* target = rotationTargets_[i].Get(); target && !played.rotation[i].keys.empty())
      target->SetLocalRotation(Quaternion::Euler(SampleKeys(played.rotation[i].keys, t)));
  for (std::size_t i = 0; i < played.alpha.size() && i < alphaTargets_.size(); ++i)
    if (Transform* target = alphaTargets_[i].Get(); target && !played.alpha[i].keys.empty())
      ApplyAlpha(target->gameObject(), SampleKeys(played.alpha[i].keys, t));
}

bool Animation::FireEvents(float from, float to) {
  unsigned play = playCount_;
  // A copy: a handler may play another clip, which replaces events_.
  std::vector<AnimationEvent> due;
  for (const AnimationEvent& e : events_)
    if (e.time > from && e.time <= to) due.push_back(e);
  // Set before the handlers run: a handler that calls Play resets it to kNone, and writing it
  // afterwards would lose the new play's events at 0.
  eventsUpTo_ = to;
  for (const AnimationEvent& e : due) {
    // Receivers are collected before the first call, as a handler may add or remove components;
    // the references then show which are still there.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components()) {
      const MethodInfo* m = c->type() ? c->type()->FindMethod(e.method.value) : nullptr;
      if (m && m->arg == ArgKind::None) receivers.emplace_back(c.get());
    }
    if (receivers.empty())
      Log::Error("Animation on " + gameObject().Path() + ": clip \"" + current_ + "\" event at " +
                 std::to_string(e.time) + " s: no component has a method \"" + e.method.value +
                 "\" without arguments");
    for (const Ref<Component>& receiver : receivers) {
      Component* c = receiver.Get();
      if (!c) continue;
      const MethodInfo* m = c->type()->FindMethod(e.method.value);
      world().Guarded(c, e.method.value, [&] { m->call(*c, MethodArg{}); });
      // The count also catches a handler that restarts the same clip, which the index and name
      // would not show.
      if (playCount_ != play || !isPlaying()) return false;
    }
  }
  return true;
}

void Animation::Update() {
  const AnimationClip* played = Playing();
  if (!played) return;
  float duration = played->Duration();
  float t = time_ + static_cast<float>(world().time().deltaTime);
  if (played->loop && duration > 0) {
    // Each lap that ends in this frame fires the rest of its events, then starts afresh.
    while (t >= duration) {
      // On false the handler has stopped or replaced the play, so time_ and eventsUpTo_ must not
      // be overwritten here.
      if (!FireEvents(eventsUpTo_, duration)) return;
      t -= duration;
      eventsUpTo_ = kNone;
      // With a 1 s clip and t = 3.5, the first pass leaves 2.5, which is cut to 0.5; the whole
      // laps between fire no events.
      if (t >= duration) t = std::fmod(t, duration);  // a frame longer than a lap
    }
    time_ = t;
    Sample(*Playing(), t);
    FireEvents(eventsUpTo_, t);
    return;
  }
  bool ends = t >= duration;
  time_ = std::min(t, duration);
  Sample(*played, time_);
  // Returning here also keeps the line below from stopping a clip that a handler has just started.
  if (!FireEvents(eventsUpTo_, time_)) return;
  if (ends) playing_ = -1;
}

}  // namespace furrow
