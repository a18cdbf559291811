#include "app/render/field_palette.h"

#include <algorithm>

namespace furrow {

namespace {

struct StageColour {
  std::string_view model;
  Color colour;
};

// Lightness from dark to light, in steps a grey picture still shows as the scene is lit: a flat
// cell under the sun comes out lighter than a crop's plants of the same colour.
constexpr StageColour kColourBlindSafe[] = {
    {"cell_furrows", {0.20f, 0.13f, 0.08f, 1}},   // dark brown
    {"cell_seeded", {0.10f, 0.29f, 0.53f, 1}},    // deep blue
    {"crop_pumpkin", {0.80f, 0.23f, 0.00f, 1}},   // orange
    {"cell_levelled", {0.64f, 0.39f, 0.15f, 1}},  // mid brown
    {"cell_wet", {0.12f, 0.21f, 0.40f, 1}},       // dark navy
    {"cell_soil", {0.44f, 0.54f, 0.72f, 1}},      // grey blue
    {"cell_stubble", {0.71f, 0.58f, 0.39f, 1}},   // straw
    {"crop_wheat", {0.88f, 0.66f, 0.20f, 1}},     // yellow
    {"crop_cotton", {0.97f, 0.97f, 0.97f, 1}},    // white
};

constexpr int kFloatsPerVertex = 10;

float Luma(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

}  // namespace

std::optional<Color> FieldPalette::ColourBlindSafe(std::string_view model) {
  for (const StageColour& stage : kColourBlindSafe)
    if (stage.model == model) return stage.colour;
  return std::nullopt;
}

void FieldPalette::Repaint(std::vector<float>& vertices, Color colour) {
  const std::size_t count = vertices.size() / kFloatsPerVertex;
  if (count == 0) return;
  float total = 0;
  for (std::size_t v = 0; v < count; ++v) {
    const float* tint = &vertices[v * kFloatsPerVertex + 6];
    total += Luma(tint[0], tint[1], tint[2]);
  }
  const float mean = std::max(total / static_cast<float>(count), 1e-3f);
  for (std::size_t v = 0; v < count; ++v) {
    float* tint = &vertices[v * kFloatsPerVertex + 6];
    // A rut a little darker, a ridge a little lighter, but never into the next stage's grey.
    const float shade = std::clamp(Luma(tint[0], tint[1], tint[2]) / mean, 0.85f, 1.15f);
    tint[0] = std::min(colour.r * shade, 1.0f);
    tint[1] = std::min(colour.g * shade, 1.0f);
    tint[2] = std::min(colour.b * shade, 1.0f);
    tint[3] = 0;  // the paint share: the stage's colour alone
  }
}

}  // namespace furrow
