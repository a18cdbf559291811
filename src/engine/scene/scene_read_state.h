#pragma once

// What the reads of one scene (its file and the parts it includes) gather and share: the
// problems found, the paths to check once the whole tree is known, and the count of objects.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/method_info.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_desc.h"

namespace furrow {

// A path or call to be checked once the whole tree is known.
struct PendingCheck {
  enum class Kind { Object, Component, Call, Method } kind = Kind::Object;
  std::string where = {};
  std::string path = {};      // target path (Object/Component/Call) or owner path (Method)
  std::string typeName = {};  // explicit component type (Component with ":Type", Call)
  const FieldInfo* field = nullptr;
  std::string method = {};  // Call/Method
  ArgKind arg = ArgKind::None;
  std::string file = {};  // the file that holds the reference (a scene or an included part)
};

// What the reads of one scene or template and the parts it includes share.
struct ReadState {
  std::vector<std::string> problems;
  std::vector<PendingCheck> checks;
  // Names of objects whose path a message needed before their name was read; the message
  // holds a marker until the end of the read.
  std::vector<std::string> lateNames;
  int includeDepth = 0;
  // Objects described so far, and the files being read (the scene's, then each include's), so a
  // scene that would build too many names the includes that got it there.
  std::size_t objects = 0;
  std::vector<std::string> includeChain;
  std::string tooMany;  // the message once the count passed kMaxObjects

  // False once the scene holds too many objects.
  bool Count(std::size_t more);
  void Problem(const std::string& file, const std::string& where, const std::string& what) {
    problems.push_back(file + ": " + where + ": " + what);
  }
  // Far more than any scene of the game; a part included by many holders, many levels deep,
  // would otherwise grow without bound.
  static constexpr std::size_t kMaxObjects = 200000;
};

// Objects in the subtree, its root included.
std::size_t ObjectsIn(const ObjectDesc& object);

// A message that needs an object's path before its name is read holds this marker, with the
// name's number, until the end of the read.
constexpr char kLateNameStart = '\x01';
constexpr char kLateNameEnd = '\x02';
std::string SubstituteLateNames(std::string text, const std::vector<std::string>& names);

// Fills the late names in, checks every pending path against the finished tree and hands the
// problems over.
std::vector<std::string> Finish(ReadState& state, const std::vector<ObjectDesc>& roots);

}  // namespace furrow
