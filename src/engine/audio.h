#pragma once

namespace furrow {

// The world's audio: the global listener pause and the backend that plays sounds.
class AudioSystem {
 public:
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

 private:
  bool paused_ = false;
};

}  // namespace furrow
