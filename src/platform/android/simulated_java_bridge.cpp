/*
 * Answers Java calls from a small in-memory model: one activity and a table of intents. Each
 * bridge call locks mutex_ and goes through Perform, which tries the injected failures, asks
 * Answer for the result and records the call whether it succeeded or threw. Intents live in
 * intents_ by id, and callers hold only a class name and that id. A share takes a fixed sequence:
 * fill a SEND intent, wrap it with createChooser, then pass the chooser to startActivity, which
 * ends in Share.
 */
#include "platform/android/simulated_java_bridge.h"

#include <iostream>

#include "engine/core/log.h"

namespace furrow {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";

const std::map<std::string, std::string>& IntentConstants() {
  static const std::map<std::string, std::string> constants = {
      {"ACTION_SEND", kActionSend},       {"ACTION_VIEW", "android.intent.action.VIEW"},
      {"ACTION_CHOOSER", kActionChooser}, {"EXTRA_TEXT", kExtraText},
      {"EXTRA_TITLE", kExtraTitle},       {"EXTRA_SUBJECT", kExtraSubject},
      {"EXTRA_INTENT", kExtraIntent},
  };
  return constants;
}

[[noreturn]] void NoSuchMethod(const JavaCall& call) {
  throw JavaException("java.lang.NoSuchMethodError: " + call.target + "." + call.member);
}

// One string argument, or the call has no such overload.
const std::string& StringArg(const JavaCall& call, std::size_t index) {
  if (call.args.size() <= index || !call.args[index].isString()) NoSuchMethod(call);
  return call.args[index].AsString();
}

std::string ExtraString(const std::map<std::string, JavaValue>& extras, const std::string& key) {
  // A missing extra and one that holds something other than a string both read as empty text, so
  // neither stops a share.
  auto found = extras.find(key);
  return found != extras.end() && found->second.isString() ? found->second.AsString() : "";
}

}  // namespace

SimulatedJavaBridge::SimulatedJavaBridge() : out_(&std::cout), activity_(Make(kActivityClass)) {}

void SimulatedJavaBridge::FailOn(JavaCallKind kind, std::string member, std::string message) {
  std::lock_guard lock(mutex_);
  // Failures for FindClass and NewObject are looked up by class name, the other kinds by method or
  // field name alone: one set for Call and setType hits setType on any object. Setting the same
  // key again replaces the message.
  failures_[{kind, std::move(member)}] = std::move(message);
}

void SimulatedJavaBridge::ClearFailures() {
  std::lock_guard lock(mutex_);
  failures_.clear();
}

void SimulatedJavaBridge::SetClipboard(std::shared_ptr<Clipboard> clipboard) {
  std::lock_guard lock(mutex_);
  clipboard_ = std::move(clipboard);
}

void SimulatedJavaBridge::SetOutput(std::ostream& out) {
  std::lock_guard lock(mutex_);
  out_ = &out;
}

std::vector<JavaCall> SimulatedJavaBridge::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> SimulatedJavaBridge::History() const {
  std::vector<std::string> lines;
  for (const JavaCall& call : Calls()) lines.push_back(call.Describe());
  return lines;
}

std::vector<std::string> SimulatedJavaBridge::Shared() const {
  std::lock_guard lock(mutex_);
  return shared_;
}

JavaClass SimulatedJavaBridge::FindClass(const std::string& name) {
  std::lock_guard lock(mutex_);
  Perform({JavaCallKind::FindClass, name, {}, {}, {}, false});
  return JavaClass{name};
}

JavaObject SimulatedJavaBridge::NewObject(const std::string& className,
                                          const std::vector<JavaValue>& args) {
  std::lock_guard lock(mutex_);
  return Perform({JavaCallKind::NewObject, className, {}, args, {}, false}).AsObject();
}

JavaValue SimulatedJavaBridge::GetStatic(const JavaClass& type, const std::string& field) {
  std::lock_guard lock(mutex_);
  return Perform({JavaCallKind::GetStatic, type.name, field, {}, {}, false});
}

JavaValue SimulatedJavaBridge::CallStatic(const JavaClass& type, const std::string& method,
                                          const std::vector<JavaValue>& args) {
  std::lock_guard lock(mutex_);
  return Perform({JavaCallKind::CallStatic, type.name, method, args, {}, false});
}

JavaValue SimulatedJavaBridge::Call(const JavaObject& object, const std::string& method,
                                    const std::vector<JavaValue>& args) {
  std::lock_guard lock(mutex_);
  return Perform({JavaCallKind::Call, JavaValue(object).ToString(), method, args, {}, false},
                 &object);
}

// Needs mutex_ held. Only Call passes self, and Answer reads it only for that kind.
JavaValue SimulatedJavaBridge::Perform(JavaCall call, const JavaObject* self) {
  const bool onClass = call.kind == JavaCallKind::FindClass || call.kind == JavaCallKind::NewObject;
  try {
    auto failure = failures_.find({call.kind, onClass ? call.target : call.member});
    // Thrown before Answer runs, so an injected failure creates no object and changes no intent.
    if (failure != failures_.end()) throw JavaException(failure->second);
    call.result = Answer(call, self);
  } catch (const JavaException&) {
    // The call is recorded before the exception goes on, so the history also shows the calls that
    // failed.
    call.failed = true;
    calls_.push_back(std::move(call));
    throw;
  }
  // Copied out first, because the call and its result are moved into the history next.
  JavaValue result = call.result;
  calls_.push_back(std::move(call));
  return result;
}

