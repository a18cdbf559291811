/*
 * Checks what a scenario has caused so far: clips and sounds started, ad SDK records and Java
 * calls. MarkCommand stores the current length of the recorded histories in the context's mark,
 * and later checks look only at entries from there on. Without a mark the positions are 0, so the
 * checks reach back to the start. Sound checks read the mark and leave it, so they can be repeated
 * in any order. The ad and Java checks advance it with each match, so they have to follow the
 * order in which things happened.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/scenario_commands.h"
#include "app/scene_query.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/world.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/android/simulated_java_bridge.h"

namespace furrow {

namespace {

// Counts 0 when the audio backend does not record, so mark works with any backend; only the checks
// that need sounds stop the scenario.
std::size_t SoundCount(ScenarioContext& s) {
  RecordingAudioBackend* recording = s.world().audio().recording();
  return recording ? recording->sounds().size() : 0;
}

// Did the animation or audio source of PATH start CLIP since the mark?
bool Played(ScenarioContext& s, const ScenarioLine& l) {
  GameObject& go = s.Object(l, l.args[0]);
  const std::string& clip = l.args[1];
  auto* animation = go.GetComponent<Animation>();
  auto* source = go.GetComponent<AudioSource>();
  // An object that could never play a clip is a mistake in the scenario, and without this stop
  // expect-not-played would pass on it.
  if (!animation && !source) s.Abort(l, go.Path() + " has no Animation or AudioSource");
  if (animation) {
    // No mark position is needed here, because MarkCommand empties these lists.
    const auto& played = animation->playedClips();
    if (std::find(played.begin(), played.end(), clip) != played.end()) return true;
  }
  if (source) {
    // Reached only if the animation did not already answer, so a clip found there passes even
    // without a recording backend.
    RecordingAudioBackend* recording = s.world().audio().recording();
    if (!recording) s.Abort(l, "the sounds are not recorded (another audio backend plays them)");
    const auto& sounds = recording->sounds();
    // If the history is now shorter than at the mark, the loop starts at its end and finds
    // nothing.
    for (std::size_t i = std::min(s.mark.sounds, sounds.size()); i < sounds.size(); ++i)
      if (sounds[i].start.source == go.Path() && sounds[i].start.clip == clip) return true;
  }
  return false;
}

// The sounds the audio source of PATH started with CLIP since the mark.
std::vector<const RecordingAudioBackend::Sound*> SoundsSinceMark(ScenarioContext& s,
                                                                 const ScenarioLine& l) {
  // Sounds are matched by the path of the object, as resolved now, so "$player" works but a sound
  // recorded under another path is not counted.
  GameObject& go = s.Object(l, l.args[0]);
  if (!go.GetComponent<AudioSource>()) s.Abort(l, go.Path() + " has no AudioSource");
  RecordingAudioBackend* recording = s.world().audio().recording();
  if (!recording) s.Abort(l, "the sounds are not recorded (another audio backend plays them)");
  // Holds pointers into the recorder's own list, in the order the sounds started. They are meant
  // for use at once, before the world runs on and more sounds are recorded.
  std::vector<const RecordingAudioBackend::Sound*> found;
  const auto& sounds = recording->sounds();
  for (std::size_t i = std::min(s.mark.sounds, sounds.size()); i < sounds.size(); ++i)
    if (sounds[i].start.source == go.Path() && sounds[i].start.clip == l.args[1])
      found.push_back(&sounds[i]);
  return found;
}

// Finds the next history line from `cursor` on that `matches`, and moves the cursor past it.
template <class Lines, class Match>
bool FindInOrder(const Lines& lines, std::size_t& cursor, Match matches) {
  // A miss leaves the cursor where it was, so one failed expectation does not disturb the next.
  // With the records load, show, close and the cursor at 0, finding show moves it to 2; close can
  // then still be found, load cannot.
  for (std::size_t i = cursor; i < lines.size(); ++i)
    if (matches(lines[i])) {
      cursor = i + 1;
      return true;
    }
  return false;
}

}  // namespace

// Starts a new stretch of history for the checks below. Poses kept by capture are not touched.
void MarkCommand(ScenarioContext& s, const ScenarioLine&) {
  s.mark.adRecords = s.host().ads().Records().size();
  // This count serves as an index into History() in the Java checks, so Calls() and History() must
  // keep one entry per call, in the same order.
  s.mark.javaCalls = s.host().java().Calls().size();
  s.mark.sounds = SoundCount(s);
  // Otherwise expect-java-also could still check a call from before the mark.
  s.mark.lastJavaMatch.reset();
  // Animations keep their own lists and have no position in the mark, so the lists are emptied
  // instead.
  ForEachObject(s.world(), [](GameObject& go) {
    for (Animation* animation : go.GetComponents<Animation>()) animation->ForgetPlayedClips();
  });
}

void ExpectPlayedCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (!Played(s, l)) s.Fail(l, "expected " + l.args[0] + " to have played " + l.args[1]);
}

void ExpectNotPlayedCommand(ScenarioContext& s, const ScenarioLine& l) {
  if (Played(s, l)) s.Fail(l, "expected " + l.args[0] + " not to have played " + l.args[1]);
}

// Sums both components: one start by the Animation and two sounds by the AudioSource make 3. An
// object with only one of them is counted by that one alone.
void ExpectPlayedCountCommand(ScenarioContext& s, const ScenarioLine& l) {
  const int expected = s.Int(l, l.args[2]);
  GameObject& go = s.Object(l, l.args[0]);
  std::size_t count = 0;
  if (auto* animation = go.GetComponent<Animation>())
    count += static_cast<std::size_t>(
        std::count(animation->playedClips().begin(), animation->playedClips().end(), l.args[1]));
  // SoundsSinceMark ends the scenario if there is no AudioSource, so it is called only once one is
  // known to exist; an object with just an Animation must still be countable.
  if (go.GetComponent<AudioSource>())
    count += SoundsSinceMark(s, l).size();
  else if (!go.GetComponent<Animation>())
    s.Abort(l, go.Path() + " has no Animation or AudioSource");
  if (count != static_cast<std::size_t>(expected))
    s.Fail(l, "expected " + l.args[0] + " to have played " + l.args[1] + " " + l.args[2] +
                  " times, it played it " + std::to_string(count));
}

void ExpectOneShotCommand(ScenarioContext& s, const ScenarioLine& l) {
  const double expected = s.Number(l, l.args[2]);
  std::vector<const RecordingAudioBackend::Sound*> sounds = SoundsSinceMark(s, l);
  // Searches from the newest sound backwards, and passes over starts of the same clip that were
  // not one-shots.
  auto oneShot = std::find_if(sounds.rbegin(), sounds.rend(),
                              [](const auto* sound) { return sound->start.oneShot; });
  if (oneShot == sounds.rend())
    return s.Fail(l, "expected " + l.args[0] + " to have played " + l.args[1] + " as a one-shot");
  const float scale = (*oneShot)->start.volumeScale;
  // The recorded scale is a float and the expected one a double, so 0.8 would not compare equal.
  // With 0.5 expected, 0.50005 passes and 0.5002 fails.
  if (std::fabs(scale - expected) > 1e-4)
    s.Fail(l, "expected the last one-shot of " + l.args[1] + " at volume scale " + l.args[2] +
                  ", it played at " + std::to_string(scale));
}

// Reads the animation's whole list of missing clips, with no position from the mark applied.
void ExpectMissingClipCommand(ScenarioContext& s, const ScenarioLine& l) {
  auto& animation = s.Need<Animation>(l, l.args[0], "Animation");
  const auto& missing = animation.missingClips();
  if (std::find(missing.begin(), missing.end(), l.args[1]) == missing.end())
    s.Fail(l, "expected " + l.args[0] + " to have been asked for " + l.args[1] +
                  ", a clip it does not have");
}

// Records that match neither the action nor the unit are stepped over, so only the order counts,
// not that the records are adjacent.
void ExpectSdkCommand(ScenarioContext& s, const ScenarioLine& l) {
  const std::string& action = l.args[0];
  // Left empty if the line names no unit, and then a record of any unit matches.
  const std::string unit = l.args.size() > 1 ? l.args[1] : std::string();
  std::vector<AdRecord> records = s.host().ads().Records();
  bool found = FindInOrder(records, s.mark.adRecords, [&](const AdRecord& r) {
    return r.action == action && (unit.empty() || r.unitId == unit);
  });
  if (!found) {
    std::string since;
    // A failed search has not moved the cursor, so this lists exactly the records that were
    // searched.
    for (std::size_t i = s.mark.adRecords; i < records.size(); ++i) {
      since += "\n  " + records[i].action;
      if (records[i].format) since += " " + std::string(AdFormatName(*records[i].format));
      if (!records[i].unitId.empty()) since += " " + records[i].unitId;
    }
    s.Fail(l, "expected the ad SDK to record " + action + (unit.empty() ? "" : " " + unit) +
                  (since.empty() ? ", and it recorded nothing more"
                                 : "; after the last match:" + since));
  }
}

// The text may stand anywhere in the call. It is taken from the raw line, so it can contain blanks
// without quotes.
void ExpectJavaCommand(ScenarioContext& s, const ScenarioLine& l) {
  std::string text = s.TextAfter(l, 0);
  std::vector<std::string> calls = s.host().java().History();
  bool found = FindInOrder(calls, s.mark.javaCalls, [&](const std::string& call) {
    return call.find(text) != std::string::npos;
  });
  if (!found) return s.Fail(l, "expected a Java call containing \"" + text + "\"");
  // The cursor now stands one past the match: a match at index 4 leaves it at 5, and 4 is stored.
  // A miss returns before this and keeps the earlier match.
  s.mark.lastJavaMatch = s.mark.javaCalls - 1;
}

void ExpectJavaAlsoCommand(ScenarioContext& s, const ScenarioLine& l) {
  std::string text = s.TextAfter(l, 0);
  std::vector<std::string> calls = s.host().java().History();
  // Stops the scenario when there is no call to check, and keeps the index below within the
  // history.
  if (!s.mark.lastJavaMatch || *s.mark.lastJavaMatch >= calls.size())
    s.Abort(l, "expect-java-also follows an expect-java that matched");
  const std::string& call = calls[*s.mark.lastJavaMatch];
  if (call.find(text) == std::string::npos)
    s.Fail(l, "expected the Java call \"" + call + "\" to contain \"" + text + "\" too");
}

}  // namespace furrow
