/*
 * Measures painted text against the boxes that hold it, across the text sizes in kSizes and the
 * known languages. One test paints a roomy label from an inline scene and compares glyph heights,
 * while the other two read scene descriptions from the content folder and paint strings straight
 * into their rects without building a world. The language is shared state: UseLanguage must run
 * before Tr, and an InEnglishAfter object puts English back when a test leaves. Glyph quads are
 * judged by Within, which allows for the margin round the ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/frontend/language_choice.h"
#include "app/frontend/ui_painter.h"
#include "desktop_support.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_loader.h"
#include "engine/storage/player_settings.h"
#include "engine/ui/text.h"
#include "menus/driving_guide.h"

namespace furrow::desktop_test {
namespace {

constexpr PlayerSettings::TextSize kSizes[] = {PlayerSettings::TextSize::Normal,
                                               PlayerSettings::TextSize::Large,
                                               PlayerSettings::TextSize::Larger};

// Asks PlayerSettings itself for the scale, so the tests follow the factors the settings define
// instead of repeating them here.
float ScaleOf(PlayerSettings::TextSize size) {
  PlayerSettings settings;
  settings.textSize = size;
  return settings.TextScale();
}

// Leaves the texts in English when a test ends, however it ends.
struct InEnglishAfter {
  // Being a destructor, this also runs when a failed ASSERT returns early from the test body, so a
  // later test does not inherit the last language tried.
  ~InEnglishAfter() { Translation::UseEnglish(); }
};

// Solid quads such as panels are skipped. With no glyphs at all the result is 0, which the caller
// rules out before using it as a baseline.
float TallestGlyph(const std::vector<UiQuad>& quads) {
  float tallest = 0;
  for (const UiQuad& q : quads)
    if (q.glyph) tallest = std::max(tallest, q.height);
  return tallest;
}

// A label with room to grow is drawn larger by the player's scale; one without shrinks to fit.
TEST(TextSizeTest, LabelsGrowByTheScaleWhileTheyFit) {
  World world;
  LoadInto(world, R"([
    {"name": "Canvas", "rect": [0, 0, 1920, 1080], "components": [{"type": "Canvas"}], "children": [
      {"name": "Roomy", "rect": [100, 100, 1000, 300],
       "components": [{"type": "Text", "text": "Play", "fontSize": 40}]}]}])");
  // Painted without extras, this is the baseline that the scaled heights are compared with. The
  // 1000 x 300 box leaves a 40-unit label ample room, so shrinking to fit should not disturb the
  // ratio.
  const float normal = TallestGlyph(UiPainter::Paint(world, {}, nullptr));
  ASSERT_GT(normal, 0);
  for (PlayerSettings::TextSize size : kSizes) {
    UiPaintExtras extras;
    extras.textScale = ScaleOf(size);
    EXPECT_NEAR(TallestGlyph(UiPainter::Paint(world, {}, nullptr, extras)),
                normal * extras.textScale, 0.01f)
        << extras.textScale;
  }
}

// A glyph's quad carries its distance field's margin round the ink; only the ink must fit.
bool Within(const UiQuad& q, const UiRect& r, float fontSize) {
  // The margin is a fixed share of the em, so it grows in step with the font size; the extra 0.01
  // absorbs float rounding.
  const float slack = GlyphAtlas::kPadding / GlyphAtlas::kBakeEm * fontSize + 0.01f;
  return q.x >= r.x - slack && q.y >= r.y - slack && q.x + q.width <= r.x + r.width + slack &&
         q.y + q.height <= r.y + r.height + slack;
}

// Walks an object and its children depth first, painting each non-empty Text that has a rect.
// Misfits are appended to faults instead of failing at once, so the caller can report how many
// there are; labels counts what was really checked.
void CheckLabels(const ObjectDesc& object, const std::string& path, float scale,
                 std::vector<std::string>& faults, int& labels) {
  const std::string here = path + "/" + object.name;
  for (const ComponentDesc& c : object.components) {
    if (!c.type || c.type->name != "Text" || !object.rect) continue;
    // Translated first and stripped of style tags after, so what is measured is the visible
    // wording in the current language.
    const std::string text = WithoutStyleTags(Tr(c.fields->value("text", std::string())));
    if (text.empty()) continue;
    // 36 stands in when the scene gives no font size, as it does in LabelFontSize; the two must
    // agree.
    const float fontSize = c.fields->value("fontSize", 36.0f) * scale;
    std::vector<UiQuad> quads;
    UiPainter::PaintText(text, *object.rect, fontSize, {1, 1, 1, 1}, quads);
    ++labels;
    for (const UiQuad& q : quads)
      if (!Within(q, *object.rect, fontSize)) {
        faults.push_back(here + " \"" + text + "\" at " + std::to_string(scale) + "x in " +
                         Translation::Language());
        // One stray glyph condemns the label, so a label adds at most one fault however many of
        // its quads stick out.
        break;
      }
  }
  for (const ObjectDesc& child : object.children) CheckLabels(child, here, scale, faults, labels);
}

// The banner clearance is judged on each element's box, so at every text size and in every
// language every label of every screen must stay inside its own box, however long.
TEST(TextSizeTest, EveryLabelOfEveryScreenStaysInItsBoxAtEachSizeAndLanguage) {
  SceneLoader loader(FURROW_CONTENT_DIR);
  const InEnglishAfter english;
  for (const std::string& language : KnownLanguages())
    for (PlayerSettings::TextSize size : kSizes) {
      // Must come before the labels are read, because CheckLabels translates through the language
      // set here.
      ASSERT_TRUE(UseLanguage(language, CatalogueFolders(FURROW_CONTENT_DIR)));
      std::vector<std::string> faults;
      int labels = 0;
      for (const char* scene :
           {"Splash", "MainMenu", "LevelSelection", "Inappurchase", "GamePlay"}) {
        std::shared_ptr<const SceneDesc> desc = loader.ReadScene(scene);
        ASSERT_TRUE(desc) << scene;
        for (const ObjectDesc& root : desc->roots)
          CheckLabels(root, scene, ScaleOf(size), faults, labels);
      }
      // Guards against an empty pass: if the scenes yielded no labels, faults would be empty too.
      // The count starts afresh for each language and size.
      EXPECT_GT(labels, 20);
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(faults.empty()) << faults.front() << " and " << faults.size() - 1 << " more";
    }
}

// Resolves a slash-separated path one name at a time. For "Canvas/Guide/Objective" the name is
// "Canvas" (6 characters) and the search goes on in its children with "Guide/Objective", from
// position 7. Without a slash, substr takes the whole path and the match itself is returned. The
// first sibling with a matching name decides; a later namesake is not tried. The result points
// into the given tree, so that tree must outlive it.
const ObjectDesc* FindDesc(const std::vector<ObjectDesc>& objects, std::string_view path) {
  const std::string_view name = path.substr(0, path.find('/'));
  for (const ObjectDesc& object : objects)
    if (object.name == name)
      return name.size() == path.size() ? &object
                                        : FindDesc(object.children, path.substr(name.size() + 1));
  return nullptr;
}

float LabelFontSize(const ObjectDesc& object) {
  for (const ComponentDesc& c : object.components)
    if (c.type && c.type->name == "Text") return c.fields->value("fontSize", 36.0f);
  return 36.0f;
}

// Gathers the objectives untranslated, so one list serves all the languages; a controller without
// the field adds an empty string.
void CollectObjectives(const ObjectDesc& object, std::vector<std::string>& out) {
  for (const ComponentDesc& c : object.components)
    if (c.type && c.type->name == "ObjectiveController")
      out.push_back(c.fields->value("objectiveofThisLevel", std::string()));
  for (const ObjectDesc& child : object.children) CollectObjectives(child, out);
}

// The texts typed at run time: each objective in the panel's box, its task in the guide's line.
TEST(TextSizeTest, EveryObjectiveFitsThePanelAndItsTaskTheGuideAtEachSizeAndLanguage) {
  SceneLoader loader(FURROW_CONTENT_DIR);
  std::shared_ptr<const SceneDesc> level = loader.ReadScene("GamePlay");
  ASSERT_TRUE(level);
  const ObjectDesc* panel = FindDesc(level->roots, "Canvas/ObjectivePanel/ObjectiveText");
  const ObjectDesc* guide = FindDesc(level->roots, "Canvas/Guide/Objective");
  // Both boxes and their rects are dereferenced in the loops below, so a renamed or missing object
  // has to stop the test here.
  ASSERT_TRUE(panel && panel->rect && guide && guide->rect);
  std::vector<std::string> objectives;
  for (const ObjectDesc& root : level->roots) CollectObjectives(root, objectives);
  ASSERT_GT(objectives.size(), 15u);
  const InEnglishAfter english;
  for (const std::string& language : KnownLanguages()) {
    ASSERT_TRUE(UseLanguage(language, CatalogueFolders(FURROW_CONTENT_DIR)));
    for (PlayerSettings::TextSize size : kSizes)
      for (const std::string& objective : objectives) {
        // Translated inside the language loop, after UseLanguage; the guide's short line is then
        // cut from the translated text, not from the English.
        const std::string shown = Tr(objective);
        for (const auto& [box, text] :
             {std::pair{panel, shown}, std::pair{guide, DrivingGuide::ShortLine(shown)}}) {
          // Each box brings its own font size from the scene, so the same objective is tried at
          // different sizes in the panel and the guide.
          const float fontSize = LabelFontSize(*box) * ScaleOf(size);
          std::vector<UiQuad> quads;
          UiPainter::PaintText(text, *box->rect, fontSize, {1, 1, 1, 1}, quads);
          for (const UiQuad& q : quads)
            ASSERT_TRUE(Within(q, *box->rect, fontSize))
                << box->name << " \"" << text << "\" at " << ScaleOf(size) << "x in " << language;
        }
      }
  }
}

}  // namespace
}  // namespace furrow::desktop_test
