// The language the texts are shown in: the player's choice, else the system's or the browser's,
// read from the compiled catalogue, English wherever that fails.
#include "app/frontend/language_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/frontend/glyph_atlas.h"
#include "app/frontend/ui_text.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/ui/text.h"

namespace furrow {
namespace {

// A setting that names a language the game has is taken at once. Any other setting, whether auto
// or an unknown word such as klingon, falls through to the wanted list, and English is the answer
// when nothing there matches.
TEST(LanguageChoice, TheSettingWinsAndAutoTakesTheFirstLanguageTheGameHas) {
  struct Case {
    const char* setting;
    std::vector<std::string> wanted;
    const char* chosen;
  };
  // A wanted entry is matched by its language part, whatever its case: de_DE.UTF-8, de-AT and
  // DE_CH@euro all give de. Entries are tried in order and unknown ones passed over, so fr-FR
  // followed by de gives de.
  const Case cases[] = {
      {"de", {"en_GB.UTF-8"}, "de"},
      {"en", {"de_DE.UTF-8"}, "en"},
      {"auto", {"de_DE.UTF-8"}, "de"},
      {"auto", {"de-AT", "en-US"}, "de"},
      {"auto", {"fr-FR", "de"}, "de"},
      {"auto", {"DE_CH@euro"}, "de"},
      {"auto", {"fr_FR.UTF-8"}, "en"},
      {"auto", {"C.UTF-8"}, "en"},
      {"auto", {}, "en"},
      {"klingon", {"de"}, "de"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLanguage(c.setting, c.wanted), c.chosen)
        << c.setting << " " << (c.wanted.empty() ? "-" : c.wanted.front());
}

TEST(LanguageChoice, TheSystemsLanguageComesFromItsVariablesInGettextsOrder) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    Variables set;
    std::vector<std::string> wanted;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG, and just one of them is used. LANGUAGE is a list
  // split at colons that goes in front of that one, with empty parts dropped, so :de:: with LANG
  // fr gives de, fr. A variable set to an empty string counts as unset, and LANGUAGE without a
  // locale gives nothing.
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, {"de_AT.UTF-8"}},
      {{{"LC_ALL", "de_CH.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_GB"}}, {"de_CH.UTF-8"}},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "en_GB.UTF-8"}}, {"fr", "de", "en_GB.UTF-8"}},
      // LANGUAGE is not read under the C locale, as gettext does.
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, {"C"}},
      {{{"LANGUAGE", "de"}}, {}},
      {{{"LANGUAGE", ":de::"}, {"LANG", "fr"}}, {"de", "fr"}},
      {{{"LC_ALL", ""}, {"LANG", "de"}}, {"de"}},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, with null for a variable that is not set, so the test does not depend
    // on the machine's own environment.
    auto variable = [&](const char* name) -> const char* {
      auto it = c.set.find(name);
      return it == c.set.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SystemLanguages(variable), c.wanted) << testing::PrintToString(c.set);
  }
}

class UseLanguageTest : public testing::Test {
 protected:
  // The language in use is shared by the whole process, so it is put back to English for the tests
  // that follow. Removing the folder does no harm when a test never wrote one.
  void TearDown() override {
    Translation::UseEnglish();
    std::filesystem::remove_all(folder_);
  }
  // Returns the folder and not the file, because UseLanguage takes folders to search. The stream
  // is a temporary that closes at the end of its statement, so the bytes are on disk before the
  // caller reads them.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
    return folder_;
  }
  const std::string folder_ = testing::TempDir() + "/use_language_test";
};

TEST_F(UseLanguageTest, TheBuildsGermanCatalogueShowsALabelInGerman) {
  // The folder passed in does not exist, so the catalogue has to come from another place that
  // CatalogueFolders lists.
  ASSERT_TRUE(UseLanguage("de", CatalogueFolders("/nonexistent")));
  EXPECT_EQ(Translation::Language(), "de");
  Text label;
  label.text = "PLAY";
  EXPECT_EQ(label.ShownText(), "SPIELEN");
  EXPECT_EQ(label.text, "PLAY");  // the game's state keeps the English
  // Tags translate with the words they wrap, then are left out of what is drawn.
  label.text =
      "You Got <color=yellow>M4 Flame</color>, <color=yellow>MP5 Electric </color> and "
      "3500 Coins";
  // The two spaces after Electric are meant: one stood inside the tag and one after it, and both
  // stay when the tag is dropped.
  EXPECT_EQ(label.ShownText(), "Du bekommst M4 Flame, MP5 Electric  und 3500 Münzen");
  // English needs no catalogue folder. The label is not set again, so its text must be looked up
  // when it is shown.
  ASSERT_TRUE(UseLanguage("en", {}));
  EXPECT_EQ(label.ShownText(), "You Got M4 Flame, MP5 Electric  and 3500 Coins");
}

TEST_F(UseLanguageTest, AMissingOrDamagedCatalogueIsLoggedWithItsFileAndEnglishIsShown) {
  // Starting in German means the first failure has to switch the language back, not merely leave
  // English in place.
  ASSERT_TRUE(UseLanguage("de", CatalogueFolders("/nonexistent")));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"damaged", "\xde\x12\x04\x95 and then nothing of use"}, {"empty", ""}};
  for (const Case& c : cases) {
    const std::string folder = Write("xx.mo", c.bytes);
    // A fresh capture for each case, so an error logged by an earlier one cannot satisfy this
    // check.
    ScopedLogCapture log;
    EXPECT_FALSE(UseLanguage("xx", {folder})) << c.what;
    EXPECT_TRUE(log->ContainsError(folder + "/xx.mo")) << c.what;
    EXPECT_EQ(Translation::Language(), "en") << c.what;
    EXPECT_EQ(Tr("PLAY"), "PLAY") << c.what;
  }
  ScopedLogCapture log;
  EXPECT_FALSE(UseLanguage("xx", {"/nonexistent"}));
  EXPECT_TRUE(log->ContainsError("/nonexistent/xx.mo"));
}

// Every letter a catalogue writes has a glyph in the atlas the interface draws with.
TEST(LanguageGlyphs, TheAtlasDrawsEveryLetterOfEveryCatalogue) {
  for (const std::string& language : KnownLanguages()) {
    // English is the language the catalogues translate from, so it has no file to read.
    if (language == "en") continue;
    std::string problem;
    std::optional<TextCatalogue> catalogue =
        TextCatalogue::Read(std::string(FURROW_LOCALE_DIR) + "/" + language + ".mo", problem);
    // Stops the test here, because the loop below reads through the optional.
    ASSERT_TRUE(catalogue) << problem;
    for (const auto& [english, shown] : catalogue->all()) {
      // Tags are taken out first, as they are not drawn. Decoding gives whole characters, so a
      // letter such as ü is looked up once and not byte by byte.
      for (char32_t c : UiText::Decode(WithoutStyleTags(shown)))
        EXPECT_TRUE(GlyphAtlas::Shared().Find(GlyphAtlas::Face::Text, c))
            << language << ": U+" << std::hex << static_cast<unsigned>(c) << " of \"" << shown
            << "\"";
    }
  }
}

}  // namespace
}  // namespace furrow
