/*
 * Turns the JSON of scenes, templates and included parts into descriptions, and collects problems
 * on the way so that one SceneLoadError can report many. A text passes ParseJson and CheckFormat,
 * then a Parser walks its entries and fills ObjectDesc trees. References to objects, components
 * and methods are only noted during the walk, because a target may come later in the file;
 * ResolveChecks settles them against the finished tree. A template named in a field is loaded on
 * the spot through the same steps. SceneLoader::Impl holds the caches that these loads share,
 * under one mutex.
 */
#include "engine/scene_loader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene_json.h"
#include "engine/type_registry.h"

namespace furrow {

using nlohmann::json;

namespace {

// One problem per line, without a newline at the end; an empty list gives an empty text.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

constexpr std::size_t kShownChars = 60;

// Writes `v` until `out` is past the limit, so a huge value costs no more than a short one.
void Render(const json& v, std::string& out) {
  if (out.size() > kShownChars) return;
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    // Testing the limit in the loop as well ends a list of a million numbers after the first few
    // dozen.
    for (auto it = v.begin(); it != v.end() && out.size() <= kShownChars; ++it) {
      out += first ? "" : ", ";
      first = false;
      if (v.is_object()) out += json(it.key()).dump() + ": ";
      Render(*it, out);
    }
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string()) {
    out += json(v.get_ref<const std::string&>().substr(0, kShownChars)).dump();
  } else {
    out += v.dump();
  }
}

// A value as an error shows it: cut short.
std::string Shown(const json& v) {
  std::string text;
  Render(v, text);
  // Render may overshoot by its last piece. A text of 60 bytes stays whole; one of 61 becomes 57
  // and three dots, so 60 again.
  return text.size() > kShownChars ? text.substr(0, kShownChars - 3) + "..." : text;
}

// Whole numbers are read as int: a larger one would wrap.
bool IsInt32(const json& v) {
  // The library stores numbers without a minus sign as unsigned. They are tested first because
  // is_number_integer() is true for them too, and a value above the int64 range would wrap when
  // read as int64. 2147483647 is the largest accepted; 1.0 counts as a float and is refused.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
         v.get<std::int64_t>() <= INT32_MAX;
}

// Numbers are read as float: a larger one would be infinite.
bool IsFloat(const json& v) {
  // The comparison is made in double, before any narrowing: 1e39 is finite there but above the
  // float limit of about 3.4e38. Whole numbers pass too, so 3 will do for a float.
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

bool AreFloats(const json& v, std::size_t count) {
  return v.is_array() && v.size() == count && std::all_of(v.begin(), v.end(), IsFloat);
}

bool IsVector3(const json& v) { return AreFloats(v, 3); }

bool IsColor(const json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // Seven characters are '#' and three pairs of hex digits; nine add a fourth pair. The search
    // starts at 1 to step over the '#'.
    return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  }
  return AreFloats(v, 3) || AreFloats(v, 4);
}

using scene_json::ToColor;
using scene_json::ToVector3;

// Built on first use and then shared. A new shape needs an entry here and a mention in the message
// of ParseObject, which lists the names by hand.
const std::map<std::string, ShapeKind>& Shapes() {
  static const std::map<std::string, ShapeKind> shapes = {{"box", ShapeKind::Box},
                                                          {"cylinder", ShapeKind::Cylinder},
                                                          {"sphere", ShapeKind::Sphere},
                                                          {"plane", ShapeKind::Plane}};
  return shapes;
}

// A path or call to be checked once the whole tree is known.
struct PendingCheck {
  // Object asks only that the path exists. Component also wants a fitting component there, Call a
  // named component whose method takes the given argument, and Method a method without arguments
  // on the object that holds the field.
  enum class Kind { Object, Component, Call, Method } kind = Kind::Object;
  std::string where = {};
  std::string path = {};      // target path (Object/Component/Call) or owner path (Method)
  std::string typeName = {};  // explicit component type (Component with ":Type", Call)
  // Set for Component alone, where it decides which types fit; null for the other kinds.
  const FieldInfo* field = nullptr;
  std::string method = {};  // Call/Method
  // Only a Call changes this; None there means that the call passes nothing.
  ArgKind arg = ArgKind::None;
  std::string file = {};  // the file that holds the reference (a scene or an included part)
};

}  // namespace