JavaValue SimulatedJavaBridge::Answer(const JavaCall& call, const JavaObject* self) {
  const bool intentClass = call.target == kIntentClass;
  switch (call.kind) {
    case JavaCallKind::FindClass:
      if (intentClass || call.target == kEnginePlayerClass || call.target == kActivityClass)
        return {};
      throw JavaException("java.lang.ClassNotFoundException: " + call.target);
    case JavaCallKind::NewObject: {
      if (!intentClass) throw JavaException("java.lang.ClassNotFoundException: " + call.target);
      if (call.args.size() > 1) NoSuchMethod(call);
      JavaObject intent = Make(kIntentClass);
      if (!call.args.empty()) intents_[intent.id].action = StringArg(call, 0);
      return intent;
    }
    case JavaCallKind::GetStatic: {
      if (call.target == kEnginePlayerClass && call.member == "currentActivity") return activity_;
      auto constant = IntentConstants().find(call.member);
      // The constants belong to the Intent class only: ACTION_SEND there gives
      // android.intent.action.SEND, while the same name on another class is reported as a missing
      // field.
      if (intentClass && constant != IntentConstants().end()) return constant->second;
      throw JavaException("java.lang.NoSuchFieldError: " + call.target + "." + call.member);
    }
    case JavaCallKind::CallStatic: {
      if (!intentClass || call.member != "createChooser" || call.args.size() != 2)
        NoSuchMethod(call);
      // Called for its check alone: a first argument that is not a known intent raises
      // NoSuchMethodError before a chooser is made.
      IntentOf(call.args[0], call);
      JavaObject chooser = Make(kIntentClass);
      Intent& made = intents_[chooser.id];
      made.action = kActionChooser;
      // The chooser stores a reference to the wrapped intent, not a copy, so extras put on that
      // intent later are still seen when the chooser starts.
      made.extras[kExtraIntent] = call.args[0];
      made.extras[kExtraTitle] = StringArg(call, 1);
      return chooser;
    }
    case JavaCallKind::Call:
      break;
  }
  // Compared by class name and id. The activity has no entry in intents_, so it has to be handled
  // before the lookup below.
  if (*self == activity_) {
    if (call.member != "startActivity" || call.args.size() != 1) NoSuchMethod(call);
    return StartActivity(call);
  }
  auto intent = intents_.find(self->id);
  if (self->className != kIntentClass || intent == intents_.end())
    throw JavaException("java.lang.NullPointerException: no object " + call.target);
  return CallIntent(intent->second, *self, call);
}

JavaValue SimulatedJavaBridge::CallIntent(Intent& intent, const JavaObject& self,
                                          const JavaCall& call) {
  if (call.member == "setAction" && call.args.size() == 1) {
    intent.action = StringArg(call, 0);
  } else if (call.member == "setType" && call.args.size() == 1) {
    intent.type = StringArg(call, 0);
  } else if (call.member == "putExtra" && call.args.size() == 2) {
    intent.extras[StringArg(call, 0)] = call.args[1];
  } else {
    NoSuchMethod(call);
  }
  return self;  // the builder calls return the intent itself
}

JavaValue SimulatedJavaBridge::StartActivity(const JavaCall& call) {
  const Intent& intent = IntentOf(call.args[0], call);
  if (intent.action == kActionChooser) {
    auto target = intent.extras.find(kExtraIntent);
    // A chooser made by createChooser has this extra; an intent turned into one with setAction may
    // not.
    if (target == intent.extras.end()) NoSuchMethod(call);
    const Intent& sent = IntentOf(target->second, call);
    // Only a SEND inside a chooser is shared. A bare SEND, or a chooser around another action,
    // falls through to the log line and still counts as a successful call.
    if (sent.action == kActionSend) {
      Share(sent, ExtraString(intent.extras, kExtraTitle));
      return {};
    }
  }
  Log::Info("Android: no activity on the desktop for " + intent.action);
  return {};
}

JavaObject SimulatedJavaBridge::Make(const std::string& className) {
  // The activity and the intents draw ids from one counter, so an id alone tells them apart. An
  // intent also gets its empty entry here, which later calls find by id.
  JavaObject object{className, nextId_++};
  if (className == kIntentClass) intents_[object.id];
  return object;
}

SimulatedJavaBridge::Intent& SimulatedJavaBridge::IntentOf(const JavaValue& value,
                                                           const JavaCall& call) {
  if (value.isObject()) {
    auto found = intents_.find(value.AsObject().id);
    // The class is checked as well as the id, since a caller can put together a JavaObject by
    // hand.
    if (found != intents_.end() && value.AsObject().className == kIntentClass) return found->second;
  }
  NoSuchMethod(call);
}

void SimulatedJavaBridge::Share(const Intent& send, const std::string& chooserTitle) {
  const std::string text = ExtraString(send.extras, kExtraText);
  // Kept for Shared whichever way the text goes out. A clipboard, when set, takes the place of the
  // output stream, and the subject is then not written.
  shared_.push_back(text);
  if (clipboard_) {
    clipboard_->SetText(text);
    Log::Info(chooserTitle + ": copied to the clipboard: " + text);
    return;
  }
  *out_ << chooserTitle << ": " << text;
  const std::string subject = ExtraString(send.extras, kExtraSubject);
  if (!subject.empty()) *out_ << " (subject: " << subject << ")";
  *out_ << std::endl;
}

}  // namespace furrow
