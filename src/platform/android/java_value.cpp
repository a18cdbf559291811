/*
 * Reads and prints the variant behind a bridge value. The typed accessors return references into
 * the value, so they must not outlive it, and a wrong type becomes a JavaException with a
 * Java-style message.
 */
#include "platform/android/java_value.h"

#include <sstream>

namespace furrow {

const std::string& JavaValue::AsString() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  throw JavaException("java.lang.ClassCastException: " + ToString() + " is not a String");
}

const JavaObject& JavaValue::AsObject() const {
  if (const auto* object = std::get_if<JavaObject>(&value_)) return *object;
  // Covers every non-object, so a string or a number gets this message as well as null.
  throw JavaException("java.lang.NullPointerException: " + ToString() + " is not an object");
}

std::string JavaValue::ToString() const {
  struct Print {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(double value) const {
      std::ostringstream out;
      // Default stream formatting keeps six significant digits: 2.0 prints as 2, just like the
      // int.
      out << value;
      return out.str();
    }
    // The quotes tell the string "3" from the number 3.
    std::string operator()(const std::string& value) const { return '"' + value + '"'; }
    std::string operator()(const JavaObject& value) const {
      return value.className + "#" + std::to_string(value.id);
    }
  };
  return std::visit(Print{}, value_);
}

}  // namespace furrow
