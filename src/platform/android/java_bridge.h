#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/android/java_value.h"

namespace furrow {

// The engine's Java player class; its static "currentActivity" is the running activity.
inline constexpr const char* kEnginePlayerClass = "org.furrow.engine.FurrowPlayerActivity";

// The engine's bridge to Android Java objects. Every call may throw JavaException.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // The installed bridge; by default the simulated one, printing shares to standard output.
  static std::shared_ptr<JavaBridge> Current();
  // Pass nullptr to go back to the default.
  static void SetCurrent(std::shared_ptr<JavaBridge> bridge);

  virtual JavaClass FindClass(const std::string& name) = 0;
  virtual JavaObject NewObject(const std::string& className,
                               const std::vector<JavaValue>& args) = 0;
  virtual JavaValue GetStatic(const JavaClass& type, const std::string& field) = 0;
  // Return null for a void method.
  virtual JavaValue CallStatic(const JavaClass& type, const std::string& method,
                               const std::vector<JavaValue>& args) = 0;
  virtual JavaValue Call(const JavaObject& object, const std::string& method,
                         const std::vector<JavaValue>& args) = 0;
};

}  // namespace furrow
