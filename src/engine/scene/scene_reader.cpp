/*
 * Turns the text of a scene or template into ObjectDesc trees directly from parser events.
 * SceneReader keeps a stack of frames for the objects and lists it reads itself, and gathers
 * everything else into small JSON values that are delivered to the frame on top. Ordinary mistakes
 * go into the shared ReadState and reading continues, while a handler that returns false ends the
 * parse with a fatal message. An included part is read by a nested SceneReader on the same state,
 * and the entry points call Finish once all names are known.
 */
#include "engine/scene/scene_reader.h"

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
#include "engine/scene/field_value_check.h"
#include "engine/scene/json_events.h"
#include "engine/scene/scene_grid.h"
#include "engine/scene/scene_json.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_read_state.h"
#include "engine/scene/scene_values.h"

namespace furrow {

using nlohmann::json;
using namespace scene_values;

namespace {

// A file name under content/models without its ".glb".
bool IsModelName(const std::string& s) {
  return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
  });
}

using scene_json::ToColor;

const std::map<std::string, ShapeKind>& Shapes() {
  static const std::map<std::string, ShapeKind> shapes = {{"box", ShapeKind::Box},
                                                          {"cylinder", ShapeKind::Cylinder},
                                                          {"sphere", ShapeKind::Sphere},
                                                          {"plane", ShapeKind::Plane}};
  return shapes;
}

// The first file is at depth 0, so eight parts can be nested in each other and a ninth is refused.
// This also ends a part that includes itself.
constexpr int kMaxIncludeDepth = 8;

const char* const kGridForm =
    "a grid entry holds only \"grid\": {rows, columns, spacing, name, cell}";
const char* const kIncludeForm =
    "an include entry is {\"include\": \"parts/Name\"}, a path under content/ without .json";
const char* const kNeedsName = "every object needs a \"name\" without '/' or ':'";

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
  Model,
  Components,
  Children
};

// Branching on the length first leaves at most four comparisons for a key. "grid" and "include"
// give Other as well: they are compared by text where an entry begins.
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
             : k == "model"sv ? Key::Model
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
  // Views into the objects' own names, good only while the list is left unchanged. Sorting puts
  // equal names side by side, so A, B, A, A becomes A, A, A, B and A is reported once.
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

// Reads one file's events into descriptions. Values that the fast paths do not take (component
// fields, directives' settings, anything malformed) are gathered into small JSON values and
// checked by the same code a tree would be.
class SceneReader {
 public:
  // Scene expects a list under "objects"; Object expects a single object under "object", as
  // templates and included parts have.
  enum class Body { Scene, Object };

  SceneReader(SceneContent& content, ReadState& state, std::string file, std::string basePath)
      : content_(content), state_(state), file_(std::move(file)), base_(std::move(basePath)) {}

  // False when the text as a whole cannot be used; fatal() then says why.
  bool Read(const std::string& text, Body body, std::vector<ObjectDesc>& roots,
            std::string* sceneName) {
    body_ = body;
    roots_ = &roots;
    sceneName_ = sceneName;
    // The stack can still grow past this, and growing moves the frames. A Frame reference must
    // therefore not be used after a push; frames refer to each other by index.
    frames_.reserve(32);
    if (!Parse(text)) {
      if (fatal_.empty()) fatal_ = file_ + ": not valid JSON";
      return false;
    }
    // Checked after the parse because the keys of the document may come in any order.
    if (!formatSeen_)
      return Fatal("\"format\" is missing; this version reads format " +
                   std::to_string(SceneLoader::kFormatVersion));
    // The format may be written after the objects, so the reader only remembers the first object
    // with a model and judges it here. One problem is given per file, however many models it
    // names.
    if (format_ < SceneLoader::kFirstModelFormat && !firstModel_.empty())
      Problem(firstModel_, "\"model\" needs format " +
                               std::to_string(SceneLoader::kFirstModelFormat) + " or later");
    if (!bodySeen_)
      return Fatal(std::string("\"") + (body == Body::Scene ? "objects" : "object") +
                   "\" is missing");
    return true;
  }
  const std::string& fatal() const { return fatal_; }

