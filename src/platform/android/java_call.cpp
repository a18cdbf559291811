/*
 * Renders a recorded call as one line of text, with a layout for each kind of call and arguments
 * printed by JavaValue::ToString.
 */
#include "platform/android/java_call.h"

namespace furrow {
namespace {

// No arguments give "()"; the string a and the number 3 give ("a", 3).
std::string Arguments(const std::vector<JavaValue>& args) {
  std::string text = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += args[i].ToString();
  }
  return text + ")";
}

}  // namespace

std::string JavaCall::Describe() const {
  std::string text;
  switch (kind) {
    case JavaCallKind::FindClass:
      text = "class " + target;
      break;
    case JavaCallKind::NewObject:
      text = "new " + target + Arguments(args);
      break;
    case JavaCallKind::GetStatic:
      text = "static " + target + "." + member;
      break;
    case JavaCallKind::CallStatic:
      text = "static " + target + "." + member + Arguments(args);
      break;
    case JavaCallKind::Call:
      // The target already carries the object's id here, so two intents stay distinct in the text.
      text = target + "." + member + Arguments(args);
      break;
  }
  return failed ? text + " !" : text;
}

}  // namespace furrow