// The base class is built first, so Join reads the list before it is moved into the member.
SceneLoadError::SceneLoadError(std::vector<std::string> problems)
    : std::runtime_error(Join(problems)), problems_(std::move(problems)) {}

// State that scenes and templates share. The constructor sets contentDir once; the maps and sets
// below are touched only with the mutex held.
struct SceneLoader::Impl {
  std::string contentDir;
  std::recursive_mutex mutex;  // templates load templates
  std::map<std::string, Template> templates;
  std::map<std::string, std::shared_ptr<const SceneDesc>> scenes;  // files do not change in a run
  // Texts given through AddTemplateText; LoadTemplate prefers them to the files.
  std::map<std::string, std::string> templateTexts;
  // Names of the templates being read at this moment, which is how a template that contains itself
  // is noticed.
  std::set<std::string> loading;
  std::set<std::string> includedParts;

  Template LoadTemplate(const std::string& name);
};

namespace {

nlohmann::json ParseJson(const std::string& text, const std::string& file);
std::string ReadFile(const std::string& path);
void CheckFormat(const nlohmann::json& j, const std::string& file, const char* body);

// Reads one scene or template, with the parts it includes, and gathers problems instead of
// stopping at the first. Callers parse all entries, then call ResolveChecks once, then look at
// problems(); a result may be used only when that list is empty.
class Parser {
 public:
  Parser(SceneLoader::Impl& impl, std::string file) : impl_(impl), file_(std::move(file)) {}

  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(file_ + ": " + where + ": " + what);
  }
  std::vector<std::string>& problems() { return problems_; }

  // Stamps the check with the current file now, because file_ has changed back by the time the
  // checks of an included part are resolved.
  void AddCheck(PendingCheck check) {
    check.file = file_;
    checks_.push_back(std::move(check));
  }

  // Parses an entry of an "objects" or "children" list: an object, a grid of them, or an
  // object kept in a file of its own.
  void ParseEntry(const json& j, const std::string& parentPath, std::vector<ObjectDesc>& out) {
    // An entry with both "grid" and "include" lands here and is refused, since ParseGrid wants
    // "grid" to be the only key.
    if (j.is_object() && j.contains("grid")) {
      ParseGrid(j, parentPath, out);
      return;
    }
    if (j.is_object() && j.contains("include")) {
      ParseInclude(j, parentPath, out);
      return;
    }
    ObjectDesc desc;
    if (ParseObject(j, parentPath, desc)) out.push_back(std::move(desc));
  }

