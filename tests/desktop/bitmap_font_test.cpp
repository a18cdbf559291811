/*
 * Checks the font's glyph rows and its line wrapping. The texts are gathered from the game's JSON
 * content, so a new label with a character the font lacks fails here without any change to the
 * test.
 */
#include "app/desktop/bitmap_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace furrow {
namespace {

// Every string a scene shows as text: labels and the objective texts typed on the panel.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (value.is_string() && (key == "text" || key == "objectiveofThisLevel"))
        out.push_back(value.get<std::string>());
      // A matched string is passed on too, but it is neither object nor array, so the recursion
      // ends there.
      CollectTexts(value, out);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTexts(value, out);
  }
}

// A glyph with no bit set in any row would be invisible, even if the font claims to have it.
bool Lit(char c) {
  for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
    if (BitmapFont::Row(c, row)) return true;
  return false;
}

TEST(BitmapFontTest, CoversEveryCharacterTheGameShows) {
  std::vector<std::string> texts = {"Free", "0123456789", "+100 COINS"};  // written by code
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FURROW_CONTENT_DIR))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      CollectTexts(nlohmann::json::parse(in), texts);
    }
  // Without this, a wrong directory or a renamed key would leave few texts to check and the test
  // would pass on them.
  ASSERT_GT(texts.size(), 50u) << "the scenes' texts were not found";
  std::set<char> missing;
  for (const std::string& text : texts)
    for (char c : text)
      if (!BitmapFont::Has(c) || (c != ' ' && !Lit(c))) missing.insert(c);
  EXPECT_TRUE(missing.empty()) << "no glyph for: " << std::string(missing.begin(), missing.end());
}

TEST(BitmapFontTest, GlyphsAreDistinctAndAnUnknownCharacterShowsAsABox) {
  // The rows as a string: GCC 12 warns falsely when vectors of bytes are ordered.
  std::set<std::string> seen;
  // From '!' to '~' is printable ASCII without the space, whose glyph is blank.
  for (char c = '!'; c <= '~'; ++c) {
    std::string rows;
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
      rows.push_back(static_cast<char>(BitmapFont::Row(c, row)));
    EXPECT_TRUE(seen.insert(rows).second) << "'" << c << "' looks like another glyph";
  }
  // An unknown character is drawn five columns wide: 0x1F is 11111, the top edge, and 0x11 is
  // 10001, the two sides.
  EXPECT_EQ(BitmapFont::Row('\x01', 0), 0x1F);
  EXPECT_EQ(BitmapFont::Row('\x01', 3), 0x11);
}

TEST(BitmapFontTest, WrapsAtSpacesWithinTheWidth) {
  struct Case {
    const char* text;
    int columns;
    std::vector<std::string> lines;
  };
  // "Drive to the shed" has 17 characters, so it just fits 17 columns; at 10, "Drive to" takes 8
  // and "the" would make it 12. A word longer than the line is cut, 9 letters into 4, 4 and 1.
  // "caf\xc3\xa9" is five bytes but fits 4 columns, so characters are counted, not bytes.
  const std::vector<Case> cases = {
      {"", 10, {""}},
      {"PLAY", 10, {"PLAY"}},
      {"Drive to the shed", 10, {"Drive to", "the shed"}},
      {"Drive to the shed", 17, {"Drive to the shed"}},
      {"one  two", 20, {"one two"}},
      {"ploughing", 4, {"plou", "ghin", "g"}},
      {"A\nB C", 10, {"A", "B C"}},
      {"caf\xc3\xa9 au lait", 4, {"caf\xc3\xa9", "au", "lait"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapFont::Wrap(c.text, c.columns), c.lines) << c.text;
}

}  // namespace
}  // namespace furrow
