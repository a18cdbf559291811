#pragma once

#include <string>

namespace furrow {

// The sound the front end makes for a clip: there are no sound files, so each clip name gets
// a short synthesised tone. A click is a short blip, music a soft looping arpeggio, another
// loop a low hum, anything else a tone of its own pitch that dies away.
class ClipTone {
 public:
  enum class Kind { Blip, Music, Hum, Tone };

  static ClipTone For(const std::string& clip, float clipLength, bool loop);

  Kind kind() const { return kind_; }
  // Seconds until it falls silent; infinite for loops.
  double duration() const { return duration_; }
  // The wave at `t` seconds from the start, about -1 .. 1.
  float Sample(double t) const;

 private:
  Kind kind_ = Kind::Tone;
  double duration_ = 0;
  double pitch_ = 440;  // Hz
  unsigned seed_ = 0;
};

}  // namespace furrow
