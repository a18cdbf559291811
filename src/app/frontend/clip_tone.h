#pragma once

#include <string>

namespace furrow {

// The sound the front end makes for a clip: there are no sound files, so each clip is
// synthesised from what its name says it is: a click, a coin, a level's fanfare, a tool
// going down, an engine, an animal's call, a menu tune; any other clip gets a short tone of
// its own pitch, and any other loop a low hum.
class ClipTone {
 public:
  enum class Kind { Click, Tick, Coin, Fanfare, Thud, Engine, Neigh, Bleat, Music, Hum, Tone };

  static ClipTone For(const std::string& clip, float clipLength, bool loop);

  Kind kind() const { return kind_; }
  // Seconds of playback until it falls silent; infinite for loops.
  double duration() const { return duration_; }
  // The wave at `t` seconds of playback from the start, about -1 .. 1. A voice played at a
  // higher pitch runs through its playback time faster.
  float Sample(double t) const;

 private:
  float Music(double t) const;

  Kind kind_ = Kind::Tone;
  double duration_ = 0;
  double pitch_ = 440;  // Hz
  unsigned seed_ = 0;
};

}  // namespace furrow
