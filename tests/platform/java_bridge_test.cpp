/*
 * Drives the simulated Java bridge through an Android share and checks what it records, prints and
 * refuses. Share() makes fifteen bridge calls: it builds an intent, wraps it in a chooser and
 * starts that from the engine's current activity. The share tests then read the call log, the
 * output stream, the clipboard or the list of shared texts. The remaining tests probe bad names,
 * arguments and object ids, and the replaceable process-wide bridge.
 */
#include "platform/android/java_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/android/simulated_java_bridge.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

// The share steps a menu makes, in order.
void Share(JavaBridge& bridge, const std::string& subject, const std::string& title,
           const std::string& text) {
  // The bridge logs a nested GetStatic before the call that uses it, because arguments are
  // evaluated first, so it takes a place of its own in the count. Adding, removing or reordering a
  // step here shifts callsMade in the failure test and the expected history.
  JavaClass intentClass = bridge.FindClass("android.content.Intent");
  JavaObject intent = bridge.NewObject("android.content.Intent", {});
  bridge.Call(intent, "setAction", {bridge.GetStatic(intentClass, "ACTION_SEND")});
  bridge.Call(intent, "setType", {"text/plain"});
  bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_SUBJECT"), subject});
  bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_TITLE"), title});
  bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_TEXT"), text});
  JavaClass player = bridge.FindClass(kEnginePlayerClass);
  JavaValue activity = bridge.GetStatic(player, "currentActivity");
  JavaValue chooser = bridge.CallStatic(intentClass, "createChooser", {intent, "Share Via"});
  bridge.Call(activity.AsObject(), "startActivity", {chooser});
}

// Keeps each text it is handed, so a test would notice a repeated write and not just the last
// value.
class RecordingClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(SimulatedJavaBridgeShare, RecordsTheIntentCallsInOrderAndPrintsTheText) {
  SimulatedJavaBridge bridge;
  std::ostringstream out;
  bridge.SetOutput(out);
  Share(bridge, "Farm with me", "Furrow", "market://details?id=org.furrow.game");
  // Objects share one numbering: the activity is 1, the intent 2 and the chooser 3, although
  // Share() asks for the activity after it has created the intent.
  const std::string intent = "android.content.Intent#2";
  const std::string player = std::string(kEnginePlayerClass);
  EXPECT_THAT(
      bridge.History(),
      ElementsAre("class android.content.Intent", "new android.content.Intent()",
                  "static android.content.Intent.ACTION_SEND",
                  intent + ".setAction(\"android.intent.action.SEND\")",
                  intent + ".setType(\"text/plain\")",
                  "static android.content.Intent.EXTRA_SUBJECT",
                  intent + ".putExtra(\"android.intent.extra.SUBJECT\", \"Farm with me\")",
                  "static android.content.Intent.EXTRA_TITLE",
                  intent + ".putExtra(\"android.intent.extra.TITLE\", \"Furrow\")",
                  "static android.content.Intent.EXTRA_TEXT",
                  intent + ".putExtra(\"android.intent.extra.TEXT\", "
                           "\"market://details?id=org.furrow.game\")",
                  "class " + player, "static " + player + ".currentActivity",
                  "static android.content.Intent.createChooser(" + intent + ", \"Share Via\")",
                  "android.app.Activity#1.startActivity(android.content.Intent#3)"));
  // The label comes from the chooser's title and the rest from the extras; the title extra is
  // recorded in the history but not printed.
  EXPECT_EQ(out.str(), "Share Via: market://details?id=org.furrow.game (subject: Farm with me)\n");
  EXPECT_THAT(bridge.Shared(), ElementsAre("market://details?id=org.furrow.game"));
}

