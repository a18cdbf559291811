#pragma once

// What the values of a scene file must be, and how a message shows one; the scene reader's
// checks share them.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/method_info.h"
#include "engine/core/type_registry.h"

namespace furrow::scene_values {

// A message shows at most this many characters of a value or key.
constexpr std::size_t kShownChars = 60;

// A value as an error shows it: cut short.
std::string Shown(const nlohmann::json& v);

// Whole numbers are read as int: a larger one would wrap.
bool IsInt32(const nlohmann::json& v);
// Numbers are read as float: a larger one would be infinite.
bool IsFloat(const nlohmann::json& v);
bool AreFloats(const nlohmann::json& v, std::size_t count);
bool IsVector3(const nlohmann::json& v);
// "#rrggbb" or "#rrggbbaa".
bool IsColorText(const std::string& s);
// [r, g, b], [r, g, b, a] or a colour text.
bool IsColor(const nlohmann::json& v);
// Not empty, without '/' or ':', which paths use.
bool IsObjectName(const std::string& s);
// "an int", "a string": what a method takes.
const char* ArgName(ArgKind k);

// What a field kind holds, as the checks and the writer take it: a value as written, the name
// of something else (an object, a template, a clip, a method), or fields or items of its own.
enum class FieldHolds { Value, Name, Parts };
FieldHolds WhatItHolds(FieldKind kind);

}  // namespace furrow::scene_values
