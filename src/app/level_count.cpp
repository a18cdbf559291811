#include "app/level_count.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace furrow {

namespace {

// The GameManger's list of levels anywhere in the scene's JSON, or null.
const nlohmann::json* LevelList(const nlohmann::json& node) {
  if (node.is_object()) {
    auto type = node.find("type");
    auto levels = node.find("gameplayLevels");
    if (type != node.end() && *type == "GameManger" && levels != node.end() && levels->is_array())
      return &*levels;
  }
  if (node.is_structured())
    for (const nlohmann::json& child : node)
      if (const nlohmann::json* found = LevelList(child)) return found;
  return nullptr;
}

}  // namespace

int LevelCount(const std::string& contentDir) {
  // Only the scene's own file: the list is there, and reading its parts would cost the
  // headless commands' start tens of milliseconds.
  const std::string file = contentDir + "/scenes/GamePlay.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (scene.is_discarded()) throw std::runtime_error(file + ": is not valid JSON");
  const nlohmann::json* levels = LevelList(scene);
  if (!levels || levels->empty())
    throw std::runtime_error(file + ": no GameManger with a list of gameplayLevels, so the " +
                             "number of levels is not known");
  return static_cast<int>(levels->size());
}

}  // namespace furrow