TEST(SimulatedJavaBridgeShare, PutsTheTextOnTheClipboardWhenOneIsOffered) {
  SimulatedJavaBridge bridge;
  std::ostringstream out;
  bridge.SetOutput(out);
  auto clipboard = std::make_shared<RecordingClipboard>();
  bridge.SetClipboard(clipboard);
  Share(bridge, "s", "t", "the link");
  EXPECT_THAT(clipboard->texts, ElementsAre("the link"));
  // With a clipboard set, the text goes there instead of to the output, not to both.
  EXPECT_EQ(out.str(), "");
}

TEST(SimulatedJavaBridgeShare, AScriptedFailureThrowsAtThatStepAndSharesNothing) {
  struct Case {
    JavaCallKind kind;
    std::string member;
    std::size_t callsMade;  // including the failed one
  };
  // For class steps the member is the class name, so the same name fails at call 1 under FindClass
  // and at call 2 under NewObject. EXTRA_TITLE is call 8: the seven before it end with putExtra
  // for the subject.
  for (const Case& c :
       {Case{JavaCallKind::FindClass, "android.content.Intent", 1},
        Case{JavaCallKind::NewObject, "android.content.Intent", 2},
        Case{JavaCallKind::GetStatic, "EXTRA_TITLE", 8}, Case{JavaCallKind::Call, "setType", 5},
        Case{JavaCallKind::GetStatic, "currentActivity", 13},
        Case{JavaCallKind::CallStatic, "createChooser", 14},
        Case{JavaCallKind::Call, "startActivity", 15}}) {
    SCOPED_TRACE(c.member);
    SimulatedJavaBridge bridge;
    std::ostringstream out;
    bridge.SetOutput(out);
    bridge.FailOn(c.kind, c.member, "java.lang.SecurityException");
    EXPECT_THROW(Share(bridge, "s", "t", "link"), JavaException);
    const std::vector<JavaCall> calls = bridge.Calls();
    // This has to stop the test on a mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(calls.size(), c.callsMade);
    EXPECT_TRUE(calls.back().failed);
    EXPECT_TRUE(bridge.Shared().empty());
    EXPECT_EQ(out.str(), "");
  }
}

TEST(SimulatedJavaBridgeCalls, UnknownClassesFieldsAndMethodsThrowLikeJava) {
  SimulatedJavaBridge bridge;
  EXPECT_THROW(bridge.FindClass("com.example.Missing"), JavaException);
  JavaClass intentClass = bridge.FindClass("android.content.Intent");
  EXPECT_THROW(bridge.GetStatic(intentClass, "ACTION_FLY"), JavaException);
  JavaObject intent = bridge.NewObject("android.content.Intent", {});
  // The method exists, but not for a number, so argument types matter as well as the name.
  EXPECT_THROW(bridge.Call(intent, "setType", {3}), JavaException);
  EXPECT_THROW(bridge.Call(intent, "fly", {}), JavaException);
  // The class is right, but 99 is an id this bridge has not handed out.
  EXPECT_THROW(bridge.Call(JavaObject{"android.content.Intent", 99}, "setType", {"a"}),
               JavaException);
  bridge.FailOn(JavaCallKind::Call, "setType");
  EXPECT_THROW(bridge.Call(intent, "setType", {"text/plain"}), JavaException);
  bridge.ClearFailures();
  // Once the failure is cleared the same call works, and it returns the intent itself, which is
  // what allows such calls to be chained in Java.
  EXPECT_EQ(bridge.Call(intent, "setType", {"text/plain"}), JavaValue(intent));
}

TEST(JavaBridgeAccess, TheDefaultBridgeCanBeReplaced) {
  auto bridge = std::make_shared<SimulatedJavaBridge>();
  JavaBridge::SetCurrent(bridge);
  EXPECT_EQ(JavaBridge::Current(), bridge);
  JavaBridge::SetCurrent(nullptr);
  EXPECT_NE(JavaBridge::Current(), bridge);
  EXPECT_NO_THROW(JavaBridge::Current()->FindClass(kEnginePlayerClass));
}

}  // namespace
}  // namespace furrow
