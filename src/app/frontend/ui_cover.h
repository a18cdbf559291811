#pragma once

#include <vector>

#include "app/frontend/ui_quad.h"

namespace furrow {

// A rectangle of window pixels, GL's way up: origin bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The whole pixels the interface will paint over opaquely (solid, unturned quads of full
// alpha), letterboxed into a window of `width` x `height`: the scene need not shade them.
std::vector<PixelRect> OpaqueCover(const std::vector<UiQuad>& quads, int width, int height);

}  // namespace furrow
