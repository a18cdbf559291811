#pragma once

// Conversions shared by the scene reader and builder; only they include the JSON library.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"

namespace furrow::scene_json {

inline Vector3 ToVector3(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// "#rrggbb" / "#rrggbbaa".
inline Color ColorFromHex(const std::string& s) {
  auto digit = [&](std::size_t at) {
    char c = s[at];
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
  };
  auto byte = [&](std::size_t at) { return (digit(at) * 16 + digit(at + 1)) / 255.0f; };
  return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
inline Color ToColor(const nlohmann::json& v) {
  if (v.is_string()) return ColorFromHex(v.get_ref<const std::string&>());
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
          v.size() == 4 ? v[3].get<float>() : 1.0f};
}

}  // namespace furrow::scene_json
