#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A text label. `text` is kept exactly as written, rich-text tags such as
// "<color=yellow>" included; front ends and logs that want what a player reads use
// VisibleText().
// Where a label's lines sit across its rectangle.
enum class TextAlignment : int { Center, Left, Right };

class Text : public Behaviour {
 public:
  static void Describe(TypeBuilder<Text>& type);

  std::string text;
  Color color;
  int fontSize = 36;
  TextAlignment alignment = TextAlignment::Center;
  bool countUp = false;  // a counter: front ends may show a rise counting up

  // `text` without its rich-text tags (<b>, <i>, <size=..>, <color=..> and their ends).
  std::string VisibleText() const;
  // What a player reads: `text` in the current language (Translation), without its tags.
  std::string ShownText() const;
};

// `text` without the rich-text tags a label draws as styling.
std::string WithoutStyleTags(std::string_view text);

}  // namespace furrow
