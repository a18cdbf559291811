#pragma once

#include <string>

namespace furrow {

// The window's frame timer: frames a second, the time a frame takes from its input to its
// swap (the sleep that keeps the pace left out) and the scene's draw calls, once a second.
class FrameStats {
 public:
  // Counting from wall time `start` (seconds).
  explicit FrameStats(double start) : since_(start) {}
  // One frame ended at wall time `now` (seconds) after `busySeconds` of work. True when a
  // second has gone by since the last summary and summary() holds a new one.
  bool Add(double now, double busySeconds, int drawCalls);
  // "60 fps, 4.2 ms a frame, 14 draw calls"; empty before the first second is up.
  const std::string& summary() const { return summary_; }

 private:
  double since_;
  int frames_ = 0;
  double busy_ = 0;
  long drawCalls_ = 0;
  std::string summary_;
};

}  // namespace furrow
