/*
 * Adds up frames until at least a second has passed, then writes their summary.
 */
#include "app/frontend/frame_stats.h"

#include <cstdio>

namespace furrow {

bool FrameStats::Add(double now, double busySeconds, int drawCalls) {
  ++frames_;
  busy_ += busySeconds;
  drawCalls_ += drawCalls;
  // Dividing by the true span keeps the rate honest: 63 frames in 1.05 s read 60 fps.
  const double elapsed = now - since_;
  if (elapsed < 1) return false;
  char line[96];
  std::snprintf(line, sizeof line, "%.0f fps, %.1f ms a frame, %ld draw calls", frames_ / elapsed,
                busy_ * 1000 / frames_, drawCalls_ / frames_);
  summary_ = line;
  since_ = now;
  frames_ = 0;
  busy_ = 0;
  drawCalls_ = 0;
  return true;
}

}  // namespace furrow
