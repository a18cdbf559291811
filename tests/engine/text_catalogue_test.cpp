// A compiled catalogue is read with every offset and length checked: a damaged one is refused
// naming its file, and the game's texts fall back to their English.
#include "engine/core/text_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/translation.h"

namespace furrow {
namespace {

// A catalogue as msgfmt writes one: the header, the two tables, then the strings.
std::string Compile(const std::vector<std::pair<std::string, std::string>>& entries,
                    bool bigEndian = false) {
  // The header is 7 words, 28 bytes, and each table takes 8 bytes an entry. With the 5 entries of
  // kGerman the originals' table starts at 28, the translated one at 68 and the strings at 108.
  std::string out;
  auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28, translated = originals + 8 * count;
  std::uint32_t at = translated + 8 * count;
  std::string strings;
  std::vector<std::uint32_t> table;
  // All originals come first, then all translations, in the same order, so that entry i of one
  // table pairs with entry i of the other. A length leaves out the closing zero, and the offset is
  // taken before the string is appended: in kGerman the empty original is (0, 108) and "PLAY" is
  // (4, 109).
  for (int side = 0; side < 2; ++side)
    for (const auto& entry : entries) {
      const std::string& s = side == 0 ? entry.first : entry.second;
      table.push_back(static_cast<std::uint32_t>(s.size()));
      table.push_back(at + static_cast<std::uint32_t>(strings.size()));
      strings += s + '\0';
    }
  // The two zeros at the end say that the file carries no hash table.
  for (std::uint32_t v : {0x950412deu, 0u, count, originals, translated, 0u, 0u}) word(v);
  for (std::uint32_t v : table) word(v);
  return out + strings;
}

// The damage cases below reach into entry 1, "PLAY", and rely on the first original being empty,
// so the order matters here.
const std::vector<std::pair<std::string, std::string>> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"PLAY", "SPIELEN"},
    {"Finish level {0} to unlock level {1}", "Schaffe Level {0}, um Level {1} freizuschalten"},
    {"Could not open {0}", "{0} konnte nicht geöffnet werden"},
    {"Not yet", ""},
};

TEST(TextCatalogue, ReadsBothByteOrdersAndLeavesOutTheHeaderAndEmptyTranslations) {
  for (bool bigEndian : {false, true}) {
    std::string problem;
    // The compiled bytes are a temporary that ends with this statement, so the catalogue must hold
    // its own texts for the lookups below.
    std::optional<TextCatalogue> c =
        TextCatalogue::Parse(Compile(kGerman, bigEndian), "de.mo", problem);
    ASSERT_TRUE(c) << problem;
    ASSERT_TRUE(c->Find("PLAY"));
    EXPECT_EQ(*c->Find("PLAY"), "SPIELEN");
    EXPECT_EQ(c->Find(""), nullptr);
    EXPECT_EQ(c->Find("Not yet"), nullptr);
    EXPECT_EQ(c->Find("PLAY "), nullptr);
    // Five entries less the header and the untranslated "Not yet".
    EXPECT_EQ(c->size(), 3u);
  }
}

// Byte `at` of the file set to `value` (a word's lowest byte in a little-endian file).
std::string Damaged(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

TEST(TextCatalogue, ADamagedFileIsRefusedSayingWhatAndWhere) {
  const std::string good = Compile(kGerman);
  const std::size_t tables = 28, firstString = tables + 16 * kGerman.size();
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  };
  // Offsets count from the file's start, in little-endian words. Byte 13 is the second byte of the
  // originals' table offset, which turns 28 into 28 + 0x7f00 = 32540. Byte 41 does the same to the
  // offset of "PLAY" and byte 77 to the length of "SPIELEN". Byte 6 lies in the upper half of the
  // revision word, and byte 108 is the closing zero of the empty first original.
  const Case cases[] = {
      {"empty", "", "shorter than its header"},
      {"cut in its header", good.substr(0, 20), "shorter than its header"},
      {"not a catalogue", Damaged(good, 0, 'x'), "no catalogue mark"},
      {"a later revision", Damaged(good, 6, 2), "revision 2"},
      {"a count past the tables", Damaged(good, 8, 100), "runs past the end"},
      {"a table past the end", Damaged(good, 13, 0x7f), "runs past the end"},
      {"a string's offset past the end", Damaged(good, tables + 8 + 5, 0x7f), "English string 1"},
      {"a string's length past the end", Damaged(good, tables + 8 * kGerman.size() + 9, 0x7f),
       "translated string 1"},
      {"a string without its zero", Damaged(good, firstString, 'x'), "does not end in a zero"},
      {"cut in its strings", good.substr(0, good.size() - 3), "runs past the end"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(TextCatalogue::Parse(c.bytes, "po/de.mo", problem)) << c.what;
    EXPECT_NE(problem.find("po/de.mo"), std::string::npos) << c.what << ": " << problem;
    EXPECT_NE(problem.find(c.said), std::string::npos) << c.what << ": " << problem;
  }
}

// Whatever the damage, reading stays inside the bytes (the sanitizers' build checks it).
TEST(TextCatalogue, EveryCutAndEveryFlippedByteIsReadSafely) {
  const std::string good = Compile(kGerman);
  std::string problem;
  // Stops one short of the whole file: losing just the last byte already removes the final
  // string's zero.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(TextCatalogue::Parse(good.substr(0, size), "cut.mo", problem)) << size;
  // The result is not checked, because a flipped letter inside a text can still leave a
  // well-formed catalogue.
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(~bytes[at]);
    TextCatalogue::Parse(bytes, "flipped.mo", problem);
  }
}

