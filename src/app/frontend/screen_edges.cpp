/*
 * Stretches upright, non-glyph quads that cover the canvas out to the window's edges, changing
 * them in place.
 */
#include "app/frontend/screen_edges.h"

#include "app/frontend/canvas_fit.h"

namespace furrow {

void ReachScreenEdges(std::vector<UiQuad>& quads, int width, int height) {
  const CanvasFit fit(width, height);
  // The window's edges in canvas units.
  const float left = fit.ToCanvasX(0), right = fit.ToCanvasX(static_cast<float>(width));
  const float top = fit.ToCanvasY(0), bottom = fit.ToCanvasY(static_cast<float>(height));
  for (UiQuad& q : quads) {
    if (q.glyph || q.angle != 0) continue;
    // Each axis is tested alone: a canvas-wide bar that is less than canvas-high grows only
    // sideways.
    if (q.x <= 0 && q.x + q.width >= CanvasFit::kWidth) {
      q.x = left;
      q.width = right - left;
    }
    if (q.y <= 0 && q.y + q.height >= CanvasFit::kHeight) {
      q.y = top;
      q.height = bottom - top;
    }
  }
}

}  // namespace furrow
