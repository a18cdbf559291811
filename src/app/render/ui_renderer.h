#pragma once

#include <vector>

#include "app/frontend/ui_quad.h"
#include "app/render/gl_program.h"

namespace furrow {

class GlyphAtlas;

// Draws the UI's quads in the current GL context, over whatever is drawn:
// filled rectangles and glyphs from the atlas's distance fields, letterboxed into the window.
class UiRenderer {
 public:
  // Needs a current context; throws GlProgramError when its shader cannot be built.
  explicit UiRenderer(const GlyphAtlas& atlas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const std::vector<UiQuad>& quads, int width, int height);

 private:
  const GlyphAtlas& atlas_;
  GlProgram program_;
  int scaleAt_, offsetAt_, atlasAt_;
  unsigned vao_ = 0, vbo_ = 0, texture_ = 0;
};

}  // namespace furrow
