#include "app/level_count.h"

// The scene is mostly indentation: the parser skips it sixteen bytes at a time where the
// target has SSE2 (not the page, built without it).
#if defined(__SSE2__)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/regular_file.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

namespace {

// Finds the GameManger's list of levels while the parser reads the scene, keeping no tree:
// for each open object whether its "type" is GameManger and how long its "gameplayLevels"
// array is. The first such object in the file is the answer.
class LevelListFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, LevelListFinder> {
 public:
  // -1: no GameManger with a list of levels.
  int levels() const { return found_; }

  bool Default() { return Value(Kind::Other); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Value(std::string_view(text, length) == "GameManger" ? Kind::GameManger : Kind::Other);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    key_ = Classify(std::string_view(text, length));
    return true;
  }
  bool StartObject() {
    Value(Kind::Other);
    open_.push_back(Open{true, order_++, -1});
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    const Open& object = open_.back();
    if (object.gameManger && object.levels >= 0 && object.order < foundOrder_) {
      found_ = object.levels;
      foundOrder_ = object.order;
    }
    open_.pop_back();
    return true;
  }
  bool StartArray() {
    const bool levelList = Value(Kind::Array) && key_ == KeyKind::Levels && InObject();
    open_.push_back(Open{false, 0, -1});
    open_.back().countsFor = levelList ? static_cast<int>(open_.size()) - 2 : -1;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    open_.pop_back();
    return true;
  }

 private:
  enum class Kind { GameManger, Array, Other };
  enum class KeyKind { Type, Levels, Other };
  struct Open {
    bool object = false;
    long order = 0;   // objects: place in the file
    int levels = -1;  // objects: length of their "gameplayLevels" array, -1 without one
    bool gameManger = false;
    int countsFor = -1;  // arrays: the open object whose list of levels this is
  };

  static KeyKind Classify(std::string_view key) {
    if (key == "type") return KeyKind::Type;
    if (key == "gameplayLevels") return KeyKind::Levels;
    return KeyKind::Other;
  }
  bool InObject() const { return !open_.empty() && open_.back().object; }

  // A value starts where the innermost open object or array is.
  bool Value(Kind kind) {
    if (open_.empty()) return true;
    Open& where = open_.back();
    if (!where.object) {
      if (where.countsFor >= 0) ++open_[static_cast<std::size_t>(where.countsFor)].levels;
      return true;
    }
    // The last of repeated keys counts, as it does in a tree.
    if (key_ == KeyKind::Type) where.gameManger = kind == Kind::GameManger;
    if (key_ == KeyKind::Levels) where.levels = kind == Kind::Array ? 0 : -1;
    return true;
  }

  std::vector<Open> open_;
  KeyKind key_ = KeyKind::Other;
  long order_ = 0;
  int found_ = -1;
  long foundOrder_ = std::numeric_limits<long>::max();
};

}  // namespace

int LevelCount(const std::string& contentDir) {
  // Only the scene's own file, read by the parser without building a tree: the list is there,
  // and reading its parts, or a tree of the whole, would be most of the headless commands'
  // start.
  const std::string file = contentDir + "/scenes/GamePlay.json";
  std::string text, problem;
  if (!ReadRegularFile(file, SceneLoader::kMaxFileBytes, "a content file", text, problem))
    throw std::runtime_error(file + ": " + problem);
  // The scene reader takes a UTF-8 byte-order mark; so does the count.
  const std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // The parser reads up to a terminating zero byte; one inside the text is no JSON either.
  if (text.find('\0') != std::string::npos) throw std::runtime_error(file + ": is not valid JSON");
  // The SSE2 skip loads whole aligned 16-byte blocks, the last one past the terminating zero:
  // zeros after it keep those loads inside the text's own bytes.
  text.append(16, '\0');
  LevelListFinder finder;
  rapidjson::StringStream bytes(text.c_str() + start);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseValidateEncodingFlag>(bytes, finder).IsError())
    throw std::runtime_error(file + ": is not valid JSON");
  if (finder.levels() <= 0)
    throw std::runtime_error(file + ": no GameManger with a list of gameplayLevels, so the " +
                             "number of levels is not known");
  return finder.levels();
}

}  // namespace furrow
