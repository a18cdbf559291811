#pragma once

#include <string>
#include <vector>

#include "platform/android/java_value.h"

namespace furrow {

enum class JavaCallKind : int { FindClass, NewObject, GetStatic, CallStatic, Call };

// One call made through the bridge, as recorded.
struct JavaCall {
  JavaCallKind kind = JavaCallKind::FindClass;
  std::string target;  // class name, or "class#id" of the object called
  std::string member;  // field or method; empty for FindClass and NewObject
  std::vector<JavaValue> args;
  JavaValue result;
  bool failed = false;

  // "class android.content.Intent", "new android.content.Intent()",
  // "static android.content.Intent.ACTION_SEND",
  // "android.content.Intent#1.setType(\"text/plain\")", with " !" after a failed call.
  std::string Describe() const;
};

}  // namespace furrow
