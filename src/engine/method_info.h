#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace furrow {

class Component;
class GameObject;

// The argument of a method called by a binding or a delayed call.
enum class ArgKind { None, Int, Float, String, Object };

struct MethodArg {
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Ref<GameObject> objectValue;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

}  // namespace furrow
