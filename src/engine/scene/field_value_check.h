#pragma once

// Checks a component field's value as a scene file writes it against the field's declaration:
// its kind, its range, and the paths, templates and methods it names (paths are checked once
// the whole tree is known).

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/type_registry.h"
#include "engine/scene/scene_read_state.h"
#include "engine/scene/scene_reader.h"

namespace furrow {

class FieldValueCheck {
 public:
  // For the fields of one component of the object at `path` in `file`.
  FieldValueCheck(SceneContent& content, ReadState& state, std::string file, std::string path)
      : content_(content), state_(state), file_(std::move(file)), path_(std::move(path)) {}

  // `field` names it in messages ("Probe.count").
  void Check(const FieldInfo& f, FieldKind kind, const nlohmann::json& v, const std::string& field);

 private:
  // By what the kind holds: a value as written, a name of something else, fields or a list.
  void CheckPlain(const FieldInfo& f, FieldKind kind, const nlohmann::json& v,
                  const std::string& field);
  void CheckReference(const FieldInfo& f, FieldKind kind, const nlohmann::json& v,
                      const std::string& field);
  void CheckContainer(const FieldInfo& f, FieldKind kind, const nlohmann::json& v,
                      const std::string& field);
  void CheckCall(const nlohmann::json& call, const std::string& field);

  void Problem(const std::string& what) { state_.Problem(file_, path_, what); }
  void AddCheck(PendingCheck check) {
    check.file = file_;
    state_.checks.push_back(std::move(check));
  }

  SceneContent& content_;
  ReadState& state_;
  std::string file_;
  std::string path_;
};

}  // namespace furrow
