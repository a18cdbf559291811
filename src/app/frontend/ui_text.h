#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/glyph_atlas.h"
#include "app/frontend/ui_quad.h"
#include "engine/core/game_object.h"

namespace furrow {

enum class TextAlign { Left, Center, Right };

// Lays out the UI's text and icons from the glyph atlas: a label is wrapped at spaces to its
// rectangle's width, shrunk until it fits its height, each line aligned as asked and the block
// centred in height. The font size is the em size in canvas units.
class UiText {
 public:
  static void Paint(std::string_view utf8, const UiRect& rect, float fontSize, Color color,
                    TextAlign align, std::vector<UiQuad>& out,
                    const GlyphAtlas& atlas = GlyphAtlas::Shared());
  // The lines `utf8` breaks into at `width`; a word longer than the width keeps a line of its own.
  static std::vector<std::string> Wrap(std::string_view utf8, float width, float fontSize,
                                       const GlyphAtlas& atlas = GlyphAtlas::Shared());
  static float Width(std::string_view utf8, float fontSize,
                     const GlyphAtlas& atlas = GlyphAtlas::Shared());
  // An icon's outline fitted into `rect`, centred, keeping its shape; false when the icon face
  // has no such glyph.
  static bool PaintIcon(char32_t codepoint, const UiRect& rect, Color color,
                        std::vector<UiQuad>& out, const GlyphAtlas& atlas = GlyphAtlas::Shared());
  static std::u32string Decode(std::string_view utf8);  // a broken sequence reads as U+FFFD
};

}  // namespace furrow
