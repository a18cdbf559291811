/*
 * Turns a clip's name, length and loop flag into a synthesised wave with no stored samples. For
 * picks the kind, duration and pitch once, and Sample then computes the wave from the time alone,
 * so it keeps no playback position and may be asked for times in any order. The pitch of all kinds
 * but the blip comes from a hash of the name, so a clip sounds the same on each run.
 */
#include "app/desktop/clip_tone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace furrow {

namespace {

constexpr double kTau = 6.283185307179586;

// Only `text` is lower-cased, so `part` must be given in lower case.
bool Contains(std::string text, const char* part) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find(part) != std::string::npos;
}

unsigned Hash(const std::string& text) {
  unsigned h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

ClipTone ClipTone::For(const std::string& clip, float clipLength, bool loop) {
  ClipTone tone;
  tone.seed_ = Hash(clip);
  // The order of the tests matters: a looping clip with "music" in its name gets the tune, not the
  // hum.
  if (Contains(clip, "click")) {
    tone.kind_ = Kind::Blip;
    tone.duration_ = 0.04;
    tone.pitch_ = 1500;
  } else if (Contains(clip, "music")) {
    tone.kind_ = Kind::Music;
    tone.duration_ = std::numeric_limits<double>::infinity();
    tone.pitch_ = 196 + tone.seed_ % 5 * 22.0;  // each screen's tune starts on its own note
  } else if (loop) {
    tone.kind_ = Kind::Hum;
    tone.duration_ = std::numeric_limits<double>::infinity();
    tone.pitch_ = 70 + tone.seed_ % 40;
  } else {
    tone.kind_ = Kind::Tone;
    // The lower bound also keeps Sample's division by duration_ away from zero: a clip of length 0
    // lasts 0.05 s.
    tone.duration_ = std::clamp(static_cast<double>(clipLength), 0.05, 0.6);
    tone.pitch_ = 300 + tone.seed_ % 400;
  }
  return tone;
}

float ClipTone::Sample(double t) const {
  if (t < 0 || t >= duration_) return 0;
  switch (kind_) {
    case Kind::Blip:
      return static_cast<float>(std::sin(kTau * pitch_ * t) * std::exp(-t / 0.01));
    case Kind::Music: {
      // A pentatonic phrase of eight notes, 0.3 s each, quiet so it stays in the background.
      static constexpr double kSteps[8] = {0, 2, 4, 7, 9, 7, 4, 2};
      const double note = 0.3;
      // At t = 1.0 the index is 3, so the note lies 7 semitones above pitch_ and has been fading
      // for 0.1 s; the phrase starts again after 2.4 s.
      int index = static_cast<int>(t / note) % 8;
      double local = std::fmod(t, note);
      double freq = pitch_ * std::pow(2.0, kSteps[index] / 12.0);
      return static_cast<float>(0.25 * std::sin(kTau * freq * t) * std::exp(-local / 0.12));
    }
    case Kind::Hum:
      return static_cast<float>(
          0.2 * (std::sin(kTau * pitch_ * t) + 0.5 * std::sin(kTau * 2 * pitch_ * t)));
    case Kind::Tone: {
      double vibrato = 1 + 0.02 * std::sin(kTau * 6 * t);
      double fade = 1 - t / duration_;
      return static_cast<float>(0.5 * std::sin(kTau * pitch_ * vibrato * t) * fade * fade);
    }
  }
  return 0;
}

}  // namespace furrow
