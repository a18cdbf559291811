/*
 * Loads the game's content through one SceneLoader and gathers the problems instead of stopping at
 * the first. build.json names the scenes to read; templates are found on disk. The files in the
 * scenes and parts folders are then compared with what was listed or included, to find those out
 * of reach. The included parts are asked for only after the scenes and templates have been read.
 */
#include "app/content_check.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "app/level_reach_check.h"
#include "app/ui_content_check.h"
#include "engine/core/regular_file.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

namespace {

namespace fs = std::filesystem;

// Names of the files below `folder` with the extension, without it, relative to `folder`.
std::vector<std::string> Files(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  // A missing folder counts as an empty one, as the iterator would throw on it.
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) {
      // The result has forward slashes and no extension: "scenes/farm/north.json" below "scenes"
      // becomes "farm/north", the form compared with the names in build.json.
      fs::path relative = fs::relative(entry.path(), folder);
      relative.replace_extension();
      names.push_back(relative.generic_string());
    }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& contentDir) {
  std::vector<std::string> problems;
  fs::path root(contentDir);
  std::vector<std::string> scenes;
  try {
    std::string text, problem;
    // A failed read is thrown to the handler below, so it is reported with the same prefix as bad
    // JSON or a missing list.
    if (!ReadRegularFile((root / "build.json").string(), SceneLoader::kMaxFileBytes,
                         "a content file", text, problem))
      throw std::runtime_error(problem);
    nlohmann::json build = nlohmann::json::parse(text);
    // Names are added one at a time, so those before a faulty entry are still checked.
    for (const auto& s : build.at("scenes")) scenes.push_back(s.get<std::string>());
    if (scenes.empty()) problems.push_back("build.json: lists no scene");
  } catch (const std::exception& e) {
    problems.push_back(std::string("build.json: ") + e.what());
  }
  SceneLoader loader(contentDir);
  for (const std::string& scene : scenes) {
    // Caught for each scene, so one that fails to load adds its problems and the next is still
    // read.
    try {
      std::shared_ptr<const SceneDesc> desc = loader.ReadScene(scene);
      std::vector<std::string> ui = CheckUiContent(*desc);
      problems.insert(problems.end(), ui.begin(), ui.end());
      CheckLevelReach(*desc, problems);
    } catch (const SceneLoadError& e) {
      problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
  }
  for (const std::string& file : Files(root / "scenes", ".json"))
    if (std::find(scenes.begin(), scenes.end(), file) == scenes.end())
      problems.push_back("scenes/" + file + ".json: not in build.json, so nothing can load it");
  for (const std::string& name : Files(root / "templates", ".json")) {
    try {
      loader.ReadTemplate(name);
    } catch (const SceneLoadError& e) {
      problems.insert(problems.end(), e.problems().begin(), e.problems().end());
    }
  }
  // Parts are checked inside the files that include them; one that nothing includes is never
  // checked, and never seen by a player.
  std::set<std::string> included = loader.IncludedParts();
  // IncludedParts names parts with their folder and Files without it, hence the prefix.
  for (const std::string& part : Files(root / "parts", ".json"))
    if (!included.count("parts/" + part))
      problems.push_back("parts/" + part + ".json: no scene includes it");
  return problems;
}

// The result serves as an exit status: 0 without problems, 1 with any.
int RunContentCheck(const std::string& contentDir, std::ostream& out) {
  std::vector<std::string> problems = CheckContent(contentDir);
  for (const std::string& p : problems) out << p << "\n";
  if (problems.empty())
    out << contentDir << ": every scene, part and template loads\n";
  else
    out << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in "
        << contentDir << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace furrow
