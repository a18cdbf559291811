/*
 * Holds the table from icon names to glyph code points and looks names up in it.
 */
#include "app/frontend/ui_icons.h"

namespace furrow {

const std::vector<std::pair<std::string_view, char32_t>>& UiIcons::All() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string_view, char32_t>> icons = {
      {"arrow-left", 0xf060}, {"arrow-right", 0xf061}, {"arrow-up", 0xf062},  {"close", 0xf00d},
      {"coin", 0xf192},       {"gift", 0xf06b},        {"hand-down", 0xf0a7}, {"hand-left", 0xf0a5},
      {"hand-right", 0xf0a4}, {"hand-up", 0xf0a6},     {"home", 0xf015},      {"leaf", 0xf06c},
      {"lock", 0xf023},       {"more", 0xf00a},        {"music", 0xf001},     {"next", 0xf051},
      {"pause", 0xf04c},      {"play", 0xf04b},        {"quit", 0xf011},      {"rate", 0xf005},
      {"restart", 0xf021},    {"settings", 0xf013},    {"share", 0xf1e0},     {"sound", 0xf028},
      {"tick", 0xf00c},       {"trophy", 0xf091},      {"tractor", 0xf0d1},   {"video", 0xf03d},
      {"exit", 0xf08b},       {"target", 0xf041},      {"circle", 0xf111},    {"ring", 0xf10c},
  };
  return icons;
}

std::optional<char32_t> UiIcons::Codepoint(std::string_view name) {
  // A plain search from the front; an unknown name gives nullopt, for which the painter's Icon
  // draws nothing.
  for (const auto& [icon, codepoint] : All())
    if (icon == name) return codepoint;
  return std::nullopt;
}

bool UiIcons::IsDrawnSprite(std::string_view sprite) {
  // These names are not in All(), so Codepoint has no glyph for them; the painter matches them
  // against an image's sprite, not its icon.
  return sprite == "wheel" || sprite == "pedal";
}

}  // namespace furrow
