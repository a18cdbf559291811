#pragma once

#include <stdexcept>
#include <string>
#include <variant>

namespace furrow {

// A Java exception passed back through the bridge.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JavaClass {
  std::string name;  // "android.content.Intent"
};

// A reference to a Java object held by the bridge.
struct JavaObject {
  std::string className;
  int id = 0;
  bool operator==(const JavaObject&) const = default;
};

// An argument or result of a bridge call: null, a primitive, a string or an object.
class JavaValue {
 public:
  JavaValue() = default;
  JavaValue(bool value) : value_(value) {}
  JavaValue(int value) : value_(value) {}
  JavaValue(double value) : value_(value) {}
  JavaValue(std::string value) : value_(std::move(value)) {}
  JavaValue(const char* value) : value_(std::string(value)) {}
  JavaValue(JavaObject value) : value_(std::move(value)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool isString() const { return std::holds_alternative<std::string>(value_); }
  bool isObject() const { return std::holds_alternative<JavaObject>(value_); }
  // Throw JavaException when the value holds something else.
  const std::string& AsString() const;
  const JavaObject& AsObject() const;
  // "null", "\"text/plain\"", "android.content.Intent#1", "3", "true".
  std::string ToString() const;
  bool operator==(const JavaValue&) const = default;

 private:
  std::variant<std::monostate, bool, int, double, std::string, JavaObject> value_;
};

}  // namespace furrow
