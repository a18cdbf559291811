#pragma once

// Reads scene, template and part files straight into their descriptions, event by event, without
// a document tree in between; only the scene loader includes it.

#include <string>
#include <vector>

#include "engine/scene/scene_desc.h"

namespace furrow {

// What a read needs of the loader: the other files of the content folder.
class SceneContent {
 public:
  virtual ~SceneContent() = default;
  // A file by its path under the content folder; throws SceneLoadError.
  virtual std::string ReadText(const std::string& file) = 0;
  // Throws SceneLoadError when the template cannot be used.
  virtual void CheckTemplate(const std::string& name) = 0;
  virtual void NoteInclude(const std::string& part) = 0;
};

// Every problem found, each naming file, object path and field; empty when the text is sound.
// A text that is not JSON, or is nested too deep, gives that one problem.
std::vector<std::string> ReadSceneText(SceneContent& content, const std::string& text,
                                       const std::string& file, SceneDesc& out);
// A template file holds one object, which is appended to `out`.
std::vector<std::string> ReadTemplateText(SceneContent& content, const std::string& text,
                                          const std::string& file, std::vector<ObjectDesc>& out);

}  // namespace furrow
