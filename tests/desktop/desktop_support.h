#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace furrow::desktop_test {

// Builds a scene in `world` from the objects part of a scene file.
inline void LoadInto(World& world, const std::string& objects) {
  SceneLoader loader(world.contentDir());
  auto desc = loader.ReadSceneText(R"({"format": 1, "objects": )" + objects + "}", "test.json");
  SceneBuilder(world).BuildScene(*desc);
}

}  // namespace furrow::desktop_test
