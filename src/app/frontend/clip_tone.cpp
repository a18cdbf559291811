#include "app/frontend/clip_tone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace furrow {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kForever = std::numeric_limits<double>::infinity();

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

double Sine(double freq, double t) { return std::sin(kTau * freq * t); }

// A bright pluck: a fundamental with a few harmonics that die away faster than it does.
double Pluck(double freq, double t, double decay) {
  if (t < 0) return 0;
  double attack = std::min(1.0, t / 0.005);
  return attack * std::exp(-t / decay) *
         (Sine(freq, t) + 0.4 * Sine(2 * freq, t) * std::exp(-t / (decay * 0.4)) +
          0.15 * Sine(3 * freq, t) * std::exp(-t / (decay * 0.25)));
}

// Cheap repeatable noise from a time in samples.
double Noise(double t) {
  unsigned n = static_cast<unsigned>(t * 44100.0) * 747796405u + 2891336453u;
  n = ((n >> ((n >> 28) + 4)) ^ n) * 277803737u;
  return static_cast<double>((n >> 22) ^ n) / 4294967295.0 * 2 - 1;
}

double Semitones(double base, double steps) { return base * std::pow(2.0, steps / 12.0); }

struct NamedKind {
  const char* part;
  ClipTone::Kind kind;
  double duration;
};

// First match wins, so the more particular names come first ("TypeClick" is a tick).
constexpr NamedKind kKinds[] = {
    {"type", ClipTone::Kind::Tick, 0.03},       {"click", ClipTone::Kind::Click, 0.06},
    {"coin", ClipTone::Kind::Coin, 0.5},        {"complete", ClipTone::Kind::Fanfare, 1.6},
    {"tool", ClipTone::Kind::Thud, 0.45},       {"engine", ClipTone::Kind::Engine, kForever},
    {"neigh", ClipTone::Kind::Neigh, 1.1},      {"bleat", ClipTone::Kind::Bleat, 0.8},
    {"music", ClipTone::Kind::Music, kForever},
};

}  // namespace

ClipTone ClipTone::For(const std::string& clip, float clipLength, bool loop) {
  ClipTone tone;
  tone.seed_ = Hash(clip);
  for (const NamedKind& named : kKinds) {
    if (!Contains(clip, named.part)) continue;
    tone.kind_ = named.kind;
    tone.duration_ = named.duration;
    // Each screen's tune starts on its own key; the engine idles near 40 Hz.
    tone.pitch_ = named.kind == Kind::Music ? 196 + tone.seed_ % 5 * 22.0 : 40;
    return tone;
  }
  if (loop) {
    tone.kind_ = Kind::Hum;
    tone.duration_ = kForever;
    tone.pitch_ = 70 + tone.seed_ % 40;
  } else {
    tone.kind_ = Kind::Tone;
    tone.duration_ = std::clamp(static_cast<double>(clipLength), 0.05, 0.6);
    tone.pitch_ = 300 + tone.seed_ % 400;
  }
  return tone;
}