  // Returns false only when there is no usable object or name. Wrong values are noted and the
  // result is still true, so the object stays in the tree and references to it do not raise
  // further problems. With `nameless` the caller has already set desc.name.
  bool ParseObject(const json& j, const std::string& parentPath, ObjectDesc& desc,
                   bool nameless = false) {
    if (!j.is_object()) {
      Problem(parentPath.empty() ? "/" : parentPath,
              "an object must be a JSON object, got " + Shown(j));
      return false;
    }
    if (!nameless) {
      // '/' separates the steps of a path and ':' the component type after it, so a name holding
      // either could not be addressed.
      if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
          j["name"].get<std::string>().find_first_of("/:") != std::string::npos) {
        Problem(parentPath + "/?", "every object needs a \"name\" without '/' or ':'");
        return false;
      }
      desc.name = j["name"].get<std::string>();
    }
    std::string path = parentPath + "/" + desc.name;
    for (auto& [key, value] : j.items()) {
      if (key == "name") continue;
      if (key == "tag") {
        if (value.is_string())
          desc.tag = value.get<std::string>();
        else
          Problem(path, "\"tag\" must be a string");
      } else if (key == "active") {
        if (value.is_boolean())
          desc.active = value.get<bool>();
        else
          Problem(path, "\"active\" must be true or false");
      } else if (key == "position" || key == "rotation" || key == "scale") {
        if (!IsVector3(value)) {
          Problem(path, "\"" + key + "\" must be [x, y, z], got " + Shown(value));
          continue;
        }
        Vector3 v = ToVector3(value);
        (key == "position" ? desc.position : key == "rotation" ? desc.rotation : desc.scale) = v;
      } else if (key == "rect") {
        if (AreFloats(value, 4))
          desc.rect = UiRect{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                             value[3].get<float>()};
        else
          Problem(path, "\"rect\" must be [x, y, width, height], got " + Shown(value));
      } else if (key == "shape") {
        // A value that is not a string gives end() as well, so one test below covers both a wrong
        // type and an unknown name.
        auto it = value.is_string() ? Shapes().find(value.get<std::string>()) : Shapes().end();
        if (it == Shapes().end()) {
          Problem(path, "\"shape\" must be box, cylinder, sphere or plane, got " + Shown(value));
          continue;
        }
        // Either "shape" or "color" is enough to give the object a visual. Whichever key comes
        // first creates it, and the other must not reset it.
        if (!desc.visual) desc.visual = Visual{};
        desc.visual->shape = it->second;
      } else if (key == "color") {
        if (!IsColor(value)) {
          Problem(path,
                  "\"color\" must be [r, g, b], [r, g, b, a] or \"#rrggbb\", got " + Shown(value));
          continue;
        }
        if (!desc.visual) desc.visual = Visual{};
        desc.visual->color = ToColor(value);
      } else if (key == "components") {
        if (!value.is_array()) {
          Problem(path, "\"components\" must be a list");
          continue;
        }
        for (const json& c : value) ParseComponent(c, path, desc);
      } else if (key == "children") {
        if (!value.is_array()) {
          Problem(path, "\"children\" must be a list");
          continue;
        }
        for (const json& c : value) ParseEntry(c, path, desc.children);
        // Names are compared after all entries are read, because a grid or an include adds names
        // that the list itself does not show: a child "Bed_0_0" clashes with a grid named "Bed".
        std::set<std::string> seen;
        for (const ObjectDesc& child : desc.children)
          if (!seen.insert(child.name).second)
            Problem(path, "two children are named \"" + child.name + "\"; paths must be unique");
      } else {
        Problem(path, "unknown key \"" + key + "\"");
      }
    }
    return true;
  }

  void ParseInclude(const json& j, const std::string& parentPath, std::vector<ObjectDesc>& out) {
    // ParseEntry has checked that the key is there; operator[] on a const json must not be given a
    // missing one. ParseGrid relies on the same check.
    const json& name = j["include"];
    std::string where = parentPath + "/<include>";
    // The size test comes first, so an include carries no other keys. Without '.' the name can
    // hold neither an extension nor a step up to a parent folder, and without a leading '/' it
    // stays relative to the content folder.
    if (j.size() != 1 || !name.is_string() || name.get<std::string>().empty() ||
        name.get<std::string>().find_first_of("\\.") != std::string::npos ||
        name.get<std::string>().front() == '/') {
      Problem(
          where,
          "an include entry is {\"include\": \"parts/Name\"}, a path under content/ without .json");
      return;
    }
    {
      // Noted before the file is read, so a part that fails to load is listed too. Inside a
      // template load this thread already holds the mutex, which is recursive.
      std::lock_guard lock(impl_.mutex);
      impl_.includedParts.insert(name.get<std::string>());
    }
    std::string file = name.get<std::string>() + ".json";
    // Eight levels may be open at once and the ninth is refused, which ends a part that includes
    // itself. Each way out below must lower the count again, or later includes beside this one
    // would be refused.
    if (++includeDepth_ > 8) {
      Problem(where, "includes nest too deep (an include includes itself?)");
      --includeDepth_;
      return;
    }
    json part;
    try {
      part = ParseJson(ReadFile(impl_.contentDir + "/" + file), file);
      CheckFormat(part, file, "object");
    } catch (const SceneLoadError& e) {
      // The part's problems already name their file, so they are copied as they are, without the
      // prefix that Problem adds.
      for (const std::string& p : e.problems()) problems_.push_back(p);
      --includeDepth_;
      return;
    }
    // Problems inside the part name the part's file.
    std::string saved = file_;
    file_ = file;
    // The object joins the including list under the same parent: a part whose object is named
    // "Door", included below "/House", becomes "/House/Door". The entry may itself be a grid or
    // another include.
    ParseEntry(part["object"], parentPath, out);
    file_ = saved;
    --includeDepth_;
  }

  void ParseGrid(const json& j, const std::string& parentPath, std::vector<ObjectDesc>& out) {
    const json& g = j["grid"];
    std::string where = parentPath + "/<grid>";
    if (j.size() != 1 || !g.is_object()) {
      Problem(where, "a grid entry holds only \"grid\": {rows, columns, spacing, name, cell}");
      return;
    }
    for (auto& [key, value] : g.items())
      if (key != "rows" && key != "columns" && key != "spacing" && key != "origin" &&
          key != "name" && key != "cell")
        Problem(where, "unknown grid key \"" + key + "\"");
    // Notes a problem and gives 0 for a missing or wrong count; valid counts start at 1, so 0 can
    // only mean failure. Reading goes on, so that the rest of the grid is checked as well.
    auto count = [&](const char* key) {
      if (!g.contains(key) || !IsInt32(g[key]) || g[key].get<int>() < 1 ||
          g[key].get<int>() > 1000) {
        Problem(where, std::string("\"") + key + "\" must be a whole number from 1 to 1000");
        return 0;
      }
      return g[key].get<int>();
    };
    int rows = count("rows");
    int columns = count("columns");
    if (!g.contains("spacing") || !AreFloats(g["spacing"], 2)) {
      Problem(where, "\"spacing\" must be [along x, along z]");
      return;
    }
    Vector3 origin;
    if (g.contains("origin")) {
      if (!IsVector3(g["origin"])) {
        Problem(where, "\"origin\" must be [x, y, z]");
        return;
      }
      origin = ToVector3(g["origin"]);
    }
    if (!g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
      Problem(where, "\"name\" must name the cells");
      return;
    }
    if (!g.contains("cell")) {
      Problem(where, "\"cell\" must describe one cell");
      return;
    }
    std::string name = g["name"].get<std::string>();
    float dx = g["spacing"][0].get<float>(), dz = g["spacing"][1].get<float>();
    // The cell is checked once; every cell shares its component values.
    ObjectDesc cell;
    // The cell is parsed under the name of the first copy, so checks that look up its own path
    // find a real object once the grid is filled.
    cell.name = name + "_0_0";
    // ParseObject stands before the tests for 0, so faults in the cell are reported even when a
    // count is wrong.
    if (!ParseObject(g["cell"], parentPath, cell, true) || rows == 0 || columns == 0) return;
    if (g["cell"].contains("name")) Problem(where, "a grid cell takes its name from the grid");
    Vector3 base = cell.position;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        ObjectDesc copy = cell;
        copy.name = name + "_" + std::to_string(r) + "_" + std::to_string(c);
        // Columns run along x and rows along z, added to the cell's own position. With name "Bed",
        // spacing [2, 3] and no origin, row 1, column 2 gives "Bed_1_2" at the cell position plus
        // (4, 0, 3).
        copy.position = origin + base + Vector3{c * dx, 0, r * dz};
        out.push_back(std::move(copy));
      }
  }

  void ParseComponent(const json& c, const std::string& path, ObjectDesc& owner) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Problem(path, "a component needs a \"type\"");
      return;
    }
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // Struct types are registered too but serve only as field values; a type without `create`
    // could not be built by the scene builder.
    if (!type || type->isStruct || !type->create) {
      Problem(path, "unknown component type \"" + typeName + "\"");
      return;
    }
    if (typeName == "Transform") {
      Problem(path, "the transform is written as position, rotation and scale on the object");
      return;
    }
    ComponentDesc desc;
    desc.type = type;
    // The accepted fields are kept as raw JSON, and the builder converts them for each object it
    // makes. The shared pointer lets the copies of a grid cell use one set of values.
    auto fields = std::make_shared<json>(json::object());
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        // No component exists yet while reading, so the type's prototype answers whether it is a
        // Behaviour and has an enabled state.
        const Component* proto = type->Prototype();
        if (!dynamic_cast<const Behaviour*>(proto))
          Problem(path, typeName + ".enabled: a " + typeName +
                            " cannot be switched off; it takes part while its object is active");
        else if (value.is_boolean())
          desc.enabled = value.get<bool>();
        else
          Problem(path, typeName + ".enabled: must be true or false");
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        Problem(path, typeName + "." + key + ": " + typeName + " has no field \"" + key + "\"");
        continue;
      }
      if (field->runtime) {
        Problem(path, typeName + "." + key +
                          ": is kept by the game while it runs; a scene cannot set it");
        continue;
      }
      // The value is stored even when the check fails; the noted problem keeps the whole
      // description from being handed out.
      CheckValue(*field, field->kind, value, path, typeName + "." + key);
      (*fields)[key] = value;
    }
    desc.fields = std::move(fields);
    owner.components.push_back(std::move(desc));
  }

  // Checks one value against `kind`, which is passed apart from the field because a list checks
  // its items with the same FieldInfo but its element kind. `path` is the object that holds the
  // component, and `field` grows with each level, as in "Shop.items[2].price".
  void CheckValue(const FieldInfo& f, FieldKind kind, const json& v, const std::string& path,
                  const std::string& field) {
    std::string where = path;
    auto bad = [&](const std::string& expected) {
      Problem(where, field + ": expected " + expected + ", got " + Shown(v));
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
        // A number must be an index into the names: with three names 0, 1 and 2 pass. For an enum
        // without names the max() leaves only 0.
        bool ok =
            IsInt32(v) && v.get<int>() >= 0 &&
            static_cast<std::size_t>(v.get<int>()) < std::max<std::size_t>(f.enumNames.size(), 1);
        // A text has failed the number test above, so its own result replaces it; the spelling
        // must match a name exactly.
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
        // rfind with position 0 looks only at the start of the text, so this asks for a leading
        // '/'. A ':' would name a component, which an object reference cannot hold.
        if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0 ||
            v.get<std::string>().find(':') != std::string::npos) {
          bad("an object path such as \"/Canvas/Panel\" (or null)");
          break;
        }
        AddCheck({PendingCheck::Kind::Object, where + ": " + field, v.get<std::string>()});
        break;
      case FieldKind::ComponentRef: {
        if (v.is_null()) break;
        if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0) {
          bad("a path such as \"/Canvas/Okay\" or \"/Canvas/Okay:Button\" (or null)");
          break;
        }
        std::string text = v.get<std::string>();
        std::size_t colon = text.find(':');
        // "/Canvas/Okay:Button" gives the path "/Canvas/Okay" and the type "Button". Without a
        // colon, substr up to npos takes the whole text, and the type stays empty to mean
        // whichever component fits.
        PendingCheck check{PendingCheck::Kind::Component, where + ": " + field,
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
        // Loading now makes a broken template fail the scene that names it, instead of the moment
        // it is first used. The exception becomes a problem here so that the rest of the scene is
        // still checked.
        try {
          impl_.LoadTemplate(v.get<std::string>().substr(prefix.size()));
        } catch (const SceneLoadError& e) {
          Problem(where, field + ": template \"" + v.get<std::string>().substr(prefix.size()) +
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
        // The method is looked for on the object that holds this field, so the path to resolve is
        // the owner's own.
        AddCheck({PendingCheck::Kind::Method, where + ": " + field, path, "", nullptr,
                  v.get<std::string>()});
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
            Problem(where, field + "." + key + ": " + st->name + " has no field \"" + key + "\"");
            continue;
          }
          // `path` stays that of the object and only the field text grows, so a method name inside
          // a struct still refers to the owning object.
          CheckValue(*sub, sub->kind, value, path, field + "." + key);
        }
        break;
      }
      case FieldKind::Calls:
        if (!v.is_array()) {
          bad("a list of calls");
          break;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
          CheckCall(v[i], path, field + "[" + std::to_string(i) + "]");
        break;
      case FieldKind::List:
        if (!v.is_array()) {
          bad("a list");
          break;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
          CheckValue(f, f.elementKind, v[i], path, field + "[" + std::to_string(i) + "]");
        break;
    }
  }

  // Checks the form of one call at once and leaves its target, component and method to
  // ResolveChecks. A call of the wrong form adds no check, as there would be nothing to resolve.
  void CheckCall(const json& call, const std::string& path, const std::string& field) {
    std::string where = path + ": " + field;
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() ||
        !call.contains("component") || !call["component"].is_string() || !call.contains("method") ||
        !call["method"].is_string()) {
      problems_.push_back(file_ + ": " + where +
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
      // Counted before the value is checked, so a wrong argument still counts towards the limit of
      // one.
      ++args;
      bool ok =
          (key == "int" && IsInt32(value)) || (key == "float" && IsFloat(value)) ||
          (key == "string" && value.is_string()) ||
          (key == "object" && value.is_string() && value.get<std::string>().rfind('/', 0) == 0);
      if (!ok) {
        problems_.push_back(file_ + ": " + where + ": unknown or wrong argument \"" + key +
                            "\": " + Shown(value));
        continue;
      }
      // The key, not the value, sets the argument kind: {"int": 3} gives Int, while {"float": 3}
      // gives Float. A call with none of these keys keeps None.
      check.arg = key == "int"      ? ArgKind::Int
                  : key == "float"  ? ArgKind::Float
                  : key == "string" ? ArgKind::String
                                    : ArgKind::Object;
      // The object passed along is a reference of its own and must exist just like the target.
      if (key == "object")
        AddCheck({PendingCheck::Kind::Object, where + ".object", value.get<std::string>()});
    }
    if (args > 1) problems_.push_back(file_ + ": " + where + ": a call takes at most one argument");
    AddCheck(std::move(check));
  }

  // Checks every path against the finished tree.
  void ResolveChecks(const std::vector<ObjectDesc>& roots) {
    // Call it only when all roots are complete, since a check may point at a later entry. For a
    // template the roots are its own tree, so its paths cannot reach into a scene.
    for (const PendingCheck& c : checks_) {
      const ObjectDesc* target = Find(roots, c.path);
      if (!target) {
        problems_.push_back(c.file + ": " + c.where + ": no object at \"" + c.path + "\"");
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
            // An empty typeName lets each type through to the test below. A given one must match,
            // and the type must still fit the field.
            if (!c.typeName.empty() && type->name != c.typeName) continue;
            const Component* proto = type->Prototype();
            if (proto && c.field->accepts(proto)) found = true;
          }
          if (!found)
            problems_.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " +
                                (c.typeName.empty()
                                     ? c.field->refTypeName()
                                     : c.typeName + " that fits " + c.field->refTypeName()));
          break;
        }
        case PendingCheck::Kind::Call: {
          const ComponentDesc* comp = nullptr;
          // The name must match the component's type exactly. Only listed components are searched,
          // so a call cannot name the transform.
          for (const ComponentDesc& cd : target->components)
            if (cd.type->name == c.typeName) comp = &cd;
          if (!comp) {
            problems_.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " +
                                c.typeName);
            break;
          }
          // The argument kinds must be equal, with no conversion: a method that takes a float
          // refuses a call written with "int".
          const MethodInfo* m = comp->type->FindMethod(c.method);
          if (!m) {
            problems_.push_back(c.file + ": " + c.where + ": " + c.typeName + " has no method \"" +
                                c.method + "\"");
          } else if (m->arg != c.arg) {
            problems_.push_back(c.file + ": " + c.where + ": " + c.typeName + "." + c.method +
                                " takes " + ArgName(m->arg) + ", the call gives " + ArgName(c.arg));
          }
          break;
        }
        case PendingCheck::Kind::Method: {
          bool found = false;
          for (const ComponentDesc& cd : target->components) {
            const MethodInfo* m = cd.type->FindMethod(c.method);
            // One component with a matching method is enough; a method of that name that takes an
            // argument does not count.
            if (m && m->arg == ArgKind::None) found = true;
          }
          if (!found)
            problems_.push_back(c.file + ": " + c.where + ": no component on \"" + c.path +
                                "\" has a method \"" + c.method + "\" without arguments");
          break;
        }
      }
    }
  }

  static const char* ArgName(ArgKind k) {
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

  // Walks the tree one name at a time and returns null as soon as a step has no match. For "/A/B"
  // the first round finds "A" among the roots and the second finds "B" among its children. The
  // pointer leads into `roots`, so it holds only while that tree is unchanged.
  static const ObjectDesc* Find(const std::vector<ObjectDesc>& roots, const std::string& path) {
    if (path.empty() || path[0] != '/') return nullptr;
    const std::vector<ObjectDesc>* level = &roots;
    const ObjectDesc* current = nullptr;
    std::size_t start = 1;
    // `<=` lets "/" and "/A/" run one more round with an empty name. No object has one, so both
    // give null instead of the last object found.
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

 private:
  SceneLoader::Impl& impl_;
  std::string file_;
  std::vector<std::string> problems_;
  std::vector<PendingCheck> checks_;
  int includeDepth_ = 0;
};

std::string TooLarge(const std::string& file, std::uint64_t size) {
  return file + ": " + std::to_string(size) + " bytes; a content file holds at most " +
         std::to_string(SceneLoader::kMaxFileBytes);
}

json ParseJson(const std::string& text, const std::string& file) {
  // ReadFile tests the size of files, but texts handed in directly reach only this check.
  if (text.size() > SceneLoader::kMaxFileBytes) throw SceneLoadError({TooLarge(file, text.size())});
  // The last key read says where a parse stopped.
  std::string lastKey;
  // Called by the parser for each event as it reads. Returning true keeps the value; too much
  // depth throws instead, because returning false would only drop the value and let the parse go
  // on.
  auto watch = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key) lastKey = parsed.get<std::string>();
    // The outermost object starts at depth 0, so kMaxDepth levels fit and the next is refused.
    // This also bounds the recursion of ParseObject, CheckValue and Render, which follow the
    // nesting of the data.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= SceneLoader::kMaxDepth)
      throw SceneLoadError({file + ": nested deeper than " +
                            std::to_string(SceneLoader::kMaxDepth) + " levels, at \"" + lastKey +
                            "\""});
    return true;
  };
  try {
    // A SceneLoadError thrown by `watch` is not a json::exception, so it passes the catch below
    // unchanged.
    return json::parse(text, watch);
  } catch (const json::exception& e) {
    throw SceneLoadError({file + ": not valid JSON" +
                          (lastKey.empty() ? "" : " (at \"" + lastKey + "\")") + ": " + e.what()});
  }
}

