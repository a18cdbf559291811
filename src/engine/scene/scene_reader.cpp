#include "engine/scene/scene_reader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/core/utf8.h"
#include "engine/scene/scene_json.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

using nlohmann::json;

namespace {

constexpr std::size_t kShownChars = 60;

// Writes `v` until `out` is past the limit, so a huge value costs no more than a short one.
void Render(const json& v, std::string& out) {
  if (out.size() > kShownChars) return;
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= kShownChars; ++it) {
      out += first ? "" : ", ";
      first = false;
      if (v.is_object()) out += json(it.key()).dump() + ": ";
      Render(*it, out);
    }
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string()) {
    out += json(Utf8Prefix(v.get_ref<const std::string&>(), kShownChars)).dump();
  } else {
    out += v.dump();
  }
}

// A value as an error shows it: cut short.
std::string Shown(const json& v) {
  std::string text;
  Render(v, text);
  return text.size() > kShownChars ? std::string(Utf8Prefix(text, kShownChars - 3)) + "..." : text;
}

// Whole numbers are read as int: a larger one would wrap.
bool IsInt32(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
         v.get<std::int64_t>() <= INT32_MAX;
}

// Numbers are read as float: a larger one would be infinite.
bool IsFloat(const json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

bool AreFloats(const json& v, std::size_t count) {
  return v.is_array() && v.size() == count && std::all_of(v.begin(), v.end(), IsFloat);
}

bool IsVector3(const json& v) { return AreFloats(v, 3); }

bool IsColorText(const std::string& s) {
  return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

bool IsColor(const json& v) {
  if (v.is_string()) return IsColorText(v.get_ref<const std::string&>());
  return AreFloats(v, 3) || AreFloats(v, 4);
}

using scene_json::ToColor;

const std::map<std::string, ShapeKind>& Shapes() {
  static const std::map<std::string, ShapeKind> shapes = {{"box", ShapeKind::Box},
                                                          {"cylinder", ShapeKind::Cylinder},
                                                          {"sphere", ShapeKind::Sphere},
                                                          {"plane", ShapeKind::Plane}};
  return shapes;
}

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
  bool Count(std::size_t more) {
    objects += more;
    if (objects <= kMaxObjects || !tooMany.empty()) return tooMany.empty();
    std::string chain;
    for (const std::string& file : includeChain) chain += (chain.empty() ? "" : " > ") + file;
    tooMany = includeChain.front() + ": builds more than " + std::to_string(kMaxObjects) +
              " objects; the count passed it in " + chain;
    return false;
  }
  // Far more than any scene of the game; a part included by many holders, many levels deep,
  // would otherwise grow without bound.
  static constexpr std::size_t kMaxObjects = 200000;
};

std::size_t ObjectsIn(const ObjectDesc& object) {
  std::size_t count = 1;
  for (const ObjectDesc& child : object.children) count += ObjectsIn(child);
  return count;
}

constexpr char kLateNameStart = '\x01';
constexpr char kLateNameEnd = '\x02';
constexpr int kMaxIncludeDepth = 8;

const char* const kGridForm =
    "a grid entry holds only \"grid\": {rows, columns, spacing, name, cell}";
const char* const kIncludeForm =
    "an include entry is {\"include\": \"parts/Name\"}, a path under content/ without .json";
const char* const kNeedsName = "every object needs a \"name\" without '/' or ':'";

// A name or key may hold the marker bytes too ("\u0001" in the file): only a whole marker
// with a known number is replaced, and anything else is left as written.
std::string SubstituteLateNames(std::string text, const std::vector<std::string>& names) {
  std::size_t at = text.find(kLateNameStart);
  while (at != std::string::npos) {
    const char* end = text.data() + text.size();
    std::size_t id = 0;
    std::from_chars_result number = std::from_chars(text.data() + at + 1, end, id);
    if (number.ec != std::errc() || number.ptr == end || *number.ptr != kLateNameEnd ||
        id >= names.size()) {
      at = text.find(kLateNameStart, at + 1);
      continue;
    }
    std::size_t length = static_cast<std::size_t>(number.ptr - (text.data() + at)) + 1;
    text.replace(at, length, names[id]);
    at = text.find(kLateNameStart, at + names[id].size());
  }
  return text;
}

const char* ArgName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::String:
      return "a string";
    case ArgKind::Several:
      return "several arguments";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}

const ObjectDesc* Find(const std::vector<ObjectDesc>& roots, const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  const std::vector<ObjectDesc>* level = &roots;
  const ObjectDesc* current = nullptr;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    current = nullptr;
    for (const ObjectDesc& d : *level)
      if (d.name == part) current = &d;
    if (!current) return nullptr;
    level = &current->children;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

// Checks every path against the finished tree.
void ResolveChecks(ReadState& state, const std::vector<ObjectDesc>& roots) {
  for (const PendingCheck& c : state.checks) {
    const ObjectDesc* target = Find(roots, c.path);
    if (!target) {
      state.problems.push_back(c.file + ": " + c.where + ": no object at \"" + c.path + "\"");
      continue;
    }
    switch (c.kind) {
      case PendingCheck::Kind::Object:
        break;
      case PendingCheck::Kind::Component: {
        // Every object also carries its transform.
        std::vector<const TypeInfo*> candidates;
        if (TypeOf<Transform>::info) candidates.push_back(TypeOf<Transform>::info);
        for (const ComponentDesc& comp : target->components) candidates.push_back(comp.type);
        bool found = false;
        for (const TypeInfo* type : candidates) {
          if (!c.typeName.empty() && type->name != c.typeName) continue;
          const Component* proto = type->Prototype();
          if (proto && c.field->accepts(proto)) found = true;
        }
        if (!found)
          state.problems.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " +
                                   (c.typeName.empty()
                                        ? c.field->refTypeName()
                                        : c.typeName + " that fits " + c.field->refTypeName()));
        break;
      }
      case PendingCheck::Kind::Call: {
        const ComponentDesc* comp = nullptr;
        for (const ComponentDesc& cd : target->components)
          if (cd.type->name == c.typeName) comp = &cd;
        if (!comp) {
          state.problems.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " +
                                   c.typeName);
          break;
        }
        const MethodInfo* m = comp->type->FindMethod(c.method);
        if (!m) {
          state.problems.push_back(c.file + ": " + c.where + ": " + c.typeName +
                                   " has no method \"" + c.method + "\"");
        } else if (m->arg != c.arg) {
          state.problems.push_back(c.file + ": " + c.where + ": " + c.typeName + "." + c.method +
                                   " takes " + ArgName(m->arg) + ", the call gives " +
                                   ArgName(c.arg));
        }
        break;
      }
      case PendingCheck::Kind::Method: {
        bool found = false;
        for (const ComponentDesc& cd : target->components) {
          const MethodInfo* m = cd.type->FindMethod(c.method);
          if (m && m->arg == ArgKind::None) found = true;
        }
        if (!found)
          state.problems.push_back(c.file + ": " + c.where + ": no component on \"" + c.path +
                                   "\" has a method \"" + c.method + "\" without arguments");
        break;
      }
    }
  }
}

