#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// The front end's own 5 x 7 pixel font for printable ASCII; no font files or libraries.
// Each glyph sits in a cell of kCellWidth x kCellHeight units, so text needs no kerning.
class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 9;

  // True for the characters the font draws (space to '~').
  static bool Has(char c);
  // Row 0 is the top; bit 4 is the leftmost pixel. A character the font lacks reads as a
  // hollow box, so a missing glyph shows on screen instead of vanishing.
  static std::uint8_t Row(char c, int row);
  // Rows to draw the glyph lower by: the letters that hang below the line.
  static int Drop(char c);
  // Breaks `text` at spaces (and at explicit newlines) into lines of at most `maxColumns`
  // characters; a word longer than a line is cut. Multi-byte characters count as one.
  static std::vector<std::string> Wrap(std::string_view text, int maxColumns);
};

}  // namespace furrow
