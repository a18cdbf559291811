#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace furrow {

// The field's stages (stubble, furrows, levelled soil, seeded rows, bare soil, each crop) in a
// colour-blind-safe choice: hues along blue and orange, which most colour-blind players see
// apart, and each stage a lightness of its own, so they differ even in grey.
class FieldPalette {
 public:
  // The colour-blind-safe colour of a field stage's model, or none for any other model.
  static std::optional<Color> ColourBlindSafe(std::string_view model);
  // Paints a model's vertices (ten floats each, as ModelPart keeps them) in `colour`, each face
  // keeping how much lighter or darker than the model's average it was; nothing of the object's
  // own colour shows through.
  static void Repaint(std::vector<float>& vertices, Color colour);
};

}  // namespace furrow
