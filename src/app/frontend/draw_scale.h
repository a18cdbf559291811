#pragma once

namespace furrow {

// How finely the 3D scene is drawn on a screen of many pixels, as a share of the screen's own
// pixels (the interface is always drawn at the full resolution, so its text stays sharp). It
// starts at what the device's pixel ratio suggests (about 1.5 scene pixels to a CSS pixel) and
// follows the measured time between frames: lowered a step when frames come late, raised a step
// again after a long while of frames on time, never above a share that was once too slow until
// that share has been left alone for a while.
class DrawScale {
 public:
  explicit DrawScale(double devicePixelRatio);

  // One frame drawn `seconds` after the one before it.
  void FrameTook(double seconds);
  double scale() const { return scale_; }

  static constexpr double kLowest = 0.35;
  static constexpr int kFramesJudged = 30;     // frames averaged for each judgement
  static constexpr double kLate = 1.0 / 48;    // an average slower than this lowers the scale
  static constexpr double kOnTime = 1.0 / 56;  // an average faster than this may raise it
  static constexpr double kStep = 0.85;
  static constexpr double kCeilingKept = 10;  // seconds a too-slow share stays out of reach

 private:
  static constexpr double kNoCeiling = 2;  // above every share

  double scale_;
  double ceiling_ = kNoCeiling;  // the lowest share found too slow lately
  double sinceCeiling_ = 0;
  double sum_ = 0;
  int frames_ = 0;
  int onTimeRuns_ = 0;
};

}  // namespace furrow