std::string ReadFile(const std::string& path) {
  // Opening at the end makes tellg() give the size, and binary mode keeps that equal to the bytes
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw SceneLoadError({path + ": cannot be read"});
  auto size = static_cast<std::uint64_t>(in.tellg());
  // Tested before the buffer is made, so an oversized file costs no memory.
  if (size > SceneLoader::kMaxFileBytes) throw SceneLoadError({TooLarge(path, size)});
  in.seekg(0);
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  return text;
}

// Run it before touching the body: afterwards `j` is an object, its format is the known one, and
// `body` exists. What type the body has is left to the caller. It throws at the first fault, since
// nothing further in the file could be judged.
void CheckFormat(const json& j, const std::string& file, const char* body) {
  if (!j.is_object()) throw SceneLoadError({file + ": the file must hold a JSON object"});
  if (!j.contains("format") || !j["format"].is_number_integer())
    throw SceneLoadError({file + ": \"format\" is missing; this version reads format " +
                          std::to_string(SceneLoader::kFormatVersion)});
  // IsInt32 goes first because get<int>() would wrap a larger number, which might then equal the
  // known version.
  if (!IsInt32(j["format"]) || j["format"].get<int>() != SceneLoader::kFormatVersion)
    throw SceneLoadError({file + ": format " + Shown(j["format"]) +
                          " is not known; this version reads format " +
                          std::to_string(SceneLoader::kFormatVersion)});
  if (!j.contains(body)) throw SceneLoadError({file + ": \"" + body + "\" is missing"});
}

}  // namespace

