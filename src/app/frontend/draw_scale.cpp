#include "app/frontend/draw_scale.h"

#include <algorithm>

namespace furrow {

namespace {

constexpr double kSceneToCssPixels = 1.5;
constexpr double kLeastSceneToCssPixels = 0.75;
constexpr int kOnTimeRunsToRaise = 4;  // judgements in a row on time before a step up

}  // namespace

DrawScale::DrawScale(double pixelRatio)
    : lowest_(std::min(1.0, kLeastSceneToCssPixels / std::max(pixelRatio, 1e-3))),
      scale_(std::clamp(kSceneToCssPixels / std::max(pixelRatio, 1e-3), lowest_, 1.0)) {}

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
    if (scale_ <= lowest_) return;
    ceiling_ = scale_;
    sinceCeiling_ = 0;
    scale_ = std::max(lowest_, scale_ * kStep);
  } else if (average < kOnTime && ++onTimeRuns_ >= kOnTimeRunsToRaise) {
    onTimeRuns_ = 0;
    // Up to just below a share that was too slow, while it is kept in mind.
    scale_ = std::max(scale_, std::min({1.0, scale_ / kStep, ceiling_ * kStep}));
  } else if (average >= kOnTime) {
    onTimeRuns_ = 0;
  }
}

}  // namespace furrow