  // The parser's events.
  bool null() { return Value(json(nullptr)); }
  bool boolean(bool b) {
    // The stack is still empty when the whole text is a bare value, so it is tested before Top.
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
    // While gathering, the key is only kept until Place stores the value that follows it.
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
      // PushEntry has already added an empty description for this entry. When the first key shows
      // a directive, that description is the last in the list and is taken out again, and the
      // frame changes its kind. A directive key that comes later is refused in ObjectValue.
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
      // The key that made the frame a directive went through the branch above, so any key arriving
      // here is a further one.
      f.onlyKey = false;
    }
    return true;
  }

 private:
  // A leading UTF-8 byte-order mark is skipped.
  bool Parse(const std::string& text) {
    // Another encoding's mark is named, rather than shown as a byte that cannot be read.
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
      return Fatal("starts with a UTF-16 byte-order mark; scene files are UTF-8");
    // The offset is handed to the parser instead of cutting the text, so the line and column of an
    // error are worked out on the whole text.
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    JsonParse parse = ParseJsonEvents(text, start, *this);
    if (parse.ok) return true;
    // One of the handlers returned false, and its own message must not be replaced by a syntax
    // error.
    if (parse.stopped) return false;  // fatal_ says why
    return Fatal("not valid JSON" + Near() + ": " + parse.why + " (" +
                 LineAndColumn(text, parse.offset) + ")");
  }

  // Frames passes events to the frame on top, Numbers collects up to four numbers of a vector, and
  // Capture builds a JSON value from everything that arrives. Numbers can turn into Capture
  // midway; both return to Frames when their outermost list or object ends.
  enum class Mode { Frames, Numbers, Capture };
  enum class FrameKind { Document, Entries, Object, GridEntry, GridBody, IncludeEntry, Components };

  struct Frame {
    FrameKind kind = FrameKind::Object;
    // The frame of the object whose path this frame's paths start from (-1: the base path).
    // For an object, the object it is a child of.
    int outer = -1;
    std::vector<ObjectDesc>* list = nullptr;  // Entries: where entries go; entries: their list
    // Points into the list that holds the entry. It stays good while the frame is open, because
    // siblings are added only after this entry has closed.
    ObjectDesc* desc = nullptr;               // Object
    std::string key;                          // the key whose value comes next
    Key known = Key::Other;
    bool entry = false;  // an entry of a list: "grid" or "include" as first key make a directive
    bool firstKey = true;
    bool onlyKey = true;  // directives hold one key
    // Set once a valid name is known; an entry that closes without it is reported and removed.
    bool named = false;
    bool cell = false;  // a grid's cell, named by the grid
    // The entry is removed from its list, along with its pending checks, when the frame closes.
    bool drop = false;
    // Index into the shared late names, or -1 as long as no path was needed before the name.
    int lateName = -1;
    std::string path;
    bool pathKnown = false;
    std::vector<std::string> keys;  // read so far: JSON lets a key repeat, the files do not
    // Number of pending checks when the object opened. Those from here on belong to the object or
    // to something inside it.
    std::size_t checksAtStart = 0;
    // Kept on the heap so that the pointers held by the body and cell frames survive a move of the
    // frame stack.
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
    // With no frame open the empty `out` serves as the key, and the comparison of addresses below
    // keeps it from being shown.
    const std::string& key = mode_ == Mode::Capture ? captureKey_
                             : frames_.empty()      ? out
                                                    : Top().key;
    // A fatal message of the first file is returned without going through Finish, so its markers
    // are replaced here. A name that has not been read yet shows as "?".
    std::string where = SubstituteLateNames(out, state_.lateNames);
    if (!key.empty() && &key != &out)
      where += " at \"" + std::string(Utf8Prefix(key, kShownChars)) + "\"";
    return where;
  }

  // The last one written would silently win; the file says two things and is refused.
  void RepeatedKey(const std::string& key) {
    // The place named is the nearest open object, otherwise the object an included part is read
    // into, and "/" when there is neither.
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
    state_.Problem(file_, where, what);
  }

  void AddCheck(PendingCheck check) {
    check.file = file_;
    state_.checks.push_back(std::move(check));
  }

  // Builds the path on first use, going outward through the enclosing objects, and keeps it in the
  // frame. If the name is still unread, a number is reserved and a marker takes its place: with no
  // late names so far, a child of "/House" becomes "/House/" plus the marker for 0. SetName later
  // stores the real name under that number.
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
    // A path built earlier may hold the marker. Dropping it makes later messages use the plain
    // name, while the earlier ones are filled in at the end through lateNames.
    f.pathKnown = false;
    if (f.lateName >= 0) state_.lateNames[static_cast<std::size_t>(f.lateName)] = f.desc->name;
  }

  // Number events: gathered while a vector is read.
  bool Number(json&& v) {
    if (mode_ == Mode::Numbers) {
      // A fifth number shows that the list is no vector this reader knows: the four stored ones
      // move into a gathered list and the fifth is appended to it.
      if (numberCount_ < numbers_.size()) {
        numbers_[numberCount_++] = std::move(v);
        return true;
      }
      NumbersToCapture();
    }
    return Value(std::move(v));
  }

  bool Value(json&& v) {
    // Only numbers come through Number, so a string, boolean or null inside a vector ends the fast
    // path here.
    if (mode_ == Mode::Numbers) NumbersToCapture();
    if (mode_ == Mode::Capture) {
      CaptureValue(std::move(v));
      return true;
    }
    return Deliver(std::move(v));
  }

  bool Start(bool object) {
    // Counts each open object and list, whether it has a frame or is being gathered; End takes one
    // off again. A nested reader starts its own count at zero.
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
    bool taken = true;
    // False stops the parse. An object or list the frame merely does not handle is signalled
    // through `taken` and gathered instead.
    if (!StartInFrame(object, taken)) return false;
    if (taken) return true;
    mode_ = Mode::Capture;
    captureStack_.clear();
    CaptureStart(object);
    return true;
  }

  // An object or list the frame on top reads itself, as a frame of its own or as a vector;
  // `taken` false leaves it to be gathered whole as a value.
  bool StartInFrame(bool object, bool& taken) {
    Frame& f = Top();
    switch (f.kind) {
      case FrameKind::Document:
        if (body_ == Body::Scene && f.key == "objects") {
          if (object) return Fatal("\"objects\" must be a list");
          bodySeen_ = true;
          // The outer index -1 makes the paths of these entries start from the base path.
          PushEntries(*roots_, -1);
          return true;
        }
        // Any other type under "object" is gathered and reported by DocumentValue.
        if (body_ == Body::Object && f.key == "object" && object) {
          bodySeen_ = true;
          return PushEntry(*roots_, -1);
        }
        break;
      case FrameKind::Entries:
        // A list among the entries is not taken. It is gathered whole so that Deliver can show it
        // in the problem.
        if (object) return PushEntry(*f.list, f.outer);
        break;
      case FrameKind::Object:
        if (!object && StartListOfObject()) return true;
        break;
      case FrameKind::GridEntry:
        // Only the first body gets a frame. A further one is gathered and dropped by Deliver, and
        // the entry fails for holding more than one key.
        if (object && f.key == "grid" && !f.grid->hasBody) {
          StartGridBody();
          return true;
        }
        break;
      case FrameKind::GridBody:
        if (object && f.key == "cell" && !f.grid->hasCell) {
          StartGridCell();
          return true;
        }
        break;
      // Each component, and an include value that is an object or a list, is gathered whole and
      // handled once complete.
      case FrameKind::IncludeEntry:
      case FrameKind::Components:
        break;
    }
    taken = false;
    return true;
  }

  // A vector, the components or the children of the object on top; false for another key.
  bool StartListOfObject() {
    // Taken before any push, since the new frame needs the index of this object as its outer one.
    const int top = TopIndex();
    Frame& f = Top();
    switch (f.known) {
      case Key::Position:
      case Key::Rotation:
      case Key::Scale:
      case Key::Rect:
      case Key::Color:
        mode_ = Mode::Numbers;
        // The array still holds values of the previous vector; only the first numberCount_ entries
        // mean anything.
        numberCount_ = 0;
        return true;
      case Key::Components: {
        Frame list;
        list.kind = FrameKind::Components;
        list.outer = top;
        frames_.push_back(std::move(list));
        return true;
      }
      case Key::Children:
        PushEntries(f.desc->children, top);
        return true;
      default:
        return false;
    }
  }

  void StartGridBody() {
    Frame& f = Top();
    f.grid->hasBody = true;
    Frame body;
    body.kind = FrameKind::GridBody;
    // The grid adds no part of its own to the paths, so the body and the cell hang directly below
    // the object that holds the grid.
    body.outer = f.outer;
    body.grid = f.grid;
    frames_.push_back(std::move(body));
  }

  // The grid's one cell, read as an object named after the grid's first cell.
  void StartGridCell() {
    Frame& f = Top();
    GridRead& grid = *f.grid;
    grid.hasCell = true;
    Frame cell;
    cell.kind = FrameKind::Object;
    cell.outer = f.outer;
    // The cell is read into the GridRead and not into the entry list, which leaves the list to
    // ExpandGrid.
    cell.desc = &grid.cell;
    cell.cell = true;
    cell.grid = &grid;
    cell.checksAtStart = state_.checks.size();
    // Settings are stored as they arrive, so the name is found only if it was written before the
    // cell: "Tile" then gives "Tile_0_0". Otherwise messages about the cell use a late name, whose
    // number Close hands on to the grid.
    auto name = grid.settings.find("name");
    if (name != grid.settings.end() && name->is_string() &&
        !name->get_ref<const std::string&>().empty()) {
      grid.cell.name = name->get<std::string>() + "_0_0";
      cell.named = true;
    }
    frames_.push_back(std::move(cell));
  }

  void PushEntries(std::vector<ObjectDesc>& list, int outer) {
    Frame entries;
    entries.kind = FrameKind::Entries;
    entries.outer = outer;
    entries.list = &list;
    frames_.push_back(std::move(entries));
  }

  bool PushEntry(std::vector<ObjectDesc>& list, int outer) {
    // Counted before anything is added, so the read stops as soon as the limit is passed.
    if (!state_.Count(1)) return TooMany();
    list.emplace_back();
    Frame entry;
    entry.kind = FrameKind::Object;
    entry.outer = outer;
    entry.list = &list;
    // Must be taken after emplace_back, which can move the whole list.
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
      // No key or inner list can occur in this mode, as either would have switched to Capture. The
      // end must therefore be that of the vector itself.
      case Mode::Numbers:
        mode_ = Mode::Frames;
        return DeliverNumbers();
      case Mode::Capture:
        captureStack_.pop_back();
        // Only the end of the outermost container completes the value; inner ones are already in
        // place within it.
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
    // Place returns the address of the container inside its parent, so that what follows is added
    // there and not to a copy.
    captureStack_.push_back(Place(std::move(container)));
  }
  void CaptureValue(json&& v) { Place(std::move(v)); }
  // The addresses on the capture stack stay good because a parent receives its next element only
  // after the inner container has been popped. Under a repeated key the later value replaces the
  // earlier one.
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
    // For [1, "a"] the 1 is copied into a new list first, and the caller then adds "a", so the
    // message can show the list as written.
    mode_ = Mode::Capture;
    captured_ = json::array();
    for (std::size_t i = 0; i < numberCount_; ++i) captured_.push_back(numbers_[i]);
    captureStack_.assign(1, &captured_);
  }

  bool DeliverNumbers() {
    Frame& f = Top();
    if (f.kind == FrameKind::Object) {
      // An empty list passes this test too, but fails each of the length tests below and is
      // delivered as a list.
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
        // Shape, color and model share one Visual, created by whichever key comes first.
        if (!f.desc->visual) f.desc->visual = Visual{};
        // Without a fourth number the alpha is 1: [1, 0.5, 0] is stored as 1, 0.5, 0, 1.
        f.desc->visual->color = {at(0), at(1), at(2), numberCount_ == 4 ? at(3) : 1.0f};
        return true;
      }
    }
    // The wrong length or a number that fails IsFloat ends up here. Position [1, 2], for example,
    // reaches ObjectValue, which reports it together with the list.
    json list = json::array();
    for (std::size_t i = 0; i < numberCount_; ++i) list.push_back(numbers_[i]);
    return Deliver(std::move(list));
  }

  // Strings an object takes as they come.
  bool ObjectString(Frame& f, std::string& s) {
    switch (f.known) {
      case Key::Name:
        // A grid names its own cell, so a name written there is turned away and only noted by
        // ObjectValue.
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
      case Key::Model:
        if (!IsModelName(s)) return false;
        if (!f.desc->visual) f.desc->visual = Visual{};
        f.desc->visual->model = s;
        // The path is worked out for the first model alone; Read uses it if the format turns out
        // to be too old.
        if (firstModel_.empty()) firstModel_ = PathOf(TopIndex());
        return true;
      default:
        return false;
    }
  }

  // A whole value for the frame on top, under its current key.
  bool Deliver(json&& v) {
    // Reached when the whole text is a single value such as 5, which opens no frame.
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
        // The value under "grid" was no object, or further keys followed. Close reports the entry
        // once, whatever its number of faults.
        f.onlyKey = false;
        return true;
      case FrameKind::GridBody:
        if (f.key == "cell") {
          f.grid->hasCell = true;
          std::string where = OuterPath(f);
          Problem(where.empty() ? "/" : where, "an object must be a JSON object, got " + Shown(v));
        } else {
          // Kept as read, without a check of key or type at this point.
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
        // The component belongs to the object whose "components" list is open, not to the frame on
        // top, which is the list itself.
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
      // The 32-bit range is tested first, so get<int> cannot cut off a large number and let it
      // pass as a known format.
      if (!IsInt32(v) || v.get<int>() < 1 || v.get<int>() > SceneLoader::kFormatVersion)
        return Fatal("format " + Shown(v) + " is not known; this version reads formats 1 to " +
                     std::to_string(SceneLoader::kFormatVersion));
      format_ = v.get<int>();
      return true;
    }
    if (body_ == Body::Scene && key == "objects") return Fatal("\"objects\" must be a list");
    if (body_ == Body::Scene && key == "scene") {
      // sceneName_ is null when a part or template is read, but then the body is not Scene and
      // this branch is not reached.
      if (v.is_string())
        *sceneName_ = v.get<std::string>();
      else
        state_.problems.push_back(file_ + ": \"scene\" must be a string");
      return true;
    }
    if (body_ == Body::Object && key == "object") {
      // Marked as seen although it is unusable, so that Read does not also call it missing.
      bodySeen_ = true;
      Problem(base_.empty() ? "/" : base_, "an object must be a JSON object, got " + Shown(v));
      return true;
    }
    // Accepted without being looked at.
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
    // A copy, since the entry it comes from is erased before the name is last used.
    const std::string typeName = typeEntry->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // Struct types are registered too, and some types may have no create function; neither can be
    // put on an object.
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
    // With "type" gone, the loop below treats the remaining keys as fields or as "enabled".
    c.erase(typeEntry);
    FieldValueCheck values(content_, state_, file_, PathOf(frame));
    for (auto it = c.begin(); it != c.end();) {
      const std::string& key = it.key();
      json& value = *it;
      bool keep = false;
      if (key == "enabled") {
        const Component* proto = type->Prototype();
        // Only a Behaviour can be switched off. A missing prototype also gives null here and is
        // reported the same way.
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
        // The value is kept whatever the check finds; mistakes are reported and do not change the
        // fields.
        values.Check(*field, field->kind, value, typeName + "." + key);
        keep = true;
      }
      // `key` and `value` refer into the entry, so they must not be used after this. The erase
      // returns the next entry, which keeps the loop going while keys are removed.
      it = keep ? std::next(it) : c.erase(it);
    }
    // Holds just the keys that matched a settable field. The gathered object is moved in, so large
    // values are not copied.
    desc.fields = std::make_shared<const json>(std::move(c));
    owner.components.push_back(std::move(desc));
  }

  // A value of an object's key that the fast paths did not take: checked as a tree would be.
  void ObjectValue(int index, const json& value) {
    Frame& f = frames_[static_cast<std::size_t>(index)];
    const std::string& key = f.key;
    // An invalid name gets no message of its own here: the object stays unnamed, and Close reports
    // that once.
    if (key == "name") {
      if (f.cell && f.grid)
        f.grid->cellNamed = true;
      else if (value.is_string() && IsObjectName(value.get_ref<const std::string&>()))
        SetName(f, value.get<std::string>());
      return;
    }
    // Reached only when the directive is not the first key, as otherwise the frame would have
    // changed its kind. The half-read object is dropped on closing. A grid's cell is no entry, so
    // there these keys count as unknown.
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
    } else if (key == "model") {
      Problem(PathOf(index),
              "\"model\" must be a model's name (letters, digits and _), got " + Shown(value));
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
        // Children are compared when their list ends, after includes and grids have added theirs.
        // Root lists are left to the entry points, because a part's root joins a list that another
        // reader still has open.
        if (f.outer >= 0)
          for (const std::string& name : Repeated(*f.list))
            Problem(PathOf(f.outer),
                    "two children are named \"" + name + "\"; paths must be unique");
        break;
      case FrameKind::Object:
        // The cell is in no list, so there is nothing to remove. An unnamed cell is accepted too,
        // since the grid may name it later.
        if (f.cell) {
          f.grid->cellRead = true;
          f.grid->cellLateName = f.lateName;
          break;
        }
        // The path ends in "/?" because there is no name to show, and none can follow once the
        // object is closed.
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
        // A grid with extra keys or without a body adds no objects at all.
        if (!f.onlyKey || !f.grid->hasBody)
          Problem(OuterPath(f) + "/<grid>", kGridForm);
        else if (!ExpandGrid(*f.grid, file_, OuterPath(f) + "/<grid>", state_, *f.list))
          return TooMany();
        break;
      case FrameKind::IncludeEntry: {
        // What Include needs is copied or moved out first, because popping the frame destroys it.
        // The outer path may hold markers, which still resolve since the part's reader shares the
        // late names.
        std::string outer = OuterPath(f);
        std::vector<ObjectDesc>* list = f.list;
        json name = std::move(f.include);
        bool only = f.onlyKey;
        frames_.pop_back();
        Include(only, name, outer, *list);
        // Returns at once: the frame is already gone, and the pop below would remove the list
        // around it.
        return state_.tooMany.empty() || TooMany();
      }
    }
    frames_.pop_back();
    return true;
  }

  // An object kept in a file of its own, read in place.
  void Include(bool only, const json& name, const std::string& outer,
               std::vector<ObjectDesc>& list) {
    std::string where = outer + "/<include>";
    // The name must be a non-empty string without dot or backslash and must not begin with a
    // slash; ".json" is appended below.
    if (!only || !name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().find_first_of("\\.") != std::string::npos ||
        name.get_ref<const std::string&>().front() == '/') {
      Problem(where, kIncludeForm);
      return;
    }
    const std::string& part = name.get_ref<const std::string&>();
    // Noted before the depth check and the reading, so a part that then cannot be read is noted as
    // well.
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
      // Only the part is left out; the rest of the file is still read, so its problems show up in
      // the same run.
      state_.problems.insert(state_.problems.end(), e.problems().begin(), e.problems().end());
      return;
    }
    // Problems inside the part name the part's file.
    ++state_.includeDepth;
    state_.includeChain.push_back(file);
    // The outer path becomes the base path of the part, and its object is appended to the list
    // that held the include.
    SceneReader reader(content_, state_, file, outer);
    // What is fatal for the part is an ordinary problem for the file around it. Passing the object
    // limit is the exception: Close sees tooMany and stops this read too, so adding the message
    // here would give it twice.
    if (!reader.Read(text, Body::Object, list, nullptr) && state_.tooMany.empty())
      state_.problems.push_back(reader.fatal());
    // Chain and depth are restored after failures as well, so the next include starts from the
    // right level.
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
  int format_ = 0;
  std::string firstModel_;  // the path of the first object naming a model, for the format check
  bool bodySeen_ = false;
  std::string fatal_;
  int depth_ = 0;
  std::vector<Frame> frames_;
  Mode mode_ = Mode::Frames;
  std::array<json, 4> numbers_;
  std::size_t numberCount_ = 0;
  json captured_;
  // Containers still open inside captured_, the innermost last; empty when nothing is being
  // gathered.
  std::vector<json*> captureStack_;
  std::string captureKey_;
};

}  // namespace

// An empty result means that no problem was found. After a fatal error only that one message is
// returned, and `out` may hold the part of the tree read so far.
std::vector<std::string> ReadSceneText(SceneContent& content, const std::string& text,
                                       const std::string& file, SceneDesc& out) {
  ReadState state;
  // Has to be set before reading, because the object count takes the file for its message from the
  // front of the chain.
  state.includeChain = {file};
  SceneReader reader(content, state, file, "");
  if (!reader.Read(text, SceneReader::Body::Scene, out.roots, &out.name)) return {reader.fatal()};
  // The reader does not compare root names itself, as closing a list only checks the children of
  // an object.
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
  // A grid in place of the object can leave a number of roots other than one. With other problems
  // present, a missing root is most likely their result, so this message is held back.
  if (out.size() != 1 && state.problems.empty())
    state.problems.push_back(file + ": \"object\" must be one object");
  return Finish(state, out);
}

}  // namespace furrow