TEST(TextCatalogue, ReadingAMissingFileNamesIt) {
  std::string problem;
  EXPECT_FALSE(TextCatalogue::Read("/nonexistent/de.mo", problem));
  EXPECT_NE(problem.find("/nonexistent/de.mo"), std::string::npos) << problem;
}

// The language in use is shared by the whole process, so TearDown puts English back even when a
// test stops at a failure; otherwise later tests would start in German.
class TranslationTest : public testing::Test {
 protected:
  void UseGerman() {
    std::string problem;
    Translation::Use("de", *TextCatalogue::Parse(Compile(kGerman), "de.mo", problem));
  }
  void TearDown() override { Translation::UseEnglish(); }
};

TEST_F(TranslationTest, TextsWithoutAnEntryStayInEnglish) {
  EXPECT_EQ(Tr("PLAY"), "PLAY");
  EXPECT_EQ(Translation::Language(), "en");
  UseGerman();
  EXPECT_EQ(Translation::Language(), "de");
  EXPECT_EQ(Tr("PLAY"), "SPIELEN");
  // Its empty translation was left out at parsing, so it falls back just as an unknown text does.
  EXPECT_EQ(Tr("Not yet"), "Not yet");
  EXPECT_EQ(Tr("unknown"), "unknown");
  Translation::UseEnglish();
  EXPECT_EQ(Tr("PLAY"), "PLAY");
}

TEST_F(TranslationTest, ValuesGoWhereTheTranslationPutsThem) {
  EXPECT_EQ(TrFormat("Could not open {0}", {"the page"}), "Could not open the page");
  EXPECT_EQ(TrFormat("Finish level {0} to unlock level {1}", {"03", "04"}),
            "Finish level 03 to unlock level 04");
  UseGerman();
  // The pattern is looked up with its places still in it, and only then filled; a text filled
  // first would match no entry. The German moves {0} to the front.
  EXPECT_EQ(TrFormat("Could not open {0}", {"die Seite"}),
            "die Seite konnte nicht geöffnet werden");
  EXPECT_EQ(TrFormat("Finish level {0} to unlock level {1}", {"03", "04"}),
            "Schaffe Level 03, um Level 04 freizuschalten");
}

TEST(FormatPlaces, PlacesAreFilledByNumberAndAnythingElseIsKept) {
  struct Case {
    const char* pattern;
    const char* shown;
  };
  // With two values only {0} and {1} can be filled. A doubled opening brace becomes one and starts
  // no place, while the closing pair stays doubled, so "{{0}}" gives "{0}}". Four digits are too
  // long for a place, even though 0000 would be 0.
  const Case cases[] = {
      {"{1} before {0}", "b before a"},
      {"{0}{0}", "aa"},
      {"{2} has no value", "{2} has no value"},
      {"{x} and {} are not places", "{x} and {} are not places"},
      {"{{0}} is written as it is", "{0}} is written as it is"},
      {"an open {0", "an open {0"},
      {"a long {0000} place", "a long {0000} place"},
      {"ends in {", "ends in {"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPlaces(c.pattern, {"a", "b"}), c.shown) << c.pattern;
}

}  // namespace
}  // namespace furrow
