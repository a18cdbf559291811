#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/clipboard.h"
#include "platform/android/java_bridge.h"
#include "platform/android/java_call.h"

namespace furrow {

// A recorded stand-in for Android: the intent class, the engine's player class with its
// current activity, and an activity that treats a chooser of a send intent as a share: its
// text goes to the clipboard when one is set, else to the output (standard output).
class SimulatedJavaBridge : public JavaBridge {
 public:
  SimulatedJavaBridge();

  // Every call of `kind` on `member` throws JavaException with `message` (recorded as
  // failed). `member` is the class for FindClass and NewObject, else the field or method.
  void FailOn(JavaCallKind kind, std::string member, std::string message = "scripted failure");
  void ClearFailures();
  void SetClipboard(std::shared_ptr<Clipboard> clipboard);
  void SetOutput(std::ostream& out);

  std::vector<JavaCall> Calls() const;
  std::vector<std::string> History() const;  // JavaCall::Describe of each call
  std::vector<std::string> Shared() const;   // texts shared so far

  JavaClass FindClass(const std::string& name) override;
  JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) override;
  JavaValue GetStatic(const JavaClass& type, const std::string& field) override;
  JavaValue CallStatic(const JavaClass& type, const std::string& method,
                       const std::vector<JavaValue>& args) override;
  JavaValue Call(const JavaObject& object, const std::string& method,
                 const std::vector<JavaValue>& args) override;

 private:
  struct Intent {
    std::string action;
    std::string type;
    std::map<std::string, JavaValue> extras;
  };

  // Callers hold mutex_.
  // `self` is the object called, for instance calls.
  JavaValue Perform(JavaCall call, const JavaObject* self = nullptr);
  JavaValue Answer(const JavaCall& call, const JavaObject* self);
  JavaValue CallIntent(Intent& intent, const JavaObject& self, const JavaCall& call);
  JavaValue StartActivity(const JavaCall& call);
  JavaObject Make(const std::string& className);
  Intent& IntentOf(const JavaValue& value, const JavaCall& call);
  void Share(const Intent& send, const std::string& chooserTitle);

  mutable std::mutex mutex_;
  std::map<std::pair<JavaCallKind, std::string>, std::string> failures_;
  std::shared_ptr<Clipboard> clipboard_;
  std::ostream* out_;
  int nextId_ = 1;
  JavaObject activity_;
  std::map<int, Intent> intents_;
  std::vector<JavaCall> calls_;
  std::vector<std::string> shared_;
};

}  // namespace furrow
