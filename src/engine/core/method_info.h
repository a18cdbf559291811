#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace furrow {

class Component;
class GameObject;

// The argument a binding, a delayed call or an animation event gives a method: none or one.
// Several: the method takes more than one, so only tools (scenario scripts) can call it.
enum class ArgKind { None, Int, Float, String, Object, Several };

struct MethodArg {
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Ref<GameObject> objectValue;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::vector<ArgKind> params;  // every parameter, in order
  // Takes exactly one argument per parameter.
  std::function<void(Component&, std::span<const MethodArg>)> invoke;

  // The one-argument form bindings use; `a` is ignored by a method without parameters.
  void call(Component& c, const MethodArg& a) const {
    invoke(c, params.empty() ? std::span<const MethodArg>() : std::span<const MethodArg>(&a, 1));
  }
};

// How a parameter type of a callable method is given.
template <class A>
struct MethodParam;
template <>
struct MethodParam<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int From(const MethodArg& a) { return a.intValue; }
};
template <>
struct MethodParam<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float From(const MethodArg& a) { return a.floatValue; }
};
template <>
struct MethodParam<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& From(const MethodArg& a) { return a.stringValue; }
};
template <>
struct MethodParam<const std::string&> : MethodParam<std::string> {};
template <>
struct MethodParam<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  template <class M = MethodArg>
  static GameObject* From(const M& a) {
    return a.objectValue.Get();
  }
};

template <class... A>
constexpr ArgKind BindingArgOf() {
  if constexpr (sizeof...(A) == 0)
    return ArgKind::None;
  else if constexpr (sizeof...(A) == 1)
    return (MethodParam<A>::kind, ...);
  else
    return ArgKind::Several;
}

// Calls `method` of `owner` (const or not) with one MethodArg per parameter.
template <class Owner, class Method, class... A, std::size_t... I>
void CallWithArgs(Owner& owner, Method method, [[maybe_unused]] std::span<const MethodArg> args,
                  std::index_sequence<I...>) {
  (owner.*method)(MethodParam<A>::From(args[I])...);
}

}  // namespace furrow
