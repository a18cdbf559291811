// The main menu's share, rate, more-games and quit buttons on the real scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "built_catalogue.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "menus/menu_manager.h"
#include "platform/android/clipboard.h"
#include "platform/android/java_bridge.h"
#include "platform/android/simulated_java_bridge.h"
#include "platform/device/local_date.h"
#include "platform/device/recording_url_opener.h"
#include "platform/device/simulated_device.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Presses the real buttons of the main menu while everything outside the game is simulated: Java
// calls go to a recorded history, web addresses to a recording opener and printed output to a
// string. SetUp installs these before the scene loads, so nothing the menu does on starting
// escapes them.
class ShareLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.device().SetDate(furrow::LocalDate::FromYmd(2025, 3, 10));
    host.device().SetUrlOpener(urls);
    host.java().SetOutput(printed);
    // 10 March 2025 is day 31 + 28 + 10 = 69 of the year, so a NextDay of 70 still lies ahead.
    world().prefs().SetInt("NextDay", 70);  // no calendar over the menu
    world().prefs().SetInt("NextDayYear", 2025);
    ASSERT_TRUE(world().scenes().LoadNow("MainMenu"));
    world().RunFrame();
    // Owned by the scene and valid only while MainMenu stays loaded.
    menu = world().Find("/MenuManager")->GetComponent<MenuManager>();
    // Drops sounds played while loading, so Clicks counts just what the test's own presses cause.
    world().audio().recording()->Clear();
  }

  furrow::World& world() { return host.world(); }
  void Click(const std::string& button) {
    ASSERT_TRUE(
        world().Find("/Canvas/MainMenuPanel/" + button)->GetComponent<furrow::Button>()->Click());
  }
  std::size_t Clicks() { return world().audio().recording()->SoundsOf("button_click").size(); }

  // Declared before host, so messages logged while the host is being built are captured too.
  furrow::ScopedLogCapture log;
  furrow::GameHost host{furrow::GameHostOptions{FURROW_CONTENT_DIR, nullptr, 0.02, "", nullptr}};
  std::shared_ptr<furrow::RecordingUrlOpener> urls = std::make_shared<furrow::RecordingUrlOpener>();
  std::ostringstream printed;
  MenuManager* menu = nullptr;
};

TEST_F(ShareLinksTest, ShareSendsTheGameLinkThroughAChooserTitledShareVia) {
  Click("Share");
  // The history names objects by class and number: the activity is #1, the new intent #2 and the
  // chooser made from it #3.
  const std::string intent = "android.content.Intent#2";
  const std::string player = furrow::kEnginePlayerClass;
  // ElementsAre wants exactly these calls in this order, so an extra, dropped or swapped call
  // fails.
  EXPECT_THAT(
      host.java().History(),
      ElementsAre(
          "class android.content.Intent", "new android.content.Intent()",
          "static android.content.Intent.ACTION_SEND",
          intent + ".setAction(\"android.intent.action.SEND\")",
          intent + ".setType(\"text/plain\")", "static android.content.Intent.EXTRA_SUBJECT",
          intent + ".putExtra(\"android.intent.extra.SUBJECT\", \"" + menu->ShareSubject + "\")",
          "static android.content.Intent.EXTRA_TITLE",
          intent + ".putExtra(\"android.intent.extra.TITLE\", \"" + menu->ShareTitle + "\")",
          "static android.content.Intent.EXTRA_TEXT",
          intent + ".putExtra(\"android.intent.extra.TEXT\", \"" + menu->gameLink + "\")",
          "class " + player, "static " + player + ".currentActivity",
          "static android.content.Intent.createChooser(" + intent + ", \"Share Via\")",
          "android.app.Activity#1.startActivity(android.content.Intent#3)"));
  // The text shared is the link alone; subject and title travel only as extras.
  EXPECT_THAT(host.java().Shared(), ElementsAre(menu->gameLink));
  EXPECT_EQ(printed.str(),
            "Share Via: " + menu->gameLink + " (subject: " + menu->ShareSubject + ")\n");
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_THAT(urls->Urls(), IsEmpty());
}

TEST_F(ShareLinksTest, TheShareIsWordedInThePlayersLanguage) {
  {
    // German is in force only inside this block, so the click has to happen here, while the checks
    // can follow outside.
    const furrow::InBuiltLanguage german("de");
    ASSERT_TRUE(german.used) << german.problem;
    Click("Share");
  }
  // Both the chooser title and the subject are translated at the moment of sharing; the link stays
  // the same.
  EXPECT_EQ(printed.str(), "Teilen über: " + menu->gameLink +
                               " (subject: Komm und bewirtschafte mit mir einen Hof in Furrow)\n");
  EXPECT_EQ(menu->ShareSubject, "Come and farm with me in Furrow");  // the scene keeps English
}

TEST_F(ShareLinksTest, OnTheDesktopTheSharedTextGoesToTheClipboardWhenOneIsOffered) {
  struct Board : furrow::Clipboard {
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
  };
  // Shared, so the test can still read the texts after handing the board to the bridge.
  auto board = std::make_shared<Board>();
  host.java().SetClipboard(board);
  Click("Share");
  EXPECT_THAT(board->texts, ElementsAre(menu->gameLink));
  // The clipboard takes the place of the printed line; the text does not go to both.
  EXPECT_EQ(printed.str(), "");
}

TEST_F(ShareLinksTest, AFailingJavaCallEndsTheShareAtThatStepAndIsLogged) {
  // This step comes after the intent has been filled and before the chooser is made.
  host.java().FailOn(furrow::JavaCallKind::GetStatic, "currentActivity", "no activity");
  Click("Share");
  const std::vector<std::string> history = host.java().History();
  ASSERT_FALSE(history.empty());
  // The trailing "!" marks a failed call. As the last entry it proves that neither createChooser
  // nor startActivity was tried afterwards.
  EXPECT_EQ(history.back(),
            "static " + std::string(furrow::kEnginePlayerClass) + ".currentActivity !");
  EXPECT_THAT(host.java().Shared(), IsEmpty());
  EXPECT_TRUE(log->ContainsError("Share failed: no activity"));
  // The failure ends inside the share: the click returns normally and the menu stays up.
  EXPECT_TRUE(world().Find("/Canvas/MainMenuPanel")->activeInHierarchy());
}

TEST_F(ShareLinksTest, RateAndMoreGamesOpenTheStoreAndOnlyMoreGamesAndQuitClick) {
  Click("Rate");
  // The counts add up over the test: 0 after Rate, 1 after MoreGames and 2 after Quit.
  EXPECT_EQ(Clicks(), 0u);
  Click("MoreGames");
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_THAT(urls->Urls(), ElementsAre("market://details?id=com.furrow.farming",
                                        "market://search?q=pub:Furrow+Games"));
  // Checked before the press, so the request seen afterwards can only come from Quit.
  EXPECT_FALSE(host.device().quitRequested());
  Click("Quit");
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_TRUE(host.device().quitRequested());
  // Quit leaves at once, without opening the exit popup first.
  EXPECT_FALSE(world().Find("/Canvas/ExitPopup")->activeSelf());
}

}  // namespace
