#include "app/frontend/draw_scale.h"

#include <algorithm>

namespace furrow {

namespace {

constexpr double kSceneToCssPixels = 1.5;
constexpr int kOnTimeRunsToRaise = 4;  // judgements in a row on time before a step up

}  // namespace

DrawScale::DrawScale(double devicePixelRatio)
    : scale_(std::clamp(kSceneToCssPixels / std::max(devicePixelRatio, 1e-3), kLowest, 1.0)) {}

void DrawScale::FrameTook(double seconds) {
  sum_ += seconds;
  sinceCeiling_ += seconds;
  if (sinceCeiling_ > kCeilingKept) ceiling_ = kNoCeiling;
  if (++frames_ < kFramesJudged) return;
  const double average = sum_ / frames_;
  sum_ = 0;
  frames_ = 0;
  if (average > kLate) {
    onTimeRuns_ = 0;
    if (scale_ <= kLowest) return;
    ceiling_ = scale_;
    sinceCeiling_ = 0;
    scale_ = std::max(kLowest, scale_ * kStep);
  } else if (average < kOnTime && ++onTimeRuns_ >= kOnTimeRunsToRaise) {
    onTimeRuns_ = 0;
    // Up to just below a share that was too slow, while it is kept in mind.
    scale_ = std::max(scale_, std::min({1.0, scale_ / kStep, ceiling_ * kStep}));
  } else if (average >= kOnTime) {
    onTimeRuns_ = 0;
  }
}

}  // namespace furrow