// Returns the cached template or reads, checks and caches it. A template named inside it comes
// back here through CheckValue on the same thread, which is why the mutex is recursive and stays
// held throughout.
Template SceneLoader::Impl::LoadTemplate(const std::string& name) {
  std::lock_guard lock(mutex);
  auto it = templates.find(name);
  if (it != templates.end()) return it->second;
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
    throw SceneLoadError({"template \"" + name + "\": a template name is a plain word"});
  // insert reports false when the name is already being read further up the stack: A names B, B
  // names A again, and the second A stops here instead of recursing without end.
  if (!loading.insert(name).second)
    throw SceneLoadError({"template \"" + name + "\" contains itself"});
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
  json j = ParseJson(text, file);
  CheckFormat(j, file, "object");
  Parser parser(*this, file);
  std::vector<ObjectDesc> roots;
  parser.ParseEntry(j["object"], "", roots);
  // A grid may give several objects and a failed entry none. The message is added only when no
  // other problem already explains the count.
  if (roots.size() != 1 && parser.problems().empty())
    parser.problems().push_back(file + ": \"object\" must be one object");
  parser.ResolveChecks(roots);
  for (auto& [key, value] : j.items())
    if (key != "format" && key != "object" && key != "template")
      parser.problems().push_back(file + ": unknown key \"" + key + "\"");
  if (!parser.problems().empty()) throw SceneLoadError(parser.problems());
  // Here the problem list is empty, so there is exactly one root and front() is valid. Only such a
  // template reaches the cache; a failed one is read again on the next request.
  Template t(name, std::make_shared<const ObjectDesc>(std::move(roots.front())));
  templates.emplace(name, t);
  return t;
}