// The keys of an object that are read without a value tree.
enum class Key {
  Other,
  Name,
  Tag,
  Active,
  Position,
  Rotation,
  Scale,
  Rect,
  Shape,
  Color,
  Components,
  Children
};

Key KeyOf(std::string_view k) {
  using namespace std::string_view_literals;
  switch (k.size()) {
    case 3:
      return k == "tag"sv ? Key::Tag : Key::Other;
    case 4:
      return k == "name"sv ? Key::Name : k == "rect"sv ? Key::Rect : Key::Other;
    case 5:
      return k == "scale"sv   ? Key::Scale
             : k == "shape"sv ? Key::Shape
             : k == "color"sv ? Key::Color
                              : Key::Other;
    case 6:
      return k == "active"sv ? Key::Active : Key::Other;
    case 8:
      return k == "position"sv   ? Key::Position
             : k == "rotation"sv ? Key::Rotation
             : k == "children"sv ? Key::Children
                                 : Key::Other;
    case 10:
      return k == "components"sv ? Key::Components : Key::Other;
  }
  return Key::Other;
}

// Names that more than one of the objects has.
std::vector<std::string> Repeated(const std::vector<ObjectDesc>& objects) {
  std::vector<std::string_view> names;
  names.reserve(objects.size());
  for (const ObjectDesc& d : objects) names.push_back(d.name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> repeated;
  for (std::size_t i = 1; i < names.size(); ++i)
    if (names[i] == names[i - 1] && (repeated.empty() || repeated.back() != names[i]))
      repeated.emplace_back(names[i]);
  return repeated;
}

bool IsAscii(const std::string& text) {
  unsigned char high = 0;
  for (char c : text) high |= static_cast<unsigned char>(c);
  return high < 0x80;
}

bool IsObjectName(const std::string& s) {
  return !s.empty() &&
         std::none_of(s.begin(), s.end(), [](char c) { return c == '/' || c == ':'; });
}

// A grid directive while it is read: its settings, and its one cell read as an object.
struct GridRead {
  json settings = json::object();
  ObjectDesc cell;
  bool hasBody = false;  // "grid" held an object
  bool hasCell = false;
  bool cellRead = false;   // the cell was an object
  bool cellNamed = false;  // the cell wrongly has a "name"
  int cellLateName = -1;
};

// Reads one file's events into descriptions. Values that the fast paths do not take (component
// fields, directives' settings, anything malformed) are gathered into small JSON values and
// checked by the same code a tree would be.
class SceneReader {
 public:
  enum class Body { Scene, Object };

  SceneReader(SceneContent& content, ReadState& state, std::string file, std::string basePath)
      : content_(content), state_(state), file_(std::move(file)), base_(std::move(basePath)) {}

  // False when the text as a whole cannot be used; fatal() then says why.
  bool Read(const std::string& text, Body body, std::vector<ObjectDesc>& roots,
            std::string* sceneName) {
    body_ = body;
    roots_ = &roots;
    sceneName_ = sceneName;
    frames_.reserve(32);
    if (!Parse(text)) {
      if (fatal_.empty()) fatal_ = file_ + ": not valid JSON";
      return false;
    }
    if (!formatSeen_)
      return Fatal("\"format\" is missing; this version reads format " +
                   std::to_string(SceneLoader::kFormatVersion));
    if (!bodySeen_)
      return Fatal(std::string("\"") + (body == Body::Scene ? "objects" : "object") +
                   "\" is missing");
    return true;
  }
  const std::string& fatal() const { return fatal_; }

  // The parser's events.
  bool null() { return Value(json(nullptr)); }
  bool boolean(bool b) {
    if (mode_ == Mode::Frames && !frames_.empty() && Top().kind == FrameKind::Object &&
        Top().known == Key::Active) {
      Top().desc->active = b;
      return true;
    }
    return Value(json(b));
  }
  bool number_integer(std::int64_t n) { return Number(json(n)); }
  bool number_unsigned(std::uint64_t n) { return Number(json(n)); }
  bool number_float(double d) { return Number(json(d)); }
  bool string(std::string& s) {
    if (mode_ == Mode::Frames && !frames_.empty() && Top().kind == FrameKind::Object &&
        ObjectString(Top(), s))
      return true;
    return Value(json(s));
  }
  bool start_object(std::size_t) { return Start(true); }
  bool start_array(std::size_t) { return Start(false); }
  bool end_object() { return End(); }
  bool end_array() { return End(); }
  bool key(std::string& k) {
    if (mode_ == Mode::Capture) {
      captureKey_ = k;
      const json& into = *captureStack_.back();
      if (into.is_object() && into.contains(k)) RepeatedKey(k);
      return true;
    }
    Frame& f = Top();
    if (std::find(f.keys.begin(), f.keys.end(), k) != f.keys.end())
      RepeatedKey(k);
    else
      f.keys.push_back(k);
    f.key = k;
    if (f.kind == FrameKind::Object) {
      if (f.entry && f.firstKey && (k == "grid" || k == "include")) {
        f.list->pop_back();
        f.desc = nullptr;
        f.kind = k == "grid" ? FrameKind::GridEntry : FrameKind::IncludeEntry;
        if (f.kind == FrameKind::GridEntry) {
          f.ownGrid = std::make_unique<GridRead>();
          f.grid = f.ownGrid.get();
        }
      }
      f.firstKey = false;
      f.known = KeyOf(k);
    } else if (f.kind == FrameKind::GridEntry || f.kind == FrameKind::IncludeEntry) {
      f.onlyKey = false;
    }
    return true;
  }

 private:
  // RapidJSON's event parser drives the events above: it reads several times faster than
  // nlohmann's, and the small values kept for components stay nlohmann's.
  class Events : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Events> {
   public:
    // Only a \u escape can make half of a surrogate pair: raw bytes are checked as UTF-8.
    Events(SceneReader& reader, bool hasEscapes) : reader_(reader), hasEscapes_(hasEscapes) {}
    bool Null() { return reader_.null(); }
    bool Bool(bool b) { return reader_.boolean(b); }
    // Numbers come as their text: the parser's own exact conversion runs a count-leading-zeros
    // on zero for a zero with a large negative exponent ("0e-30"), which is undefined.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
      if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
        bool negative = text[0] == '-';
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
        std::from_chars_result parsed = negative
                                            ? std::from_chars(text, text + length, signedValue)
                                            : std::from_chars(text, text + length, unsignedValue);
        if (parsed.ec == std::errc())
          return negative ? reader_.number_integer(signedValue)
                          : reader_.number_unsigned(unsignedValue);
      }
      double value = Decimal(text, length);
      if (!std::isfinite(value)) {
        // The parser lets a few such numbers through ("9e308"); they are refused as it refuses
        // "1e400".
        refused_ = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
        return false;
      }
      return reader_.number_float(value);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
      return Text(text, length) && reader_.string(buffer_);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
      return Text(text, length) && reader_.key(buffer_);
    }
    // Why the text was refused, when the parser itself would have let it through.
    const char* refused() const { return refused_; }
    bool StartObject() { return reader_.Start(true); }
    bool EndObject(rapidjson::SizeType) { return reader_.End(); }
    bool StartArray() { return reader_.Start(false); }
    bool EndArray(rapidjson::SizeType) { return reader_.End(); }

   private:
    // The nearest double. The parser ends the copy it hands over with a NUL, and nothing sets
    // a locale, so strtod reads a decimal point; it also gives the signed zero or infinity
    // where from_chars leaves its result untouched, and reads decimals where the standard
    // library's from_chars cannot (the web build's).
    static double Decimal(const char* text, [[maybe_unused]] rapidjson::SizeType length) {
#if defined(__cpp_lib_to_chars)
      double value = 0;
      if (std::from_chars(text, text + length, value).ec == std::errc()) return value;
#endif
      return std::strtod(text, nullptr);
    }

    // The parser lets a lone "\\uDC00" through as bytes that are not UTF-8; nothing after it
    // could show or compare such a string, so it is refused here.
    bool Text(const char* text, rapidjson::SizeType length) {
      buffer_.assign(text, length);
      if (!hasEscapes_) return true;
      for (std::size_t i = buffer_.find('\xED'); i != std::string::npos && i + 1 < buffer_.size();
           i = buffer_.find('\xED', i + 1))
        if (static_cast<unsigned char>(buffer_[i + 1]) >= 0xA0) {
          refused_ = "a \\u escape names half of a surrogate pair";
          return false;
        }
      return true;
    }

    SceneReader& reader_;
    bool hasEscapes_;
    std::string buffer_;  // one string for every key and string value, reused
    const char* refused_ = nullptr;
  };

  // Strict JSON, as the earlier reader took it: UTF-8 checked, a leading byte-order mark
  // skipped, numbers rounded exactly as strtod rounds them, nothing after the value.
  bool Parse(const std::string& text) {
    // Another encoding's mark is named, rather than shown as a byte that cannot be read.
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
      return Fatal("starts with a UTF-16 byte-order mark; scene files are UTF-8");
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    rapidjson::MemoryStream bytes(text.data() + start, text.size() - start);
    Events events(*this, text.find("\\u", start) != std::string::npos);
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag;
    // ASCII text is UTF-8 as it stands; checking it a character at a time is most of a string's
    // cost to the parser.
    rapidjson::ParseResult result =
        IsAscii(text) ? reader.Parse<kFlags>(bytes, events)
                      : reader.Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(bytes, events);
    if (result.Code() == rapidjson::kParseErrorTermination && !events.refused())
      return false;  // fatal_ says why
    std::size_t at = start + (result ? bytes.Tell() : result.Offset());
    const char* why = events.refused() ? events.refused()
                      : result         ? "a NUL byte ends the value"
                                       : rapidjson::GetParseError_En(result.Code());
    if (result && at == text.size()) return true;
    return Fatal("not valid JSON" + Near() + ": " + why + " (" + LineAndColumn(text, at) + ")");
  }

  // "line 3, column 12, near 1e400,": where the parse stopped and a little of what is there.
  static std::string LineAndColumn(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    auto before = text.begin() + static_cast<std::ptrdiff_t>(at);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), before, '\n'));
    auto lineStart = std::find(std::make_reverse_iterator(before), text.rend(), '\n').base();
    std::size_t column = static_cast<std::size_t>(before - lineStart) + 1;
    std::string near = text.substr(at, 20);
    near = near.substr(0, near.find('\n'));
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    return near.empty() ? where
                        : where + ", near " +
                              json(near).dump(-1, ' ', false, json::error_handler_t::replace);
  }

  enum class Mode { Frames, Numbers, Capture };
  enum class FrameKind { Document, Entries, Object, GridEntry, GridBody, IncludeEntry, Components };

  struct Frame {
    FrameKind kind = FrameKind::Object;
    // The frame of the object whose path this frame's paths start from (-1: the base path).
    // For an object, the object it is a child of.
    int outer = -1;
    std::vector<ObjectDesc>* list = nullptr;  // Entries: where entries go; entries: their list
    ObjectDesc* desc = nullptr;               // Object
    std::string key;                          // the key whose value comes next
    Key known = Key::Other;
    bool entry = false;  // an entry of a list: "grid" or "include" as first key make a directive
    bool firstKey = true;
    bool onlyKey = true;  // directives hold one key
    bool named = false;
    bool cell = false;  // a grid's cell, named by the grid
    bool drop = false;
    int lateName = -1;
    std::string path;
    bool pathKnown = false;
    std::vector<std::string> keys;  // read so far: JSON lets a key repeat, the files do not
    std::size_t checksAtStart = 0;
    std::unique_ptr<GridRead> ownGrid;  // GridEntry
    GridRead* grid = nullptr;           // GridEntry, GridBody and the cell
    json include;                       // IncludeEntry
  };

  Frame& Top() { return frames_.back(); }
  int TopIndex() const { return static_cast<int>(frames_.size()) - 1; }

  bool Fatal(const std::string& what) {
    fatal_ = file_ + ": " + what;
    return false;
  }

  // Where the parse is, for a message that ends the read.
  std::string Near() {
    std::string out;
    for (int i = TopIndex(); i >= 0; --i)
      if (frames_[static_cast<std::size_t>(i)].kind == FrameKind::Object) {
        out = " in " + PathOf(i);
        break;
      }
    const std::string& key = mode_ == Mode::Capture ? captureKey_
                             : frames_.empty()      ? out
                                                    : Top().key;
    std::string where = SubstituteLateNames(out, state_.lateNames);
    if (!key.empty() && &key != &out)
      where += " at \"" + std::string(Utf8Prefix(key, kShownChars)) + "\"";
    return where;
  }

  // The last one written would silently win; the file says two things and is refused.
  void RepeatedKey(const std::string& key) {
    std::string where = "/";
    for (int i = TopIndex(); i >= 0; --i)
      if (frames_[static_cast<std::size_t>(i)].kind == FrameKind::Object) {
        where = PathOf(i);
        break;
      }
    if (where == "/" && !base_.empty()) where = base_;
    Problem(where, "\"" + std::string(Utf8Prefix(key, kShownChars)) +
                       "\" is written twice in one object; a key is written once");
  }

  void Problem(const std::string& where, const std::string& what) {
    state_.problems.push_back(file_ + ": " + where + ": " + what);
  }

  void AddCheck(PendingCheck check) {
    check.file = file_;
    state_.checks.push_back(std::move(check));
  }

  const std::string& PathOf(int index) {
    Frame& f = frames_[static_cast<std::size_t>(index)];
    if (!f.pathKnown) {
      std::string name;
      if (f.named) {
        name = f.desc->name;
      } else {
        if (f.lateName < 0) {
          f.lateName = static_cast<int>(state_.lateNames.size());
          state_.lateNames.emplace_back("?");
        }
        name = kLateNameStart + std::to_string(f.lateName) + kLateNameEnd;
      }
      std::string path = OuterPath(f) + "/" + name;
      Frame& again = frames_[static_cast<std::size_t>(index)];
      again.path = std::move(path);
      again.pathKnown = true;
    }
    return frames_[static_cast<std::size_t>(index)].path;
  }
  std::string OuterPath(const Frame& f) { return f.outer >= 0 ? PathOf(f.outer) : base_; }

  void SetName(Frame& f, std::string name) {
    f.desc->name = std::move(name);
    f.named = true;
    f.pathKnown = false;
    if (f.lateName >= 0) state_.lateNames[static_cast<std::size_t>(f.lateName)] = f.desc->name;
  }

  // Number events: gathered while a vector is read.
  bool Number(json&& v) {
    if (mode_ == Mode::Numbers) {
      if (numberCount_ < numbers_.size()) {
        numbers_[numberCount_++] = std::move(v);
        return true;
      }
      NumbersToCapture();
    }
    return Value(std::move(v));
  }

  bool Value(json&& v) {
    if (mode_ == Mode::Numbers) NumbersToCapture();
    if (mode_ == Mode::Capture) {
      CaptureValue(std::move(v));
      return true;
    }
    return Deliver(std::move(v));
  }

  bool Start(bool object) {
    if (++depth_ > SceneLoader::kMaxDepth)
      return Fatal("nested deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels" +
                   Near());
    if (mode_ == Mode::Numbers) NumbersToCapture();
    if (mode_ == Mode::Capture) {
      CaptureStart(object);
      return true;
    }
    if (frames_.empty()) {
      if (!object) return Fatal("the file must hold a JSON object");
      Frame doc;
      doc.kind = FrameKind::Document;
      frames_.push_back(std::move(doc));
      return true;
    }
    const int top = TopIndex();
    Frame& f = Top();
    switch (f.kind) {
      case FrameKind::Document:
        if (body_ == Body::Scene && f.key == "objects") {
          if (object) return Fatal("\"objects\" must be a list");
          bodySeen_ = true;
          PushEntries(*roots_, -1);
          return true;
        }
        if (body_ == Body::Object && f.key == "object" && object) {
          bodySeen_ = true;
          return PushEntry(*roots_, -1);
        }
        break;
      case FrameKind::Entries:
        if (object) return PushEntry(*f.list, f.outer);
        break;
      case FrameKind::Object:
        switch (f.known) {
          case Key::Position:
          case Key::Rotation:
          case Key::Scale:
          case Key::Rect:
          case Key::Color:
            if (object) break;
            mode_ = Mode::Numbers;
            numberCount_ = 0;
            return true;
          case Key::Components:
            if (object) break;
            {
              Frame list;
              list.kind = FrameKind::Components;
              list.outer = top;
              frames_.push_back(std::move(list));
            }
            return true;
          case Key::Children:
            if (object) break;
            PushEntries(f.desc->children, top);
            return true;
          default:
            break;
        }
        break;
      case FrameKind::GridEntry:
        if (object && f.key == "grid" && !f.grid->hasBody) {
          f.grid->hasBody = true;
          Frame body;
          body.kind = FrameKind::GridBody;
          body.outer = f.outer;
          body.grid = f.grid;
          frames_.push_back(std::move(body));
          return true;
        }
        break;
      case FrameKind::GridBody:
        if (object && f.key == "cell" && !f.grid->hasCell) {
          GridRead& grid = *f.grid;
          grid.hasCell = true;
          Frame cell;
          cell.kind = FrameKind::Object;
          cell.outer = f.outer;
          cell.desc = &grid.cell;
          cell.cell = true;
          cell.grid = &grid;
          cell.checksAtStart = state_.checks.size();
          auto name = grid.settings.find("name");
          if (name != grid.settings.end() && name->is_string() &&
              !name->get_ref<const std::string&>().empty()) {
            grid.cell.name = name->get<std::string>() + "_0_0";
            cell.named = true;
          }
          frames_.push_back(std::move(cell));
          return true;
        }
        break;
      case FrameKind::IncludeEntry:
      case FrameKind::Components:
        break;
    }
    mode_ = Mode::Capture;
    captureStack_.clear();
    CaptureStart(object);
    return true;
  }

  void PushEntries(std::vector<ObjectDesc>& list, int outer) {
    Frame entries;
    entries.kind = FrameKind::Entries;
    entries.outer = outer;
    entries.list = &list;
    frames_.push_back(std::move(entries));
  }

  bool PushEntry(std::vector<ObjectDesc>& list, int outer) {
    if (!state_.Count(1)) return TooMany();
    list.emplace_back();
    Frame entry;
    entry.kind = FrameKind::Object;
    entry.outer = outer;
    entry.list = &list;
    entry.desc = &list.back();
    entry.entry = true;
    entry.checksAtStart = state_.checks.size();
    frames_.push_back(std::move(entry));
    return true;
  }

  // Ends this read, and every read it is part of, with the count's message.
  bool TooMany() {
    fatal_ = state_.tooMany;
    return false;
  }

  bool End() {
    --depth_;
    switch (mode_) {
      case Mode::Numbers:
        mode_ = Mode::Frames;
        return DeliverNumbers();
      case Mode::Capture:
        captureStack_.pop_back();
        if (captureStack_.empty()) {
          mode_ = Mode::Frames;
          return Deliver(std::move(captured_));
        }
        return true;
      case Mode::Frames:
        break;
    }
    return Close();
  }

  // Gathered values.
  void CaptureStart(bool object) {
    json container = object ? json::object() : json::array();
    if (captureStack_.empty()) {
      captured_ = std::move(container);
      captureStack_.push_back(&captured_);
      return;
    }
    captureStack_.push_back(Place(std::move(container)));
  }
  void CaptureValue(json&& v) { Place(std::move(v)); }
  json* Place(json&& v) {
    json& into = *captureStack_.back();
    if (into.is_array()) {
      into.push_back(std::move(v));
      return &into.back();
    }
    json& slot = into[captureKey_];
    slot = std::move(v);
    return &slot;
  }
  // A vector that turned out not to be one is gathered whole, to be shown.
  void NumbersToCapture() {
    mode_ = Mode::Capture;
    captured_ = json::array();
    for (std::size_t i = 0; i < numberCount_; ++i) captured_.push_back(numbers_[i]);
    captureStack_.assign(1, &captured_);
  }

  bool DeliverNumbers() {
    Frame& f = Top();
    if (f.kind == FrameKind::Object) {
      bool floats = std::all_of(numbers_.begin(), numbers_.begin() + numberCount_, IsFloat);
      auto at = [&](std::size_t i) { return numbers_[i].get<float>(); };
      if (floats && numberCount_ == 3 &&
          (f.known == Key::Position || f.known == Key::Rotation || f.known == Key::Scale)) {
        Vector3 v{at(0), at(1), at(2)};
        (f.known == Key::Position   ? f.desc->position
         : f.known == Key::Rotation ? f.desc->rotation
                                    : f.desc->scale) = v;
        return true;
      }
      if (floats && numberCount_ == 4 && f.known == Key::Rect) {
        f.desc->rect = UiRect{at(0), at(1), at(2), at(3)};
        return true;
      }
      if (floats && (numberCount_ == 3 || numberCount_ == 4) && f.known == Key::Color) {
        if (!f.desc->visual) f.desc->visual = Visual{};
        f.desc->visual->color = {at(0), at(1), at(2), numberCount_ == 4 ? at(3) : 1.0f};
        return true;
      }
    }
    json list = json::array();
    for (std::size_t i = 0; i < numberCount_; ++i) list.push_back(numbers_[i]);
    return Deliver(std::move(list));
  }

  // Strings an object takes as they come.
  bool ObjectString(Frame& f, std::string& s) {
    switch (f.known) {
      case Key::Name:
        if (f.cell || !IsObjectName(s)) return false;
        SetName(f, s);
        return true;
      case Key::Tag:
        f.desc->tag = s;
        return true;
      case Key::Shape: {
        auto it = Shapes().find(s);
        if (it == Shapes().end()) return false;
        if (!f.desc->visual) f.desc->visual = Visual{};
        f.desc->visual->shape = it->second;
        return true;
      }
      case Key::Color:
        if (!IsColorText(s)) return false;
        if (!f.desc->visual) f.desc->visual = Visual{};
        f.desc->visual->color = scene_json::ColorFromHex(s);
        return true;
      default:
        return false;
    }
  }

  // A whole value for the frame on top, under its current key.
  bool Deliver(json&& v) {
    if (frames_.empty()) return Fatal("the file must hold a JSON object");
    const int top = TopIndex();
    Frame& f = Top();
    switch (f.kind) {
      case FrameKind::Document:
        return DocumentValue(f.key, v);
      case FrameKind::Entries:
        Problem(f.outer >= 0 ? PathOf(f.outer) : (base_.empty() ? "/" : base_),
                "an object must be a JSON object, got " + Shown(v));
        return true;
      case FrameKind::Object:
        ObjectValue(top, v);
        return true;
      case FrameKind::GridEntry:
        f.onlyKey = false;
        return true;
      case FrameKind::GridBody:
        if (f.key == "cell") {
          f.grid->hasCell = true;
          std::string where = OuterPath(f);
          Problem(where.empty() ? "/" : where, "an object must be a JSON object, got " + Shown(v));
        } else {
          f.grid->settings[f.key] = std::move(v);
        }
        return true;
      case FrameKind::IncludeEntry:
        f.include = std::move(v);
        return true;
      case FrameKind::Components:
        if (!v.is_object()) {
          Problem(PathOf(f.outer), "a component needs a \"type\"");
          return true;
        }
        ParseComponent(std::move(v), f.outer, *frames_[static_cast<std::size_t>(f.outer)].desc);
        return true;
    }
    return true;
  }

  bool DocumentValue(const std::string& key, const json& v) {
    if (key == "format") {
      formatSeen_ = true;
      if (!v.is_number_integer())
        return Fatal("\"format\" is missing; this version reads format " +
                     std::to_string(SceneLoader::kFormatVersion));
      if (!IsInt32(v) || v.get<int>() != SceneLoader::kFormatVersion)
        return Fatal("format " + Shown(v) + " is not known; this version reads format " +
                     std::to_string(SceneLoader::kFormatVersion));
      return true;
    }
    if (body_ == Body::Scene && key == "objects") return Fatal("\"objects\" must be a list");
    if (body_ == Body::Scene && key == "scene") {
      if (v.is_string())
        *sceneName_ = v.get<std::string>();
      else
        state_.problems.push_back(file_ + ": \"scene\" must be a string");
      return true;
    }
    if (body_ == Body::Object && key == "object") {
      bodySeen_ = true;
      Problem(base_.empty() ? "/" : base_, "an object must be a JSON object, got " + Shown(v));
      return true;
    }
    if (body_ == Body::Object && key == "template") return true;
    state_.problems.push_back(file_ + ": unknown key \"" + key + "\"");
    return true;
  }

  // The gathered object becomes the component's fields: what is not a field is taken out of
  // it, so the values are never copied.
  void ParseComponent(json&& c, int frame, ObjectDesc& owner) {
    auto typeEntry = c.find("type");
    if (typeEntry == c.end() || !typeEntry->is_string()) {
      Problem(PathOf(frame), "a component needs a \"type\"");
      return;
    }
    const std::string typeName = typeEntry->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->isStruct || !type->create) {
      Problem(PathOf(frame), "unknown component type \"" + typeName + "\"");
      return;
    }
    if (typeName == "Transform") {
      Problem(PathOf(frame),
              "the transform is written as position, rotation and scale on the object");
      return;
    }
    ComponentDesc desc;
    desc.type = type;
    c.erase(typeEntry);
    for (auto it = c.begin(); it != c.end();) {
      const std::string& key = it.key();
      json& value = *it;
      bool keep = false;
      if (key == "enabled") {
        const Component* proto = type->Prototype();
        if (!dynamic_cast<const Behaviour*>(proto))
          Problem(PathOf(frame),
                  typeName + ".enabled: a " + typeName +
                      " cannot be switched off; it takes part while its object is active");
        else if (value.is_boolean())
          desc.enabled = value.get<bool>();
        else
          Problem(PathOf(frame), typeName + ".enabled: must be true or false");
      } else if (const FieldInfo* field = type->FindField(key); !field) {
        Problem(PathOf(frame),
                typeName + "." + key + ": " + typeName + " has no field \"" + key + "\"");
      } else if (field->runtime) {
        Problem(PathOf(frame), typeName + "." + key +
                                   ": is kept by the game while it runs; a scene cannot set it");
      } else {
        CheckValue(*field, field->kind, value, frame, typeName + "." + key);
        keep = true;
      }
      it = keep ? std::next(it) : c.erase(it);
    }
    desc.fields = std::make_shared<const json>(std::move(c));
    owner.components.push_back(std::move(desc));
  }

  void CheckValue(const FieldInfo& f, FieldKind kind, const json& v, int frame,
                  const std::string& field) {
    auto bad = [&](const std::string& expected) {
      Problem(PathOf(frame), field + ": expected " + expected + ", got " + Shown(v));
    };
    switch (kind) {
      case FieldKind::Bool:
        if (!v.is_boolean()) bad("true or false");
        break;
      case FieldKind::Int:
        if (!IsInt32(v)) bad("a whole number");
        break;
      case FieldKind::Float:
        if (!IsFloat(v)) bad("a number");
        break;
      case FieldKind::String:
        if (!v.is_string()) bad("a string");
        break;
      case FieldKind::OptionalString:
        if (!v.is_null() && !v.is_string()) bad("a string (or null)");
        break;
      case FieldKind::Vector3:
        if (!IsVector3(v)) bad("[x, y, z]");
        break;
      case FieldKind::Color:
        if (!IsColor(v)) bad("[r, g, b], [r, g, b, a] or \"#rrggbb\"");
        break;
      case FieldKind::Enum: {
        bool ok =
            IsInt32(v) && v.get<int>() >= 0 &&
            static_cast<std::size_t>(v.get<int>()) < std::max<std::size_t>(f.enumNames.size(), 1);
        if (v.is_string())
          ok = std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>()) !=
               f.enumNames.end();
        if (!ok) {
          std::string names;
          for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
          bad("one of " + names);
        }
        break;
      }
      case FieldKind::ObjectRef:
        if (v.is_null()) break;
        if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0 ||
            v.get<std::string>().find(':') != std::string::npos) {
          bad("an object path such as \"/Canvas/Panel\" (or null)");
          break;
        }
        AddCheck({PendingCheck::Kind::Object, PathOf(frame) + ": " + field, v.get<std::string>()});
        break;
      case FieldKind::ComponentRef: {
        if (v.is_null()) break;
        if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0) {
          bad("a path such as \"/Canvas/Okay\" or \"/Canvas/Okay:Button\" (or null)");
          break;
        }
        std::string text = v.get<std::string>();
        std::size_t colon = text.find(':');
        PendingCheck check{PendingCheck::Kind::Component, PathOf(frame) + ": " + field,
                           text.substr(0, colon)};
        if (colon != std::string::npos) check.typeName = text.substr(colon + 1);
        check.field = &f;
        AddCheck(std::move(check));
        break;
      }
      case FieldKind::Template: {
        if (v.is_null()) break;
        const std::string prefix = "template:";
        if (!v.is_string() || v.get<std::string>().rfind(prefix, 0) != 0) {
          bad("\"template:Name\" (or null)");
          break;
        }
        try {
          content_.CheckTemplate(v.get<std::string>().substr(prefix.size()));
        } catch (const SceneLoadError& e) {
          Problem(PathOf(frame), field + ": template \"" +
                                     v.get<std::string>().substr(prefix.size()) +
                                     "\" cannot be used:\n  " + e.what());
        }
        break;
      }
      case FieldKind::Clip:
      case FieldKind::Material:
        if (!v.is_null() && (!v.is_string() || v.get<std::string>().empty()))
          bad("a name (or null)");
        break;
      case FieldKind::MethodName:
        if (!v.is_string()) {
          bad("a method name");
          break;
        }
        AddCheck({PendingCheck::Kind::Method, PathOf(frame) + ": " + field, PathOf(frame), "",
                  nullptr, v.get<std::string>()});
        break;
      case FieldKind::Struct: {
        const TypeInfo* st = f.structType ? f.structType() : nullptr;
        if (!v.is_object() || !st) {
          bad("an object of fields");
          break;
        }
        for (auto& [key, value] : v.items()) {
          const FieldInfo* sub = st->FindField(key);
          if (!sub) {
            Problem(PathOf(frame),
                    field + "." + key + ": " + st->name + " has no field \"" + key + "\"");
            continue;
          }
          CheckValue(*sub, sub->kind, value, frame, field + "." + key);
        }
        break;
      }
      case FieldKind::Calls:
        if (!v.is_array()) {
          bad("a list of calls");
          break;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
          CheckCall(v[i], frame, field + "[" + std::to_string(i) + "]");
        break;
      case FieldKind::List:
        if (!v.is_array()) {
          bad("a list");
          break;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
          CheckValue(f, f.elementKind, v[i], frame, field + "[" + std::to_string(i) + "]");
        break;
    }
  }

  void CheckCall(const json& call, int frame, const std::string& field) {
    std::string where = PathOf(frame) + ": " + field;
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() ||
        !call.contains("component") || !call["component"].is_string() || !call.contains("method") ||
        !call["method"].is_string()) {
      state_.problems.push_back(file_ + ": " + where +
                                ": a call needs \"target\", \"component\" and \"method\", got " +
                                Shown(call));
      return;
    }
    PendingCheck check{PendingCheck::Kind::Call,
                       where,
                       call["target"].get<std::string>(),
                       call["component"].get<std::string>(),
                       nullptr,
                       call["method"].get<std::string>()};
    int args = 0;
    for (auto& [key, value] : call.items()) {
      if (key == "target" || key == "component" || key == "method") continue;
      ++args;
      bool ok =
          (key == "int" && IsInt32(value)) || (key == "float" && IsFloat(value)) ||
          (key == "string" && value.is_string()) ||
          (key == "object" && value.is_string() && value.get<std::string>().rfind('/', 0) == 0);
      if (!ok) {
        state_.problems.push_back(file_ + ": " + where + ": unknown or wrong argument \"" + key +
                                  "\": " + Shown(value));
        continue;
      }
      check.arg = key == "int"      ? ArgKind::Int
                  : key == "float"  ? ArgKind::Float
                  : key == "string" ? ArgKind::String
                                    : ArgKind::Object;
      if (key == "object")
        AddCheck({PendingCheck::Kind::Object, where + ".object", value.get<std::string>()});
    }
    if (args > 1)
      state_.problems.push_back(file_ + ": " + where + ": a call takes at most one argument");
    AddCheck(std::move(check));
  }

  // A value of an object's key that the fast paths did not take: checked as a tree would be.
  void ObjectValue(int index, const json& value) {
    Frame& f = frames_[static_cast<std::size_t>(index)];
    const std::string& key = f.key;
    if (key == "name") {
      if (f.cell && f.grid)
        f.grid->cellNamed = true;
      else if (value.is_string() && IsObjectName(value.get_ref<const std::string&>()))
        SetName(f, value.get<std::string>());
      return;
    }
    if (f.entry && (key == "grid" || key == "include")) {
      Problem(OuterPath(f) + "/<" + key + ">", key == "grid" ? kGridForm : kIncludeForm);
      f.drop = true;
      return;
    }
    ObjectDesc& desc = *f.desc;
    if (key == "tag") {
      Problem(PathOf(index), "\"tag\" must be a string");
    } else if (key == "active") {
      Problem(PathOf(index), "\"active\" must be true or false");
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Problem(PathOf(index), "\"" + key + "\" must be [x, y, z], got " + Shown(value));
    } else if (key == "rect") {
      Problem(PathOf(index), "\"rect\" must be [x, y, width, height], got " + Shown(value));
    } else if (key == "shape") {
      Problem(PathOf(index),
              "\"shape\" must be box, cylinder, sphere or plane, got " + Shown(value));
    } else if (key == "color") {
      if (IsColor(value)) {
        if (!desc.visual) desc.visual = Visual{};
        desc.visual->color = ToColor(value);
        return;
      }
      Problem(PathOf(index),
              "\"color\" must be [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + Shown(value));
    } else if (key == "components") {
      Problem(PathOf(index), "\"components\" must be a list");
    } else if (key == "children") {
      Problem(PathOf(index), "\"children\" must be a list");
    } else {
      Problem(PathOf(index), "unknown key \"" + key + "\"");
    }
  }

  bool Close() {
    Frame& f = Top();
    switch (f.kind) {
      case FrameKind::Document:
      case FrameKind::Components:
      case FrameKind::GridBody:
        break;
      case FrameKind::Entries:
        if (f.outer >= 0)
          for (const std::string& name : Repeated(*f.list))
            Problem(PathOf(f.outer),
                    "two children are named \"" + name + "\"; paths must be unique");
        break;
      case FrameKind::Object:
        if (f.cell) {
          f.grid->cellRead = true;
          f.grid->cellLateName = f.lateName;
          break;
        }
        if (!f.named) {
          Problem(OuterPath(f) + "/?", kNeedsName);
          f.drop = true;
        }
        if (f.lateName >= 0 && !f.named)
          state_.lateNames[static_cast<std::size_t>(f.lateName)] = "?";
        if (f.drop) {
          // Nothing inside an object that is not built is checked against the tree.
          state_.checks.resize(f.checksAtStart);
          f.list->pop_back();
        }
        break;
      case FrameKind::GridEntry:
        if (!f.onlyKey || !f.grid->hasBody)
          Problem(OuterPath(f) + "/<grid>", kGridForm);
        else if (!FinishGrid(f))
          return TooMany();
        break;
      case FrameKind::IncludeEntry: {
        std::string outer = OuterPath(f);
        std::vector<ObjectDesc>* list = f.list;
        json name = std::move(f.include);
        bool only = f.onlyKey;
        frames_.pop_back();
        Include(only, name, outer, *list);
        return state_.tooMany.empty() || TooMany();
      }
    }
    frames_.pop_back();
    return true;
  }

  // False when its cells would make the scene too large.
  bool FinishGrid(Frame& f) {
    GridRead& grid = *f.grid;
    const json& g = grid.settings;
    std::string where = OuterPath(f) + "/<grid>";
    for (auto& [key, value] : g.items())
      if (key != "rows" && key != "columns" && key != "spacing" && key != "origin" && key != "name")
        Problem(where, "unknown grid key \"" + key + "\"");
    auto count = [&](const char* key) {
      auto it = g.find(key);
      if (it == g.end() || !IsInt32(*it) || it->get<int>() < 1 || it->get<int>() > 1000) {
        Problem(where, std::string("\"") + key + "\" must be a whole number from 1 to 1000");
        return 0;
      }
      return it->get<int>();
    };
    int rows = count("rows");
    int columns = count("columns");
    auto spacing = g.find("spacing");
    if (spacing == g.end() || !AreFloats(*spacing, 2)) {
      Problem(where, "\"spacing\" must be [along x, along z]");
      return true;
    }
    Vector3 origin;
    if (auto it = g.find("origin"); it != g.end()) {
      if (!IsVector3(*it)) {
        Problem(where, "\"origin\" must be [x, y, z]");
        return true;
      }
      origin = scene_json::ToVector3(*it);
    }
    auto nameIt = g.find("name");
    if (nameIt == g.end() || !nameIt->is_string() ||
        nameIt->get_ref<const std::string&>().empty()) {
      Problem(where, "\"name\" must name the cells");
      return true;
    }
    if (!grid.hasCell) {
      Problem(where, "\"cell\" must describe one cell");
      return true;
    }
    std::string name = nameIt->get<std::string>();
    if (grid.cellLateName >= 0)
      state_.lateNames[static_cast<std::size_t>(grid.cellLateName)] = name + "_0_0";
    if (!grid.cellRead || rows == 0 || columns == 0) return true;
    if (grid.cellNamed) Problem(where, "a grid cell takes its name from the grid");
    if (!state_.Count(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) *
                      ObjectsIn(grid.cell)))
      return false;
    float dx = (*spacing)[0].get<float>(), dz = (*spacing)[1].get<float>();
    // The cell is checked once; every cell shares its component values.
    ObjectDesc& cell = grid.cell;
    Vector3 base = cell.position;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        ObjectDesc copy = cell;
        copy.name = name + "_" + std::to_string(r) + "_" + std::to_string(c);
        copy.position = origin + base + Vector3{c * dx, 0, r * dz};
        f.list->push_back(std::move(copy));
      }
    return true;
  }

  // An object kept in a file of its own, read in place.
  void Include(bool only, const json& name, const std::string& outer,
               std::vector<ObjectDesc>& list) {
    std::string where = outer + "/<include>";
    if (!only || !name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().find_first_of("\\.") != std::string::npos ||
        name.get_ref<const std::string&>().front() == '/') {
      Problem(where, kIncludeForm);
      return;
    }
    const std::string& part = name.get_ref<const std::string&>();
    content_.NoteInclude(part);
    if (state_.includeDepth >= kMaxIncludeDepth) {
      Problem(where, "includes nest too deep (an include includes itself?)");
      return;
    }
    std::string file = part + ".json";
    std::string text;
    try {
      text = content_.ReadText(file);
    } catch (const SceneLoadError& e) {
      state_.problems.insert(state_.problems.end(), e.problems().begin(), e.problems().end());
      return;
    }
    // Problems inside the part name the part's file.
    ++state_.includeDepth;
    state_.includeChain.push_back(file);
    SceneReader reader(content_, state_, file, outer);
    if (!reader.Read(text, Body::Object, list, nullptr) && state_.tooMany.empty())
      state_.problems.push_back(reader.fatal());
    state_.includeChain.pop_back();
    --state_.includeDepth;
  }

 private:
  SceneContent& content_;
  ReadState& state_;
  std::string file_;
  std::string base_;  // the path of the object an included part is read into
  Body body_ = Body::Scene;
  std::vector<ObjectDesc>* roots_ = nullptr;
  std::string* sceneName_ = nullptr;
  bool formatSeen_ = false;
  bool bodySeen_ = false;
  std::string fatal_;
  int depth_ = 0;
  std::vector<Frame> frames_;
  Mode mode_ = Mode::Frames;
  std::array<json, 4> numbers_;
  std::size_t numberCount_ = 0;
  json captured_;
  std::vector<json*> captureStack_;
  std::string captureKey_;
};

