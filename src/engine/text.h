#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_registry.h"

namespace furrow {

// A text label. `text` is kept exactly as written, rich-text tags such as
// "<color=yellow>" included; front ends and logs that want what a player reads use
// VisibleText().
class Text : public Behaviour {
 public:
  static void Describe(TypeBuilder<Text>& type);

  std::string text;
  Color color;
  int fontSize = 36;

  // `text` without its rich-text tags (<b>, <i>, <size=..>, <color=..> and their ends).
  std::string VisibleText() const;
};

}  // namespace furrow
