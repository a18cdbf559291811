#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/method_info.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"

namespace furrow {

class GameObject;

// A string field naming a no-argument method of a component on the same object; the loader
// checks the name (animation events use it).
struct MethodName {
  std::string value;
};

// How a field is written in a scene file and read back by tools.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  OptionalString,  // a string or null: unset is not the same as empty
  Vector3,
  Color,
  Enum,          // an int written as one of the enum's names (or its number)
  ObjectRef,     // Ref<GameObject>: a path
  ComponentRef,  // Ref<T>: a path, optionally typed ("/Canvas/Okay:Button")
  Template,      // "template:Name"
  Clip,          // AudioClip*: a clip name
  Material,      // Material*: a material name
  Struct,        // a described struct: a JSON object of its own fields
  MethodName,    // the name of a method on a component of the same object (animation events)
  Calls,         // an Event's persistent calls: button bindings
  List,          // std::vector of one of the above
};

// One entry of a component's field table: the loader, scenario tools and the content check
// all reach fields through it.
struct FieldInfo {
  std::string name;
  std::string qualifiedName;  // "Type.field": names the reference in MissingReference errors
  // State the game keeps while it runs: tools read it, a scene file may not set it.
  bool runtime = false;
  FieldKind kind = FieldKind::Int;
  FieldKind elementKind = FieldKind::Int;  // lists: the kind of each element
  std::vector<std::string> enumNames;      // enums: names by value
  // Component references: does `c` have the referenced type, and that type's name.
  std::function<bool(const Component*)> accepts;
  std::function<std::string()> refTypeName;
  // Structs (or lists of structs): the struct's own table, looked up on use.
  std::function<const TypeInfo*()> structType;

  // The member, given the owner (the component or struct, as its own registered type).
  std::function<void*(void*)> address;
  // Lists only: the container at `address`.
  std::function<std::size_t(void*)> listSize;
  std::function<void(void*, std::size_t)> listResize;
  std::function<void*(void*, std::size_t)> listElement;
};

// The per-frame hooks a component type defines itself (or through a base of its own): the
// frame loop calls a hook only on the behaviours whose type defines it.
struct FrameHooks {
  bool update = true;
  bool lateUpdate = true;
};
template <class T>
constexpr FrameHooks FrameHooksOf() {
  using Default = void (Component::*)();
  return {!std::is_same_v<decltype(&T::Update), Default>,
          !std::is_same_v<decltype(&T::LateUpdate), Default>};
}

class TypeInfo {
 public:
  std::string name;
  std::type_index cppType = typeid(void);
  bool isStruct = false;
  FrameHooks hooks;
  std::function<std::unique_ptr<Component>()> create;
  // The owner pointer that field addresses take, for a component of this type.
  std::function<void*(Component&)> ownerOf;
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;

  // Whether a component of exactly this type is also of the queried type (ComponentQuery):
  // `test` answers for `sample` the first time that query asks, and the answer is kept, as it
  // is the same for every component of the type. Main thread only, as worlds are.
  bool IsA(int query, bool (*test)(const Component&), const Component& sample) const {
    auto at = static_cast<std::size_t>(query);
    if (at < isA_.size() && isA_[at] != Kinship::Unknown) return isA_[at] == Kinship::Yes;
    return LearnIsA(query, test, sample);
  }

  const FieldInfo* FindField(std::string_view fieldName) const;
  // Gives each reference field of `component` (of this type) that has no name of its own the
  // field's qualified name, which a MissingReference then names.
  void NameReferences(Component& component) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  // One instance kept for type tests of scene data (components only).
  const Component* Prototype() const;

 private:
  enum class Kinship : signed char { Unknown, Yes, No };
  bool LearnIsA(int query, bool (*test)(const Component&), const Component& sample) const;

  mutable std::unique_ptr<Component> prototype_;
  mutable std::once_flag prototypeOnce_;
  mutable std::vector<Kinship> isA_;  // by ComponentQuery index
};

// Every registered component type, by name.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(std::unique_ptr<TypeInfo> type);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
struct TypeOf {
  static inline const TypeInfo* info = nullptr;
  static std::string Name() { return info ? info->name : std::string(typeid(T).name()); }
};

