/*
 * Gives the window's shape to a screen of fixed dp height, and converts dp to canvas units by
 * fitting the canvas into that screen.
 */
#include "app/frontend/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/canvas_fit.h"

namespace furrow {

AdScreen AdScreen::OfWindow(int windowWidth, int windowHeight) {
  // 1280 x 720 gives 960 x 540 dp; the floor of 1 keeps a zero height from dividing.
  const double aspect = static_cast<double>(std::max(windowWidth, 1)) /
                        static_cast<double>(std::max(windowHeight, 1));
  return {static_cast<int>(std::lround(kHeight * aspect)), kHeight};
}

UiRect AdScreen::ToCanvas(const AdRect& dp) const {
  CanvasFit fit(width, height);
  return {fit.ToCanvasX(static_cast<float>(dp.x)), fit.ToCanvasY(static_cast<float>(dp.y)),
          static_cast<float>(dp.width) / fit.scale(), static_cast<float>(dp.height) / fit.scale()};
}

float AdScreen::CanvasUnitsPerDp() const { return 1 / CanvasFit(width, height).scale(); }

}  // namespace furrow
