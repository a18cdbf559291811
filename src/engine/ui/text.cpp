#include "engine/ui/text.h"

#include <array>
#include <string_view>

#include "engine/core/translation.h"

namespace furrow {

namespace {

// A tag the label draws as styling rather than as letters.
bool IsStyleTag(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  std::string_view name = tag.substr(0, tag.find('='));
  static constexpr std::array<std::string_view, 5> kNames = {"b", "i", "size", "color", "material"};
  for (std::string_view known : kNames)
    if (name == known) return true;
  return false;
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment, {"center", "left", "right"})
      .Field("countUp", &Text::countUp);
}

std::string Text::VisibleText() const { return WithoutStyleTags(text); }

// Translated whole, tags included, so a translation keeps the colours where its words are.
std::string Text::ShownText() const { return WithoutStyleTags(Translation::Of(text)); }

std::string WithoutStyleTags(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string::npos && IsStyleTag(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace furrow
