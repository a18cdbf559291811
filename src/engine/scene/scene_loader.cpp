/*
 * Reads scene and template text, by name, by path or given directly, into shared descriptions, and
 * throws one error holding all the problems the reader returned. The reader calls back into Impl
 * for further files, for templates that the text names and to note included parts. One recursive
 * mutex guards the caches and sets. Templates load entirely under it, while scenes are read and
 * parsed outside it and lock only around the cache.
 */
#include "engine/scene/scene_loader.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/regular_file.h"
#include "engine/scene/scene_reader.h"

namespace furrow {

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

}  // namespace

// The base is built before the member, so Join reads the list before it is moved from.
SceneLoadError::SceneLoadError(std::vector<std::string> problems)
    : std::runtime_error(Join(problems)), problems_(std::move(problems)) {}

struct SceneLoader::Impl : SceneContent {
  std::string contentDir;
  std::recursive_mutex mutex;  // templates load templates
  std::map<std::string, Template> templates;
  std::map<std::string, std::shared_ptr<const SceneDesc>> scenes;  // files do not change in a run
  std::map<std::string, std::string> templateTexts;
  std::set<std::string> loading;
  std::set<std::string> includedParts;

  Template LoadTemplate(const std::string& name);

  std::string ReadText(const std::string& file) override;
  void CheckTemplate(const std::string& name) override { LoadTemplate(name); }
  void NoteInclude(const std::string& part) override {
    std::lock_guard lock(mutex);
    includedParts.insert(part);
  }
};

namespace {

std::string TooLarge(const std::string& file, std::uint64_t size) {
  return file + ": " + std::to_string(size) + " bytes; a content file holds at most " +
         std::to_string(SceneLoader::kMaxFileBytes);
}

// Only a regular file is read: a FIFO or a device in its place would never end.
std::string ReadFile(const std::string& path) {
  std::string text, problem;
  if (!ReadRegularFile(path, SceneLoader::kMaxFileBytes, "a content file", text, problem))
    throw SceneLoadError({path + ": " + problem});
  return text;
}

}  // namespace

std::string SceneLoader::Impl::ReadText(const std::string& file) {
  return ReadFile(contentDir + "/" + file);
}

Template SceneLoader::Impl::LoadTemplate(const std::string& name) {
  // Held for the whole load, so a name found in `loading` was put there by this same thread
  // further up the call chain, not by another thread midway through the same template.
  std::lock_guard lock(mutex);
  auto it = templates.find(name);
  if (it != templates.end()) return it->second;
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
    throw SceneLoadError({"template \"" + name + "\": a template name is a plain word"});
  // If a holds b and b holds a, the second request for a finds its name still here and stops the
  // recursion.
  if (!loading.insert(name).second)
    throw SceneLoadError({"template \"" + name + "\" contains itself"});
  // Takes the name out on every exit, including a throw, so a template that failed can be tried
  // again. It is declared after the insert, so the refused inner call leaves the outer call's
  // entry alone.
  struct Done {
    std::set<std::string>& s;
    std::string n;
    ~Done() { s.erase(n); }
  } done{loading, name};
  std::string file = "templates/" + name + ".json";
  std::string text;
  auto given = templateTexts.find(name);
  if (given != templateTexts.end())
    text = given->second;
  else
    text = ReadFile(contentDir + "/" + file);
  // ReadFile has its own limit; this one also covers text registered through AddTemplateText.
  if (text.size() > kMaxFileBytes) throw SceneLoadError({TooLarge(file, text.size())});
  std::vector<ObjectDesc> roots;
  std::vector<std::string> problems = ReadTemplateText(*this, text, file, roots);
  if (!problems.empty()) throw SceneLoadError(std::move(problems));
  // Relies on the reader leaving a root whenever it reports no problems. A failed read has thrown
  // by now, so it is not cached.
  Template t(name, std::make_shared<const ObjectDesc>(std::move(roots.front())));
  templates.emplace(name, t);
  return t;
}

SceneLoader::SceneLoader(std::string contentDir)
    : impl_(std::make_shared<Impl>()), contentDir_(std::move(contentDir)) {
  impl_->contentDir = contentDir_;
}

std::shared_ptr<const SceneDesc> SceneLoader::ReadScene(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
    throw SceneLoadError({"scene \"" + name + "\": a scene name is a plain word"});
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->scenes.find(name);
    if (it != impl_->scenes.end()) return it->second;
  }
  // Parsed without the lock so that other threads can use the loader meanwhile. If two threads
  // read the same name at once, emplace keeps the first result.
  auto scene = ReadSceneText(ReadFile(contentDir_ + "/scenes/" + name + ".json"),
                             "scenes/" + name + ".json");
  std::lock_guard lock(impl_->mutex);
  impl_->scenes.emplace(name, scene);
  return scene;
}

std::shared_ptr<const SceneDesc> SceneLoader::ReadSceneFile(const std::string& path) {
  return ReadSceneText(ReadFile(path), path);
}

std::shared_ptr<const SceneDesc> SceneLoader::ReadSceneText(const std::string& text,
                                                            const std::string& file) {
  if (text.size() > kMaxFileBytes) throw SceneLoadError({TooLarge(file, text.size())});
  auto scene = std::make_shared<SceneDesc>();
  scene->file = file;
  // The qualifier is needed: inside this member its own name hides the free function that does the
  // reading.
  std::vector<std::string> problems = furrow::ReadSceneText(*impl_, text, file, *scene);
  if (!problems.empty()) throw SceneLoadError(std::move(problems));
  return scene;
}

Template SceneLoader::ReadTemplate(const std::string& name) { return impl_->LoadTemplate(name); }

std::set<std::string> SceneLoader::IncludedParts() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->includedParts;
}

void SceneLoader::AddTemplateText(const std::string& name, const std::string& text) {
  std::lock_guard lock(impl_->mutex);
  impl_->templateTexts[name] = text;
  // Drops the cached template so that the next read of this name uses the new text.
  impl_->templates.erase(name);
}

}  // namespace furrow
