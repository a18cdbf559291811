/*
 * Stores the registered types and answers lookups by name or by C++ type. The name map owns each
 * TypeInfo, while the type map only points at the same objects. TypeInfo also caches two things on
 * demand: a prototype instance, and the answers to type queries, indexed by the numbers
 * NextComponentQuery hands out.
 */
#include "engine/core/type_registry.h"

#include <atomic>
#include <stdexcept>

namespace furrow {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// Structs have no ownerOf and return at once. Lists of references have kind List, so their
// elements are not named here.
void TypeInfo::NameReferences(Component& component) const {
  if (!ownerOf) return;
  void* owner = ownerOf(component);
  for (const FieldInfo& f : fields) {
    if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ComponentRef) continue;
    auto* ref = static_cast<RefBase*>(f.address(owner));
    if (ref->name().empty()) ref->SetName(f.qualifiedName);
  }
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  auto it = methods.find(methodName);
  return it == methods.end() ? nullptr : &it->second;
}

const Component* TypeInfo::Prototype() const {
  // A type without a create function leaves the prototype null, and callers get null.
  std::call_once(prototypeOnce_, [this] {
    if (create) prototype_ = create();
  });
  return prototype_.get();
}

bool TypeInfo::LearnIsA(int query, bool (*test)(const Component&), const Component& sample) const {
  bool yes = test(sample);
  auto at = static_cast<std::size_t>(query);
  // Query numbers are shared by all types: if 5 is asked first, slots 0 to 4 are added as Unknown.
  if (at >= isA_.size()) isA_.resize(at + 1, Kinship::Unknown);
  isA_[at] = yes ? Kinship::Yes : Kinship::No;
  return yes;
}

int NextComponentQuery() {
  static std::atomic<int> next{0};
  return next++;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
  if (byName_.count(type->name))
    throw std::logic_error("component type registered twice: " + type->name);
  byType_[type->cppType] = type.get();
  // Copied first, because the key must not depend on `type` while it is being moved.
  std::string name = type->name;
  byName_.emplace(std::move(name), std::move(type));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace furrow
