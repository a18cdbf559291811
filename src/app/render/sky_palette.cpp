/*
 * Turns a sky material into a clear colour by looking its name up in a fixed table. The match is
 * exact, capitals included, so a renamed material falls back to the default without any error.
 */
#include "app/render/sky_palette.h"

#include <map>
#include <string>

#include "engine/core/assets.h"

namespace furrow {

Color SkyPalette::For(const Material* sky) {
  // Built on the first call and kept for the rest of the run.
  static const std::map<std::string, Color> kSkies{
      {"sky_day", {0.53f, 0.75f, 0.92f, 1}},       {"sky_clear", {0.45f, 0.72f, 0.95f, 1}},
      {"sky_bright", {0.6f, 0.82f, 0.98f, 1}},     {"sky_noon", {0.5f, 0.76f, 0.98f, 1}},
      {"sky_morning", {0.72f, 0.82f, 0.9f, 1}},    {"sky_dawn", {0.93f, 0.74f, 0.6f, 1}},
      {"sky_evening", {0.55f, 0.5f, 0.68f, 1}},    {"sky_sunset", {0.96f, 0.6f, 0.42f, 1}},
      {"sky_golden", {0.98f, 0.8f, 0.5f, 1}},      {"sky_hot", {0.85f, 0.82f, 0.65f, 1}},
      {"sky_cloudy", {0.66f, 0.7f, 0.75f, 1}},     {"sky_overcast", {0.6f, 0.63f, 0.66f, 1}},
      {"sky_windy", {0.62f, 0.74f, 0.84f, 1}},     {"sky_autumn", {0.8f, 0.7f, 0.55f, 1}},
      {"sky_autumn_day", {0.7f, 0.76f, 0.82f, 1}}, {"sky_late_summer", {0.64f, 0.78f, 0.88f, 1}},
      {"GarageSky", {0.28f, 0.31f, 0.36f, 1}},
  };
  if (!sky) return {0.1f, 0.12f, 0.1f, 1};
  auto it = kSkies.find(sky->name());
  // The fallback is the same colour as sky_day.
  return it != kSkies.end() ? it->second : Color{0.53f, 0.75f, 0.92f, 1};
}

}  // namespace furrow
