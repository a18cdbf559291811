#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace menus_test {

// A content folder of its own for one test: a build list and tiny scenes written as text.
class TempContent {
 public:
  TempContent() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '-';
    // The process id too: two checkouts' suites may run the same test at once.
    dir_ = std::filesystem::temp_directory_path() /
           ("furrow-menus-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // {"Settings", "MainMenu"} becomes "scenes": ["Settings", "MainMenu"]. Names go in unescaped, so
  // they must not contain quotes.
  void Build(const std::vector<std::string>& scenes) {
    std::string list;
    for (const std::string& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    Write("build.json", R"({"format": 1, "scenes": [)" + list + "]}");
  }
  // `objects` is the JSON list of the scene's root objects.
  void Scene(const std::string& name, const std::string& objects) {
    Write("scenes/" + name + ".json",
          R"({"format": 1, "scene": ")" + name + R"(", "objects": )" + objects + "}");
  }
  // The game's own file, as it is in content/.
  void CopyFromGame(const std::string& relative) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::filesystem::copy_file(std::filesystem::path(FURROW_CONTENT_DIR) / relative,
                               dir_ / relative, std::filesystem::copy_options::overwrite_existing);
  }
  std::string path() const { return dir_.string(); }
  // Replaces an existing file but creates no folders. The temporary stream closes at the end of
  // the statement, so the text is on disk before a scene loads.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative) << text;
  }

 private:
  std::filesystem::path dir_;
};

// A world on a fixed 20 ms step.
inline std::unique_ptr<furrow::World> MakeWorld(const std::string& contentDir) {
  auto world = std::make_unique<furrow::World>(furrow::WorldOptions{contentDir});
  world->SetClock(std::make_unique<furrow::FixedClock>(0.02));
  return world;
}

inline furrow::GameObject& Object(furrow::World& world, const std::string& path) {
  furrow::GameObject* go = world.Find(path);
  if (!go) throw std::runtime_error("no object " + path);
  return *go;
}

template <class T>
T& Get(furrow::World& world, const std::string& path) {
  T* c = Object(world, path).GetComponent<T>();
  if (!c) throw std::runtime_error("no such component on " + path);
  return *c;
}

// Looks at the object's own flag: a child of a hidden panel still counts as shown.
inline bool Shown(furrow::World& world, const std::string& path) {
  return Object(world, path).activeSelf();
}

}  // namespace menus_test
