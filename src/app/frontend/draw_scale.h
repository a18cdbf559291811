#pragma once

namespace furrow {

// How finely the 3D scene is drawn, as a share of the drawing surface's pixels (the interface
// is always drawn at the surface's full resolution, so its text stays sharp), for a surface of
// `pixelRatio` pixels to a CSS pixel. It starts at about 1.5 scene pixels to a CSS pixel and
// follows the measured time between frames: lowered a step when frames come late, down to
// three scene pixels to four CSS pixels, raised a step again after a long while of frames on
// time, never above a share that was once too slow until that share has been left alone for a
// while.
class DrawScale {
 public:
  explicit DrawScale(double pixelRatio);

  // One frame drawn `seconds` after the one before it.
  void FrameTook(double seconds);
  double scale() const { return scale_; }
  double lowest() const { return lowest_; }

  static constexpr int kFramesJudged = 30;     // frames averaged for each judgement
  static constexpr double kLate = 1.0 / 48;    // an average slower than this lowers the scale
  static constexpr double kOnTime = 1.0 / 56;  // an average faster than this may raise it
  static constexpr double kStep = 0.85;
  static constexpr double kCeilingKept = 10;  // seconds a too-slow share stays out of reach

 private:
  static constexpr double kNoCeiling = 2;  // above every share

  double lowest_;
  double scale_;
  double ceiling_ = kNoCeiling;  // the lowest share found too slow lately
  double sinceCeiling_ = 0;
  double sum_ = 0;
  int frames_ = 0;
  int onTimeRuns_ = 0;
};

}  // namespace furrow