std::vector<std::string> Finish(ReadState& state, const std::vector<ObjectDesc>& roots) {
  if (!state.lateNames.empty())
    for (PendingCheck& c : state.checks) {
      c.where = SubstituteLateNames(c.where, state.lateNames);
      c.path = SubstituteLateNames(c.path, state.lateNames);
    }
  ResolveChecks(state, roots);
  if (!state.lateNames.empty())
    for (std::string& p : state.problems) p = SubstituteLateNames(p, state.lateNames);
  return std::move(state.problems);
}

}  // namespace

std::vector<std::string> ReadSceneText(SceneContent& content, const std::string& text,
                                       const std::string& file, SceneDesc& out) {
  ReadState state;
  state.includeChain = {file};
  SceneReader reader(content, state, file, "");
  if (!reader.Read(text, SceneReader::Body::Scene, out.roots, &out.name)) return {reader.fatal()};
  for (const std::string& name : Repeated(out.roots))
    state.problems.push_back(file + ": two root objects are named \"" + name + "\"");
  return Finish(state, out.roots);
}

std::vector<std::string> ReadTemplateText(SceneContent& content, const std::string& text,
                                          const std::string& file, std::vector<ObjectDesc>& out) {
  ReadState state;
  state.includeChain = {file};
  SceneReader reader(content, state, file, "");
  if (!reader.Read(text, SceneReader::Body::Object, out, nullptr)) return {reader.fatal()};
  if (out.size() != 1 && state.problems.empty())
    state.problems.push_back(file + ": \"object\" must be one object");
  return Finish(state, out);
}

}  // namespace furrow
