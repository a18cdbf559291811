#pragma once

#include <vector>

#include "app/frontend/ui_quad.h"

namespace furrow {

// The interface is laid out on a 16:9 canvas centred in the window (CanvasFit); on a window of
// another shape, a filled rectangle laid across the whole canvas (a menu's backdrop, the dimming
// behind a panel) is widened or heightened to the window's edges, so no strip of the scene, or
// of nothing, shows beside it.
void ReachScreenEdges(std::vector<UiQuad>& quads, int width, int height);

}  // namespace furrow
