/*
 * Works on what a read leaves in a ReadState once the description tree is complete. Finish runs
 * the stages in order: it fills late names into the pending checks, looks up each check's path
 * from the roots, then hands the found object to the test for that kind of check. Failures are
 * appended to the same problem list the read filled, so nothing here stops at the first error.
 * Count runs during the read instead and keeps the running total of objects under its limit.
 */
#include "engine/scene/scene_read_state.h"

#include <charconv>

#include "engine/core/transform.h"
#include "engine/scene/scene_values.h"

namespace furrow {

namespace {

// Walks one level per path part: "/House/Door" looks for "House" among the roots, then "Door"
// among its children. A path that is empty or lacks the leading slash gives null, as does the
// first part without a match. Among siblings with the same name the last one is taken.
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

// A component reference: the target (or its transform) has a component that fits the field.
void CheckComponent(ReadState& state, const PendingCheck& c, const ObjectDesc& target) {
  // Every object also carries its transform.
  std::vector<const TypeInfo*> candidates;
  if (TypeOf<Transform>::info) candidates.push_back(TypeOf<Transform>::info);
  for (const ComponentDesc& comp : target.components) candidates.push_back(comp.type);
  bool found = false;
  for (const TypeInfo* type : candidates) {
    if (!c.typeName.empty() && type->name != c.typeName) continue;
    // The fit is tested on the type's prototype, since the tree holds only descriptions and no
    // live component. A type without a prototype cannot satisfy the check.
    const Component* proto = type->Prototype();
    if (proto && c.field->accepts(proto)) found = true;
  }
  if (!found)
    state.problems.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " +
                             (c.typeName.empty()
                                  ? c.field->refTypeName()
                                  : c.typeName + " that fits " + c.field->refTypeName()));
}

// A button's call: the component is on the target, has the method, and takes what is given.
void CheckCall(ReadState& state, const PendingCheck& c, const ObjectDesc& target) {
  const ComponentDesc* comp = nullptr;
  for (const ComponentDesc& cd : target.components)
    if (cd.type->name == c.typeName) comp = &cd;
  if (!comp) {
    state.problems.push_back(c.file + ": " + c.where + ": \"" + c.path + "\" has no " + c.typeName);
    return;
  }
  const MethodInfo* m = comp->type->FindMethod(c.method);
  if (!m) {
    state.problems.push_back(c.file + ": " + c.where + ": " + c.typeName + " has no method \"" +
                             c.method + "\"");
  } else if (m->arg != c.arg) {
    state.problems.push_back(c.file + ": " + c.where + ": " + c.typeName + "." + c.method +
                             " takes " + scene_values::ArgName(m->arg) + ", the call gives " +
                             scene_values::ArgName(c.arg));
  }
}

// A method named by a field: some component of the owner has it, without arguments.
void CheckMethod(ReadState& state, const PendingCheck& c, const ObjectDesc& target) {
  bool found = false;
  for (const ComponentDesc& cd : target.components) {
    const MethodInfo* m = cd.type->FindMethod(c.method);
    // A method of that name that takes an argument does not count, but the search goes on, as
    // another component may have one without.
    if (m && m->arg == ArgKind::None) found = true;
  }
  if (!found)
    state.problems.push_back(c.file + ": " + c.where + ": no component on \"" + c.path +
                             "\" has a method \"" + c.method + "\" without arguments");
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
      case PendingCheck::Kind::Component:
        CheckComponent(state, c, *target);
        break;
      case PendingCheck::Kind::Call:
        CheckCall(state, c, *target);
        break;
      case PendingCheck::Kind::Method:
        CheckMethod(state, c, *target);
        break;
    }
  }
}

}  // namespace

// At exactly 200000 objects the count still passes; the next one writes the message and returns
// false. Later calls keep returning false and leave the first message alone. includeChain must
// hold at least the file being read, because the message starts with its front.
bool ReadState::Count(std::size_t more) {
  objects += more;
  if (objects <= kMaxObjects || !tooMany.empty()) return tooMany.empty();
  std::string chain;
  for (const std::string& file : includeChain) chain += (chain.empty() ? "" : " > ") + file;
  tooMany = includeChain.front() + ": builds more than " + std::to_string(kMaxObjects) +
            " objects; the count passed it in " + chain;
  return false;
}

std::size_t ObjectsIn(const ObjectDesc& object) {
  std::size_t count = 1;
  for (const ObjectDesc& child : object.children) count += ObjectsIn(child);
  return count;
}

// A name or key may hold the marker bytes too ("\u0001" in the file): only a whole marker
// with a known number is replaced, and anything else is left as written.
std::string SubstituteLateNames(std::string text, const std::vector<std::string>& names) {
  std::size_t at = text.find(kLateNameStart);
  while (at != std::string::npos) {
    // Taken anew on each round, because the replacement below can move or resize the text.
    const char* end = text.data() + text.size();
    std::size_t id = 0;
    std::from_chars_result number = std::from_chars(text.data() + at + 1, end, id);
    if (number.ec != std::errc() || number.ptr == end || *number.ptr != kLateNameEnd ||
        id >= names.size()) {
      at = text.find(kLateNameStart, at + 1);
      continue;
    }
    // Covers both marker bytes and the digits between them: for number 12 the distance is 3, so 4
    // characters are replaced.
    std::size_t length = static_cast<std::size_t>(number.ptr - (text.data() + at)) + 1;
    text.replace(at, length, names[id]);
    // The search goes on behind the inserted name, so marker bytes inside that name are not
    // expanded in turn.
    at = text.find(kLateNameStart, at + names[id].size());
  }
  return text;
}

// Paths must have their real names before ResolveChecks compares them with the tree, so the checks
// are filled in first. The problems are moved out of the state, so this is called once, at the end
// of a read.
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

}  // namespace furrow
