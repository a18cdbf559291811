/*
 * Checks the text layer below the painter: glyph coverage, line wrapping and placement. Coverage
 * is tested by decoding the strings found in the content folder's JSON and looking their
 * characters up in the shared glyph atlas. The layout tests derive their limits from
 * UiText::Width, so they hold without fixed glyph measurements.
 */
#include "app/frontend/ui_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/frontend/ui_icons.h"

namespace furrow {
namespace {

// Every string a scene shows as text: labels and the objective texts typed on the panel.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
  // Keys are matched at any depth, whatever object they belong to. Each value is also walked in
  // turn; a string or number is neither object nor array, so the recursion ends there.
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (value.is_string() &&
          (key == "text" || key == "objectiveofThisLevel" || key == "Statement"))
        out.push_back(value.get<std::string>());
      CollectTexts(value, out);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTexts(value, out);
  }
}

TEST(UiTextTest, TheFontsHaveEveryCharacterAndIconTheGameShows) {
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  // These strings are not in the JSON files, so the walk below would not find them. A new text put
  // together in code has to be added here to be covered.
  std::vector<std::string> texts = {"Free", "0123456789", "+100 COINS", "45%"};  // written by code
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FURROW_CONTENT_DIR))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      CollectTexts(nlohmann::json::parse(in), texts);
    }
  // A set, so a character missing from many texts counts once, and the first one reported is the
  // lowest code point. The message reads begin() only after the check has failed, when the set is
  // not empty.
  std::set<char32_t> missing;
  for (const std::string& text : texts)
    for (char32_t c : UiText::Decode(text))
      if (!atlas.Find(GlyphAtlas::Face::Text, c)) missing.insert(c);
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters have no glyph, the first U+"
                               << std::hex << static_cast<unsigned>(*missing.begin());
  for (const auto& [name, codepoint] : UiIcons::All()) {
    const GlyphAtlas::Glyph* glyph = atlas.Find(GlyphAtlas::Face::Icons, codepoint);
    ASSERT_TRUE(glyph) << name;
    // An icon can have an entry and still cover no width in the atlas, so finding it is not
    // enough.
    EXPECT_GT(glyph->u1, glyph->u0) << name << " has no picture";
  }
}

TEST(UiTextTest, WrapsAtSpacesWithinTheWidth) {
  const float size = 40;
  // Widths are given in multiples of one measured word. At 2.2 words, two words fit as long as the
  // space between them takes no more than 0.2 of a word, and the third wraps. Empty text still
  // gives one empty line, not an empty list.
  const float word = UiText::Width("PLOUGH", size);
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"PLOUGH PLOUGH PLOUGH", word * 3.5f, {"PLOUGH PLOUGH PLOUGH"}},
      {"PLOUGH PLOUGH PLOUGH", word * 2.2f, {"PLOUGH PLOUGH", "PLOUGH"}},
      {"PLOUGH PLOUGH", word * 0.5f, {"PLOUGH", "PLOUGH"}},  // a long word keeps its own line
      {"ONE\nTWO", word * 10, {"ONE", "TWO"}},
      {"", word, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(UiText::Wrap(c.text, c.width, size), c.lines) << c.text;
}

TEST(UiTextTest, LinesSitWhereTheirAlignmentSaysAndShrinkToFit) {
  const UiRect rect{100, 100, 600, 80};
  struct Case {
    TextAlign align;
    float left, right;  // where the ink may start and end, within a few units
  };
  // The box runs from x 100 to 700 with its middle at 400, so the expected edges follow from this
  // width: right-aligned text starts at 700 less the width, and centred text reaches half the
  // width to either side.
  const float width = UiText::Width("GO", 40);
  for (const Case& c :
       {Case{TextAlign::Left, 100, 100 + width}, Case{TextAlign::Right, 700 - width, 700},
        Case{TextAlign::Center, 400 - width / 2, 400 + width / 2}}) {
    std::vector<UiQuad> quads;
    UiText::Paint("GO", rect, 40, {1, 1, 1, 1}, c.align, quads);
    // One quad per letter, in reading order, so front() is the G and back() the O when the edges
    // are measured.
    ASSERT_EQ(quads.size(), 2u);
    // Quads reach past the ink by the distance field's margin; the further 4 units allow for the
    // gap between a letter's ink and its advance.
    const float pad = GlyphAtlas::kPadding / GlyphAtlas::kBakeEm * 40 + 4;
    EXPECT_NEAR(quads.front().x, c.left, pad);
    EXPECT_NEAR(quads.back().x + quads.back().width, c.right, pad);
  }
  // Too long for one line at its size: it shrinks until the block fits the height.
  std::vector<UiQuad> quads;
  UiText::Paint("A LONG LABEL THAT CANNOT FIT AT THIS SIZE", rect, 60, {1, 1, 1, 1},
                TextAlign::Center, quads);
  ASSERT_FALSE(quads.empty());
  for (const UiQuad& q : quads) {
    // The 8 units leave room for the glyph margin above and below. Only the height is checked
    // here, not the sides.
    EXPECT_GE(q.y, rect.y - 8);
    EXPECT_LE(q.y + q.height, rect.y + rect.height + 8);
  }
}

}  // namespace
}  // namespace furrow
