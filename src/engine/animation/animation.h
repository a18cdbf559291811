#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace furrow {

// Plays one of its named clips at a time on its object and the object's descendants. Time
// advances with game time in Update; Play samples the first pose at once, and events fire in
// the frames whose time passes them (an event at 0 in the first Update after Play).
class Animation : public Behaviour {
 public:
  static void Describe(TypeBuilder<Animation>& type);

  std::vector<AnimationClip> clips;
  std::string clip;                // the default clip
  bool playAutomatically = false;  // play `clip` from its start whenever enabled

  // Starts the clip from its beginning, stopping any other. An unknown name is an error
  // line and returns false; what played before keeps playing.
  bool Play(const std::string& name);
  bool Play();  // the default clip
  // Stops where it is; the pose stays.
  void Stop();
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  const AnimationClip* GetClip(std::string_view name) const;
  // The clip playing (or last played) and its time in seconds.
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }
  // The clips started since this player was made (or last told to forget), in order: what
  // tools and scenario checks ask about.
  const std::vector<std::string>& playedClips() const { return played_; }
  // Clips it was asked to play and does not have, in order (each also an error line).
  const std::vector<std::string>& missingClips() const { return missing_; }
  void ForgetPlayedClips() {
    played_.clear();
    missing_.clear();
  }

  void OnEnable() override;
  void Update() override;

 private:
  const AnimationClip* Playing() const;
  // Finds the objects the clip's tracks move; a path that leads nowhere is logged once here.
  void ResolveTargets(const AnimationClip& clip);
  Transform* Find(const std::string& path, const AnimationClip& clip, const char* track) const;
  void Sample(const AnimationClip& clip, float t);
  // Fires the events in (from, to]; returns false when an event stopped or replaced the play.
  bool FireEvents(float from, float to);

  int playing_ = -1;  // index into clips: code may add clips while one plays
  std::string current_;
  float time_ = 0;
  float eventsUpTo_ = 0;  // events up to this time have fired in this play (-inf: none yet)
  std::vector<AnimationEvent> events_;  // the playing clip's, by time: handlers may edit clips
  std::vector<Ref<Transform>> positionTargets_;
  std::vector<Ref<Transform>> rotationTargets_;
  std::vector<Ref<Transform>> alphaTargets_;
  unsigned playCount_ = 0;  // tells an event that a new play began
  std::vector<std::string> played_;
  std::vector<std::string> missing_;
};

}  // namespace furrow