SceneLoader::SceneLoader(std::string contentDir)
    : impl_(std::make_shared<Impl>()), contentDir_(std::move(contentDir)) {
  impl_->contentDir = contentDir_;
}

// The name may hold no folder or extension, as both are added here. The mutex is free while the
// file is read, so two threads may read the same scene at once.
std::shared_ptr<const SceneDesc> SceneLoader::ReadScene(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
    throw SceneLoadError({"scene \"" + name + "\": a scene name is a plain word"});
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->scenes.find(name);
    if (it != impl_->scenes.end()) return it->second;
  }
  auto scene = ReadSceneText(ReadFile(contentDir_ + "/scenes/" + name + ".json"),
                             "scenes/" + name + ".json");
  std::lock_guard lock(impl_->mutex);
  // emplace keeps an entry that another thread stored in the meantime; this call then returns its
  // own copy.
  impl_->scenes.emplace(name, scene);
  return scene;
}

// Takes the path as given and does not use the scene cache, so each call reads the file again.
// Templates and parts it names still come from the content folder.
std::shared_ptr<const SceneDesc> SceneLoader::ReadSceneFile(const std::string& path) {
  return ReadSceneText(ReadFile(path), path);
}

// Parses and checks a whole scene without caching it. `file` is used in messages and kept in the
// description, but nothing is read from it.
std::shared_ptr<const SceneDesc> SceneLoader::ReadSceneText(const std::string& text,
                                                            const std::string& file) {
  json j = ParseJson(text, file);
  CheckFormat(j, file, "objects");
  auto scene = std::make_shared<SceneDesc>();
  scene->file = file;
  scene->name = j.value("scene", std::string());
  Parser parser(*impl_, file);
  for (auto& [key, value] : j.items())
    if (key != "format" && key != "objects" && key != "scene")
      parser.problems().push_back(file + ": unknown key \"" + key + "\"");
  if (!j["objects"].is_array()) throw SceneLoadError({file + ": \"objects\" must be a list"});
  for (const json& o : j["objects"]) parser.ParseEntry(o, "", scene->roots);
  // Root names must differ for the same reason as those of children: a path starts with one and
  // must lead to one object.
  std::set<std::string> seen;
  for (const ObjectDesc& root : scene->roots)
    if (!seen.insert(root.name).second)
      parser.problems().push_back(file + ": two root objects are named \"" + root.name + "\"");
  parser.ResolveChecks(scene->roots);
  if (!parser.problems().empty()) throw SceneLoadError(parser.problems());
  return scene;
}

Template SceneLoader::ReadTemplate(const std::string& name) { return impl_->LoadTemplate(name); }

std::set<std::string> SceneLoader::IncludedParts() const {
  // The set is copied under the lock, so the caller can read it while other loads go on.
  std::lock_guard lock(impl_->mutex);
  return impl_->includedParts;
}

void SceneLoader::AddTemplateText(const std::string& name, const std::string& text) {
  std::lock_guard lock(impl_->mutex);
  impl_->templateTexts[name] = text;
  // Drops the cached template so that the next load reads the new text. The text is only stored
  // here; its faults show when the template is loaded.
  impl_->templates.erase(name);
}

}  // namespace furrow
