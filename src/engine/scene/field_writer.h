#pragma once

// Writes field values given as scene-file JSON into components; the scene builder and the
// scenario tools share it. Only code that reads files includes this header.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/type_registry.h"

namespace furrow {

class Event;
class GameObject;
class SceneLoader;

class FieldWriter {
 public:
  using Resolve = std::function<GameObject*(const std::string& path)>;
  FieldWriter(Resolve resolve, SceneLoader& loader)
      : resolve_(std::move(resolve)), loader_(loader) {}

  // `value` must already be checked against the field (the scene reader does that); a path
  // that does not resolve leaves the reference empty.
  void Write(const FieldInfo& f, FieldKind kind, void* member, const nlohmann::json& value) const;

 private:
  Component* FindComponent(const std::string& text, const FieldInfo& f) const;
  // The kinds by what they hold: a value as written, a name to resolve, parts of their own.
  static void WriteValue(const FieldInfo& f, FieldKind kind, void* member,
                         const nlohmann::json& value);
  void WriteReference(const FieldInfo& f, FieldKind kind, void* member,
                      const nlohmann::json& value) const;
  void WriteParts(const FieldInfo& f, FieldKind kind, void* member,
                  const nlohmann::json& value) const;
  void WriteCalls(Event& event, const nlohmann::json& calls) const;

  Resolve resolve_;
  SceneLoader& loader_;
};

// The field's current value in scene-file form.
nlohmann::json ReadField(const FieldInfo& f, FieldKind kind, const void* member);

}  // namespace furrow