// A type GetComponent is asked for (registered or not, a base such as Collider too): a number
// of its own, handed out on first use, and the dynamic_cast it stands for.
int NextComponentQuery();
template <class T>
struct ComponentQuery {
  static int Index() {
    static const int index = NextComponentQuery();
    return index;
  }
  static bool Test(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
};

template <class T>
class TypeBuilder;

template <class S, class = void>
struct IsDescribedStruct : std::false_type {};
template <class S>
struct IsDescribedStruct<S, std::void_t<decltype(S::Describe(std::declval<TypeBuilder<S>&>()))>>
    : std::true_type {};

// How a C++ member type maps to a field kind.
template <class M, class = void>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<int> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<std::optional<std::string>> {
  static constexpr FieldKind kind = FieldKind::OptionalString;
};
template <>
struct FieldTraits<Vector3> {
  static constexpr FieldKind kind = FieldKind::Vector3;
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<Template> {
  static constexpr FieldKind kind = FieldKind::Template;
};
template <>
struct FieldTraits<AudioClip*> {
  static constexpr FieldKind kind = FieldKind::Clip;
};
template <>
struct FieldTraits<Material*> {
  static constexpr FieldKind kind = FieldKind::Material;
};
template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
};
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr FieldKind kind = FieldKind::ComponentRef;
  using Target = T;
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldKind kind = FieldKind::Enum;
};
template <>
struct FieldTraits<MethodName> {
  static constexpr FieldKind kind = FieldKind::MethodName;
};
template <>
struct FieldTraits<Event> {
  static constexpr FieldKind kind = FieldKind::Calls;
};
template <class S>
struct FieldTraits<S, std::enable_if_t<std::is_class_v<S> && !std::is_base_of_v<Component, S> &&
                                       IsDescribedStruct<S>::value>> {
  static constexpr FieldKind kind = FieldKind::Struct;
};
template <class E>
struct FieldTraits<std::vector<E>> {
  static constexpr FieldKind kind = FieldKind::List;
  using Element = E;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // `member` may belong to a base class of T.
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, M Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.address = [member](void* owner) -> void* {
      return &(static_cast<Owner*>(static_cast<T*>(owner))->*member);
    };
    Describe<M>(f);
    if constexpr (FieldTraits<M>::kind == FieldKind::List) {
      using E = typename FieldTraits<M>::Element;
      FieldInfo element;
      Describe<E>(element);
      f.elementKind = element.kind;
      f.accepts = element.accepts;
      f.refTypeName = element.refTypeName;
      f.structType = element.structType;
      f.listSize = [](void* p) { return static_cast<M*>(p)->size(); };
      f.listResize = [](void* p, std::size_t n) { static_cast<M*>(p)->resize(n); };
      f.listElement = [](void* p, std::size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An enum field, written in files by these names (index = value).
  template <class E, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, E Owner::*member,
                                                          std::vector<std::string> enumNames) {
    static_assert(std::is_enum_v<E>);
    Field(std::move(name), member);
    info_.fields.back().enumNames = std::move(enumNames);
    return *this;
  }

  // A callable method: none, one or several int, float, string or GameObject* parameters; a
  // const method too (a query such as a connection test is callable from a button).
  // A field the game sets while it runs, listed so that tools can read it.
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& RuntimeField(std::string name,
                                                                 M Owner::*member) {
    Field(std::move(name), member);
    info_.fields.back().runtime = true;
    return *this;
  }
  template <class E, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& RuntimeField(
      std::string name, E Owner::*member, std::vector<std::string> enumNames) {
    Field(std::move(name), member, std::move(enumNames));
    info_.fields.back().runtime = true;
    return *this;
  }

  template <class R, class Owner, class... A>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Method(std::string name,
                                                           R (Owner::*method)(A...)) {
    return Add<A...>(std::move(name), [method](Component& c, std::span<const MethodArg> args) {
      CallWithArgs<Owner, decltype(method), A...>(static_cast<Owner&>(static_cast<T&>(c)), method,
                                                  args, std::index_sequence_for<A...>{});
    });
  }
  template <class R, class Owner, class... A>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Method(std::string name,
                                                           R (Owner::*method)(A...) const) {
    return Add<A...>(std::move(name), [method](Component& c, std::span<const MethodArg> args) {
      CallWithArgs<const Owner, decltype(method), A...>(
          static_cast<const Owner&>(static_cast<T&>(c)), method, args,
          std::index_sequence_for<A...>{});
    });
  }

 private:
  template <class M>
  static void Describe(FieldInfo& f) {
    f.kind = FieldTraits<M>::kind;
    if constexpr (FieldTraits<M>::kind == FieldKind::ComponentRef) {
      using Target = typename FieldTraits<M>::Target;
      f.accepts = [](const Component* c) { return dynamic_cast<const Target*>(c) != nullptr; };
      f.refTypeName = [] { return TypeOf<Target>::Name(); };
    }
    if constexpr (FieldTraits<M>::kind == FieldKind::Struct) {
      f.structType = [] { return TypeOf<M>::info; };
    }
  }
  template <class... A>
  TypeBuilder& Add(std::string name,
                   std::function<void(Component&, std::span<const MethodArg>)> invoke) {
    MethodInfo m{name, BindingArgOf<A...>(), {MethodParam<A>::kind...}, std::move(invoke)};
    info_.methods[name] = std::move(m);
    return *this;
  }
  TypeInfo& info_;
};

// Adds T (a component, or a plain struct used as a field) to the registry under `name`. Each
// library lists its types in one place (register_*_types.cpp) and the host calls the lists
// before loading a scene. T provides `static void Describe(TypeBuilder<T>&)` listing its
// fields and callable methods; being a member, it may list private methods that are only
// reached by name.
template <class T>
const TypeInfo& RegisterType(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->cppType = typeid(T);
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->ownerOf = [](Component& c) -> void* { return static_cast<T*>(&c); };
    info->hooks = FrameHooksOf<T>();
  } else {
    info->isStruct = true;
  }
  TypeBuilder<T> builder(*info);
  T::Describe(builder);
  for (FieldInfo& f : info->fields) f.qualifiedName = info->name + "." + f.name;
  const TypeInfo* added = info.get();
  TypeRegistry::Get().Add(std::move(info));  // throws on a name used twice
  TypeOf<T>::info = added;
  return *added;
}

}  // namespace furrow
