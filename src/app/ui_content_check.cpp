/*
 * Looks through a scene description for buttons and labels under banner slots, images without
 * exactly one picture source, and labels that stand out too little from what is beneath them. The
 * first two come from one recursive walk that passes the banner slots down the tree. Contrast
 * needs to know what lies under a label, so a second pass flattens the tree into drawing order and
 * blends the pictures below each label's middle. Both passes append to one list of problems.
 */
#include "app/ui_content_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/frontend/ad_screen.h"
#include "app/frontend/banner_clearance.h"
#include "app/frontend/ui_icons.h"
#include "app/frontend/ui_painter.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_json.h"
#include "platform/ads/banner_view.h"

namespace furrow {

namespace {

// Where a banner lands at each laid-out shape, with the margin a finger needs.
std::vector<UiRect> CanvasRects(AdSize size, AdPosition position) {
  std::vector<UiRect> out;
  for (const LaidOutShape& shape : LaidOutShapes()) {
    const AdScreen& screen = shape.screen;
    // The layout is computed for the screen's own size and then converted, so that slots and scene
    // rectangles share canvas units.
    UiRect r = screen.ToCanvas(BannerView::Layout(size, position, screen.width, screen.height));
    const float margin = BannerClearance::kMarginDp * screen.CanvasUnitsPerDp();
    // Grown on all four sides, so the size gains the margin twice: with a margin of 20, x 100 and
    // width 320 become x 80 and width 360.
    out.push_back({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin});
  }
  return out;
}

// Strict comparisons: rectangles that only share an edge do not overlap, so 0 to 100 is clear of
// 100 to 200.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first component of that type, or null. Components whose type is not resolved are passed
// over.
const ComponentDesc* Find(const ObjectDesc& object, std::string_view type) {
  for (const ComponentDesc& c : object.components)
    if (c.type && c.type->name == type) return &c;
  return nullptr;
}

// A missing field and one that is not a string both give an empty string.
std::string String(const ComponentDesc& c, const char* field) {
  auto it = c.fields->find(field);
  return it != c.fields->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; a 1 or "true" reads as false.
bool Flag(const ComponentDesc& c, const char* field) {
  auto it = c.fields->find(field);
  return it != c.fields->end() && it->is_boolean() && it->get<bool>();
}

// A missing or unreadable colour falls back to a default Color, so the checks go on.
Color ColorField(const ComponentDesc& c) {
  auto it = c.fields->find("color");
  try {
    if (it != c.fields->end()) return scene_json::ToColor(*it);
  } catch (const std::exception&) {
    // The loader reports a colour it cannot read.
  }
  return {};
}

// WCAG 2: relative luminance of an sRGB colour, and the contrast of two of them.
float Luminance(Color c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the two does not matter. White on black gives 1.05 / 0.05 = 21, equal colours give
// 1.
float Contrast(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Blends `top` by its alpha. The colour formula fits an opaque `below`, which is what the contrast
// check starts from: black at alpha 0.5 over white gives 0.5 grey with alpha 1.
Color Over(Color top, Color below) {
  float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), a + below.a * (1 - a)};
}

// One object with a rectangle, in the order the front end draws: by canvas sorting order,
// then in tree order.
struct Drawn {
  int sortingOrder = 0;
  // Points into the scene description, as the chain does, so the scene must outlive the list.
  const ObjectDesc* object = nullptr;
  std::string path;
  std::vector<const ObjectDesc*> chain;  // roots down to the object itself
};

// `chain` and `sortingOrder` are passed by value, so siblings do not affect each other. A canvas's
// order holds for everything below it until a nested canvas sets its own.
void Collect(const ObjectDesc& object, const std::string& parentPath, int sortingOrder,
             std::vector<const ObjectDesc*> chain, std::vector<Drawn>& out) {
  chain.push_back(&object);
  if (const ComponentDesc* canvas = Find(object, "Canvas")) {
    auto it = canvas->fields->find("sortingOrder");
    if (it != canvas->fields->end() && it->is_number_integer()) sortingOrder = it->get<int>();
  }
  std::string path = parentPath + "/" + object.name;
  // An object without a rectangle is not listed but stays in its children's chains, where its
  // active flag still counts.
  if (object.rect) out.push_back({sortingOrder, &object, path, chain});
  for (const ObjectDesc& child : object.children) Collect(child, path, sortingOrder, chain, out);
}

// Shown with `label` as the files have them: every object below their common ancestor, on the
// way to `other`, is active.
bool ShownTogether(const Drawn& label, const Drawn& other) {
  // For a label /A/B/L and a picture /A/C/P the shared part is A, and only C and P must be active.
  // An inactive A hides both alike, and the label's own branch is taken as shown. A picture that
  // is the label's ancestor always passes.
  std::size_t common = 0;
  while (common < label.chain.size() && common < other.chain.size() &&
         label.chain[common] == other.chain[common])
    ++common;
  for (std::size_t i = common; i < other.chain.size(); ++i)
    if (!other.chain[i]->active) return false;
  return true;
}

// A flat picture: the one thing a label's colour can be measured against.
bool FlatImage(const ComponentDesc& image) {
  std::string sprite = String(image, "sprite");
  return String(image, "icon").empty() && sprite != "wheel" && sprite != "pedal" &&
         sprite != "highlight" && sprite != "selected_marker";
}

// Edges count as inside, unlike in Overlap.
bool Contains(const UiRect& r, float x, float y) {
  return x >= r.x && y >= r.y && x <= r.x + r.width && y <= r.y + r.height;
}

// The problem text in CheckContrast repeats this number as words, so change both together.
constexpr float kMinimumContrast = 4.5f;  // WCAG AA, normal text

// Holds references only: the scene and the list must outlive the walk.
struct Walk {
  const SceneDesc& scene;
  std::vector<std::string>& problems;

  void Report(const std::string& path, const std::string& what) {
    problems.push_back(scene.file + ": " + path + ": " + what);
  }

  void Visit(const ObjectDesc& object, const std::string& parentPath,
             const std::vector<UiRect>& slots) {
    const std::string path = parentPath + "/" + object.name;
    std::vector<UiRect> own = slots;
    if (const ComponentDesc* mark = Find(object, "BannerSlots")) {
      // A mark replaces the inherited slots and does not add to them, so one with neither flag set
      // frees its whole subtree. `own` is a copy, which keeps the change from reaching siblings.
      own.clear();
      if (Flag(*mark, "top"))
        for (const UiRect& r : TopBannerSlots()) own.push_back(r);
      if (Flag(*mark, "bottomCorners"))
        for (const UiRect& r : BottomBannerSlots()) own.push_back(r);
    }
    if (object.rect) {
      // An object with both components is called a button.
      const char* kind = Find(object, "Button") ? "button"
                         : Find(object, "Text") ? "label"
                                                : nullptr;
      if (kind)
        for (const UiRect& slot : own)
          if (Overlap(*object.rect, slot)) {
            Report(path,
                   std::string("the ") + kind + " lies under a banner slot shown on its screen");
            // Slots of several shapes may cover the same object; one report is enough.
            break;
          }
    }
    if (const ComponentDesc* image = Find(object, "Image")) CheckPicture(*image, path);
    for (const ObjectDesc& child : object.children) Visit(child, path, own);
  }

  // An image draws a named sprite or a named icon; with neither it would be a blank box.
  void CheckPicture(const ComponentDesc& image, const std::string& path) {
    std::string sprite = String(image, "sprite"), icon = String(image, "icon");
    if (sprite.empty() && icon.empty())
      Report(path, "the image names neither a sprite nor an icon");
    else if (!sprite.empty() && !icon.empty())
      Report(path, "the image names both a sprite and an icon; it draws one");
    else if (!icon.empty() && !UiIcons::Codepoint(icon))
      Report(path, "no icon is called \"" + icon + "\"");
  }
};

// Defined further down where the unnamed namespace is opened again; declared here so that
// CheckUiContent can call it.
void CheckContrast(const SceneDesc& scene, std::vector<std::string>& problems);

}  // namespace

std::vector<UiRect> TopBannerSlots() { return CanvasRects(kStandardBanner, AdPosition::TopCenter); }

std::vector<UiRect> BottomBannerSlots() {
  return CanvasRects(kMediumRectangle, AdPosition::BottomLeft);
}

std::vector<std::string> CheckUiContent(const SceneDesc& scene) {
  std::vector<std::string> problems;
  Walk walk{scene, problems};
  // The walk starts with no slots, so overlap is reported only below a BannerSlots mark or on the
  // marked object itself.
  for (const ObjectDesc& root : scene.roots) walk.Visit(root, "", {});
  CheckContrast(scene, problems);
  return problems;
}

namespace {

void CheckContrast(const SceneDesc& scene, std::vector<std::string>& problems) {
  std::vector<Drawn> drawn;
  for (const ObjectDesc& root : scene.roots) Collect(root, "", 0, {}, drawn);
  // Must be stable: objects of equal sorting order keep their tree order, which decides what lies
  // on top.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const Drawn& a, const Drawn& b) { return a.sortingOrder < b.sortingOrder; });
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const ComponentDesc* text = Find(*drawn[i].object, "Text");
    if (!text) continue;
    // Present for every entry, because Collect lists only objects with a rectangle.
    const UiRect& r = *drawn[i].object->rect;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // The pictures under the label's middle, topmost first, until one is opaque.
    std::vector<Color> under;
    // Counts from i down to 0, testing before the decrement because the index is unsigned.
    // Starting at the label itself includes an Image on the same object; whatever is drawn later
    // is not considered.
    for (std::size_t j = i + 1; j-- > 0;) {
      const ComponentDesc* image = Find(*drawn[j].object, "Image");
      if (!image || !FlatImage(*image) || !Contains(*drawn[j].object->rect, cx, cy) ||
          !ShownTogether(drawn[i], drawn[j]))
        continue;
      Color c = ColorField(*image);
      if (c.a <= 0.01f) continue;
      under.push_back(c);
      // Nothing below an opaque picture can show through.
      if (c.a >= 0.99f) break;
    }
    // Over the 3D world with nothing opaque beneath: there is no one colour to measure.
    if (under.empty() || under.back().a < 0.99f) continue;
    Color background = under.back();
    // Blends from the bottom up: with three pictures it starts from under[2], then lays under[1]
    // and under[0] over it.
    for (std::size_t k = under.size() - 1; k-- > 0;) background = Over(under[k], background);
    // Translucent text takes on some of its background before it is measured: black at alpha 0.5
    // on white becomes 0.5 grey, whose ratio of about 3.98 is reported.
    Color ink = Over(ColorField(*text), background);
    float ratio = Contrast(ink, background);
    if (ratio < kMinimumContrast) {
      char shown[16];
      std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(ratio));
      problems.push_back(scene.file + ": " + drawn[i].path +
                         ": the label's contrast with what is under it is " + shown +
                         " : 1, below " + "4.5 : 1");
    }
  }
}

}  // namespace

}  // namespace furrow
