#pragma once

#include <vector>

#include "app/desktop/ui_quad.h"

namespace furrow {

class GlyphAtlas;

// Draws the UI's quads with OpenGL 3.3 core in the current context, over whatever is drawn:
// filled rectangles and glyphs from the atlas's distance fields, letterboxed into the window.
class UiRenderer {
 public:
  explicit UiRenderer(const GlyphAtlas& atlas);  // needs a current context
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const std::vector<UiQuad>& quads, int width, int height);

 private:
  const GlyphAtlas& atlas_;
  unsigned program_ = 0;
  unsigned vao_ = 0, vbo_ = 0, texture_ = 0;
};

}  // namespace furrow
