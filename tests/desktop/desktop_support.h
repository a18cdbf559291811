#pragma once

#include <SDL.h>

#include <string>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace furrow::desktop_test {

// Builds a scene in `world` from the objects part of a scene file.
inline void LoadInto(World& world, const std::string& objects) {
  SceneLoader loader(world.contentDir());
  auto desc = loader.ReadSceneText(R"({"format": 1, "objects": )" + objects + "}", "test.json");
  SceneBuilder(world).BuildScene(*desc);
}

// A left-button press, release or a move to (x, y) in window pixels.
inline SDL_Event MouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

}  // namespace furrow::desktop_test