float ClipTone::Sample(double t) const {
  if (t < 0 || t >= duration_) return 0;
  double v = 0;
  switch (kind_) {
    case Kind::Click:  // a short wooden knock
      v = 0.7 * (Sine(1200, t) * 0.6 + Noise(t) * 0.4) * std::exp(-t / 0.008);
      break;
    case Kind::Tick:  // a typewriter's tick, quieter than a button
      v = 0.3 * Noise(t) * std::exp(-t / 0.003);
      break;
    case Kind::Coin:  // two quick bright notes, a fourth apart
      v = 0.35 * (Pluck(988, t, 0.08) * (t < 0.08 ? 1 : 0) + Pluck(1319, t - 0.08, 0.2));
      break;
    case Kind::Fanfare: {  // a rising major arpeggio ending on a held chord
      static constexpr double kSteps[4] = {0, 4, 7, 12};
      for (int i = 0; i < 4; ++i) {
        double start = i * 0.14;
        double decay = i == 3 ? 0.7 : 0.25;
        v += Pluck(Semitones(523.25, kSteps[i]), t - start, decay);
      }
      v *= 0.22;
      break;
    }
    case Kind::Thud: {  // a heavy implement meeting the ground: a falling low tone and grit
      double freq = 90 * std::exp(-t / 0.15) + 45;
      v = (0.6 * Sine(freq, t) + 0.25 * Noise(t) * std::exp(-t / 0.05)) * std::exp(-t / 0.12);
      break;
    }
    case Kind::Engine: {  // a diesel: firing pulses over a low rumble, pitch set by the voice
      double firing = pitch_;
      double phase = std::fmod(firing * t, 1.0);
      double pulse = std::exp(-phase * 6) - 0.17;
      v = 0.35 * pulse + 0.2 * Sine(firing * 0.5, t) + 0.05 * Noise(t);
      break;
    }
    case Kind::Neigh: {  // a whinny: a wobbling call that falls away
      double freq = 700 - 250 * t + 60 * Sine(9, t);
      double envelope = std::min(1.0, t / 0.05) * std::exp(-t / 0.5);
      v = 0.3 * envelope * (Sine(freq, t) + 0.5 * Sine(2 * freq, t) + 0.2 * Noise(t));
      break;
    }
    case Kind::Bleat: {  // a goat: a nasal tone with a fast tremble
      double freq = 420 + 25 * Sine(28, t);
      double envelope = std::min(1.0, t / 0.04) * std::exp(-t / 0.35);
      v = 0.28 * envelope * (Sine(freq, t) + 0.7 * Sine(3 * freq, t) + 0.4 * Sine(5 * freq, t));
      break;
    }
    case Kind::Music:
      v = Music(t);
      break;
    case Kind::Hum:
      v = 0.2 * (Sine(pitch_, t) + 0.5 * Sine(2 * pitch_, t));
      break;
    case Kind::Tone: {
      double vibrato = 1 + 0.02 * std::sin(kTau * 6 * t);
      double fade = 1 - t / duration_;
      v = 0.5 * std::sin(kTau * pitch_ * vibrato * t) * fade * fade;
      break;
    }
  }
  return static_cast<float>(v);
}

// An eight-bar loop at 100 beats a minute: a bass on each beat, a soft chord each bar
// (I V vi IV twice) and a plucked tune over it, quiet so it stays in the background.
float ClipTone::Music(double t) const {
  constexpr double kBeat = 0.6;
  constexpr int kBeatsPerBar = 4;
  static constexpr double kChordRoots[8] = {0, 7, 9, 5, 0, 7, 9, 5};
  static constexpr bool kMinor[8] = {false, false, true, false, false, false, true, false};
  static constexpr double kTune[32] = {4, 7, 9,  7,  2, 7, 11, 7,  0, 4, 9,  12, 0, 5, 9, 5,
                                       4, 7, 12, 11, 2, 7, 11, 14, 4, 9, 12, 9,  5, 9, 7, 5};
  const double loop = 8 * kBeatsPerBar * kBeat;
  double at = std::fmod(t, loop);
  int beat = static_cast<int>(at / kBeat);
  int bar = beat / kBeatsPerBar;
  double inBeat = at - beat * kBeat;
  double inBar = at - bar * kBeatsPerBar * kBeat;
  double root = Semitones(pitch_, kChordRoots[bar]);

  double bass = Pluck(root / 2, inBeat, 0.25);
  double third = kMinor[bar] ? 3 : 4;
  double padEnvelope = std::min(1.0, inBar / 0.3) * std::exp(-inBar / 2.5);
  double pad = padEnvelope *
               (Sine(root, t) + Sine(Semitones(root, third), t) + Sine(Semitones(root, 7), t)) / 3;
  double tune = Pluck(Semitones(pitch_ * 2, kTune[beat]), inBeat, 0.18);
  return static_cast<float>(0.12 * bass + 0.08 * pad + 0.1 * tune);
}

}  // namespace furrow
