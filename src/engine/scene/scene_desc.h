#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace furrow {

class TypeInfo;

// A checked description of a component: its type and its field values as written.
struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::shared_ptr<const nlohmann::json> fields;  // shared by every cell of a grid
};

// A checked description of an object and its subtree, from a scene or template file.
struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::One();
  std::optional<UiRect> rect;
  std::optional<Visual> visual;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

struct SceneDesc {
  std::string name;
  std::string file;
  std::vector<ObjectDesc> roots;
};

}  // namespace furrow
