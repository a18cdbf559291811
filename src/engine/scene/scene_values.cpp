/*
 * Judges single JSON values for the scene checks and cuts them short for messages. The Is…
 * functions only answer yes or no: they test range and shape before a caller converts the value,
 * and they build on each other, with IsFloat under AreFloats and that under the vector and colour
 * tests. Shown drives Render, which stops early on long values. Nothing here keeps state.
 */
#include "engine/scene/scene_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/utf8.h"

namespace furrow::scene_values {

using nlohmann::json;

// Writes `v` until `out` is past the limit, so a huge value costs no more than a short one.
namespace {

void Render(const json& v, std::string& out) {
  if (out.size() > kShownChars) return;
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    // The limit is tested here too, so a long list ends the loop instead of calling Render for
    // each remaining item.
    for (auto it = v.begin(); it != v.end() && out.size() <= kShownChars; ++it) {
      out += first ? "" : ", ";
      first = false;
      if (v.is_object()) out += json(it.key()).dump() + ": ";
      Render(*it, out);
    }
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string()) {
    // dump() throws on broken UTF-8, such as a character cut in half, so the cut goes through
    // Utf8Prefix.
    out += json(Utf8Prefix(v.get_ref<const std::string&>(), kShownChars)).dump();
  } else {
    out += v.dump();
  }
}

}  // namespace

std::string Shown(const json& v) {
  std::string text;
  Render(v, text);
  // 60 bytes stay whole; a longer text keeps at most 57 and gains three dots.
  return text.size() > kShownChars ? std::string(Utf8Prefix(text, kShownChars - 3)) + "..." : text;
}

bool IsInt32(const json& v) {
  // Unsigned comes first: is_number_integer() is true for it as well, and 18446744073709551615
  // read as int64 would turn into -1 and pass.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
         v.get<std::int64_t>() <= INT32_MAX;
}

bool IsFloat(const json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

bool AreFloats(const json& v, std::size_t count) {
  return v.is_array() && v.size() == count && std::all_of(v.begin(), v.end(), IsFloat);
}

bool IsVector3(const json& v) { return AreFloats(v, 3); }

bool IsColorText(const std::string& s) {
  // The size test also makes s[0] and begin() + 1 valid for an empty text.
  return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

bool IsColor(const json& v) {
  if (v.is_string()) return IsColorText(v.get_ref<const std::string&>());
  return AreFloats(v, 3) || AreFloats(v, 4);
}

bool IsObjectName(const std::string& s) {
  return !s.empty() &&
         std::none_of(s.begin(), s.end(), [](char c) { return c == '/' || c == ':'; });
}

const char* ArgName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::String:
      return "a string";
    case ArgKind::Several:
      return "several arguments";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}

FieldHolds WhatItHolds(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::String:
    case FieldKind::OptionalString:
    case FieldKind::Vector3:
    case FieldKind::Color:
    case FieldKind::Enum:
      return FieldHolds::Value;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Template:
    case FieldKind::Clip:
    case FieldKind::Material:
    case FieldKind::MethodName:
      return FieldHolds::Name;
    case FieldKind::Struct:
    case FieldKind::Calls:
    case FieldKind::List:
      return FieldHolds::Parts;
  }
  return FieldHolds::Value;
}

}  // namespace furrow::scene_values
