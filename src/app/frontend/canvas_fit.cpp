/*
 * Scales by the tighter axis and halves what is left over: 1280 x 960 gives scale 2/3 and offsetY
 * 120.
 */
#include "app/frontend/canvas_fit.h"

#include <algorithm>

namespace furrow {

CanvasFit::CanvasFit(int windowWidth, int windowHeight) {
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  scale_ = std::min(w / kWidth, h / kHeight);
  offsetX_ = (w - kWidth * scale_) / 2;
  offsetY_ = (h - kHeight * scale_) / 2;
}

}  // namespace furrow
