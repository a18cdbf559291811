// Scene files as a hostile machine would write them: read, and when they load, built and run
// for a few frames against the game's own content (templates and parts resolve there).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static furrow::SceneLoader loader(FURROW_CONTENT_DIR);
  std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const furrow::SceneDesc> desc;
  try {
    desc = loader.ReadSceneText(text, "fuzz.json");
  } catch (const furrow::SceneLoadError&) {
    return 0;
  }
  furrow::World world(furrow::WorldOptions{FURROW_CONTENT_DIR});
  furrow::SceneBuilder(world).BuildScene(*desc);
  world.RunFrames(3);
  return 0;
}
