#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

// The icons a scene file may name on an Image, in the game's own words, and the glyph of the
// icon font that draws each (Font Awesome 4.7, cut to these by tools/subset_fonts.py).
class UiIcons {
 public:
  static const std::vector<std::pair<std::string_view, char32_t>>& All();
  static std::optional<char32_t> Codepoint(std::string_view name);

  // Pictures the painter draws as shapes of its own: the icon font has none that fits.
  static bool IsDrawnSprite(std::string_view sprite);  // "wheel", "pedal"
};

}  // namespace furrow
