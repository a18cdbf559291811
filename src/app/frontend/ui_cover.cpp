/*
 * Maps each solid, unturned quad of full alpha through the canvas fit into window pixels, rounds
 * its edges inward, cuts it to the window and drops what is left empty. The rectangles may
 * overlap, as they are not merged.
 */
#include "app/frontend/ui_cover.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/canvas_fit.h"

namespace furrow {

std::vector<PixelRect> OpaqueCover(const std::vector<UiQuad>& quads, int width, int height) {
  const CanvasFit fit(width, height);
  std::vector<PixelRect> cover;
  for (const UiQuad& q : quads) {
    if (q.glyph || q.angle != 0 || q.color.a < 1) continue;
    // Only pixels the quad covers whole: its edges blend with what lies under them.
    const int left = std::max(0, static_cast<int>(std::ceil(q.x * fit.scale() + fit.offsetX())));
    const int right = std::min(
        width, static_cast<int>(std::floor((q.x + q.width) * fit.scale() + fit.offsetX())));
    const int top = std::max(0, static_cast<int>(std::ceil(q.y * fit.scale() + fit.offsetY())));
    const int bottom = std::min(
        height, static_cast<int>(std::floor((q.y + q.height) * fit.scale() + fit.offsetY())));
    if (right <= left || bottom <= top) continue;
    // Flips to the bottom-left origin: in a window 1080 high, rows 100 to 300 from the top become
    // y 780, height 200.
    cover.push_back({left, height - bottom, right - left, bottom - top});
  }
  return cover;
}

}  // namespace furrow
