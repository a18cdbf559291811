/*
 * Turns the interface into a flat list of coloured rectangles. Paint finds the button under the
 * pointer, goes through the objects in the order UiOrder gives, and puts the ads after them. The
 * quads carry no depth, so their order in the list is what layers them, and each helper only
 * appends. Text becomes quads as well, made from the bitmap font's lit pixels.
 */
#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "app/desktop/bitmap_font.h"
#include "app/desktop/ui_hit_test.h"
#include "app/desktop/ui_order.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {

namespace {

constexpr Color kPlainButton{0.33f, 0.43f, 0.48f, 1};
constexpr Color kAdBackdrop{0.05f, 0.07f, 0.1f, 1};
constexpr Color kAdPanel{0.93f, 0.93f, 0.93f, 1};
constexpr Color kAdInk{0.13f, 0.13f, 0.13f, 1};
constexpr Color kAdAccent{0.98f, 0.75f, 0.18f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color WithAlpha(Color c, float alphaScale) {
  c.a *= alphaScale;
  return c;
}

// Drops what would not show, so callers may pass an empty bar, such as a slider's fill at 0.
void Fill(const UiRect& r, Color color, std::vector<UiQuad>& out) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  out.push_back({r.x, r.y, r.width, r.height, color});
}

// The border lies inside the rectangle. Its strips overlap at the corners, so a see-through colour
// would come out stronger there.
void Frame(const UiRect& r, float thickness, Color color, std::vector<UiQuad>& out) {
  Fill({r.x, r.y, r.width, thickness}, color, out);
  Fill({r.x, r.y + r.height - thickness, r.width, thickness}, color, out);
  Fill({r.x, r.y, thickness, r.height}, color, out);
  Fill({r.x + r.width - thickness, r.y, thickness, r.height}, color, out);
}

// What a button looks like now: greyed when it cannot be clicked, lighter under the pointer,
// darker while held.
Color ButtonTint(Color base, const Button& button, const Button* hovered, bool down) {
  // Tested before the pointer, so a disabled button does not react to it. An opaque one ends up
  // with alpha 0.6.
  if (!button.IsClickable()) return WithAlpha(Mix(base, {0.5f, 0.5f, 0.5f, 1}, 0.6f), 0.6f);
  if (&button != hovered) return base;
  return down ? Mix(base, {0, 0, 0, 1}, 0.25f) : Mix(base, kWhite, 0.2f);
}

void PaintObject(const GameObject& object, const Button* hovered, bool down,
                 std::vector<UiQuad>& out) {
  // The object must have a rect.
  const UiRect& rect = *object.rect;
  float alpha = CanvasGroup::AlphaOf(object);
  if (alpha <= 0) return;
  const Button* button = object.GetComponent<Button>();
  // An active image is the button's face and takes its tint. A button whose image is missing or
  // disabled gets a plain box instead, so that it can still be seen.
  if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
    Color c =
        WithAlpha(button ? ButtonTint(image->color, *button, hovered, down) : image->color, alpha);
    // Filled from the left: a width of 200 at a fill amount of 0.25 draws 50.
    Fill({rect.x, rect.y, rect.width * image->fillAmount(), rect.height}, c, out);
  } else if (button) {
    Fill(rect, WithAlpha(ButtonTint(kPlainButton, *button, hovered, down), alpha), out);
  }
  if (const Slider* slider = object.GetComponent<Slider>();
      slider && slider->isActiveAndEnabled()) {
    Fill(rect, WithAlpha(UiPainter::kSliderTrack, alpha), out);
    Fill({rect.x, rect.y, rect.width * slider->normalizedValue(), rect.height},
         WithAlpha(UiPainter::kSliderFill, alpha), out);
  }
  // Added last, so the label lies over the image and the slider of the same object.
  if (const Text* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled())
    UiPainter::PaintText(text->VisibleText(), rect, static_cast<float>(text->fontSize),
                         WithAlpha(text->color, alpha), out);
}

std::string FormatTitle(AdFormat format) {
  std::string name(AdFormatName(format));
  // toupper is undefined for negative values, hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name + " AD";
}

void PaintAds(const SimulatedAdNetwork& ads, std::vector<UiQuad>& out) {
  // Banners are placed on a screen kAdScreenWidth wide, while the canvas is 1920 wide. One factor
  // for both axes keeps their proportions.
  const float scale = 1920.0f / UiPainter::kAdScreenWidth;
  for (const VisibleBanner& banner : ads.VisibleBanners()) {
    UiRect r{banner.rect.x * scale, banner.rect.y * scale, banner.rect.width * scale,
             banner.rect.height * scale};
    Fill(r, kAdPanel, out);
    Frame(r, 3, kAdAccent, out);
    std::string label =
        "AD " + std::to_string(banner.size.width) + "x" + std::to_string(banner.size.height);
    // Half the banner's height, at most 48: a height of 60 gives 30.
    UiPainter::PaintText(label, r, std::min(48.0f, r.height * 0.5f), kAdInk, out);
  }
  std::optional<ShowingAd> showing = ads.Showing();
  if (!showing) return;
  // Covers the whole canvas, including the banners added above.
  Fill({0, 0, 1920, 1080}, kAdBackdrop, out);
  UiRect panel{360, 240, 1200, 600};
  Fill(panel, kAdPanel, out);
  Frame(panel, 6, kAdAccent, out);
  UiPainter::PaintText(FormatTitle(showing->format), {panel.x, panel.y + 60, panel.width, 160}, 110,
                       kAdInk, out);
  UiPainter::PaintText(showing->unitId, {panel.x, panel.y + 260, panel.width, 80}, 44, kAdInk, out);
  UiPainter::PaintText("A word from our sponsors", {panel.x, panel.y + 380, panel.width, 80}, 44,
                       kAdInk, out);
  // Taken from AdCloseRect, so anyone else asking for the close button gets the box drawn here.
  UiRect close = UiPainter::AdCloseRect();
  Fill(close, kAdPanel, out);
  UiPainter::PaintText("X", close, 72, kAdInk, out);
}

}  // namespace

std::vector<UiQuad> UiPainter::Paint(World& world, const Pointer& pointer,
                                     const SimulatedAdNetwork* ads) {
  std::vector<UiQuad> out;
  const Button* hovered = UiHitTest::ButtonAt(world, pointer.x, pointer.y);
  for (GameObject* object : UiOrder::Collect(world))
    PaintObject(*object, hovered, pointer.down, out);
  if (ads) PaintAds(*ads, out);
  return out;
}

void UiPainter::PaintText(std::string_view text, const UiRect& rect, float fontSize, Color color,
                          std::vector<UiQuad>& out) {
  if (text.empty() || color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  constexpr float kCellW = BitmapFont::kCellWidth;
  constexpr float kCellH = BitmapFont::kCellHeight;
  // One font pixel; the font size is the line height.
  float unit = std::max(fontSize, 1.0f) / kCellH;
  std::vector<std::string> lines;
  for (;;) {
    // At least one column, even when the rectangle is narrower than a character.
    int columns = std::max(1, static_cast<int>(rect.width / (unit * kCellW)));
    lines = BitmapFont::Wrap(text, columns);
    float height = lines.size() * kCellH * unit;
    // Two units may stick out, as they are only the gap below the last line. Otherwise the text
    // shrinks by a tenth and is wrapped anew, since smaller letters allow more columns. At a unit
    // of 1 or less the loop ends even if the text is still too tall.
    if (height <= rect.height + 2 * unit || unit <= 1) break;
    unit *= 0.9f;
  }
  // Leaves out the gap below the last line, so the visible text is what gets centred.
  float blockHeight = lines.size() * kCellH * unit - 2 * unit;
  float y = rect.y + (rect.height - blockHeight) / 2;
  for (const std::string& line : lines) {
    // Count code points: a multi-byte character is drawn as one (boxed) glyph.
    std::vector<char> glyphs;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask turns
    // into 0x80. The two bytes C3 A9 therefore leave one entry, C3.
    for (char c : line)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) glyphs.push_back(c);
    // The last glyph's trailing gap of one font pixel does not count towards the width.
    float width = glyphs.size() * kCellW * unit - unit;
    float x = rect.x + (rect.width - width) / 2;
    for (char c : glyphs) {
      for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
        std::uint8_t bits = BitmapFont::Row(c, row);
        // One quad per run of lit pixels in the row.
        for (int col = 0; col < BitmapFont::kGlyphWidth;) {
          // Bit 0x10 is the leftmost column, and each step to the right tests the next lower bit.
          if (!(bits & (0x10 >> col))) {
            ++col;
            continue;
          }
          // For the bits 11100 the run goes from 0 to 3 and makes one quad three units wide.
          int start = col;
          while (col < BitmapFont::kGlyphWidth && (bits & (0x10 >> col))) ++col;
          // Drop moves the whole glyph down by that many font pixels.
          out.push_back({x + start * unit, y + (row + BitmapFont::Drop(c)) * unit,
                         (col - start) * unit, unit, color});
        }
      }
      x += kCellW * unit;
    }
    y += kCellH * unit;
  }
}

// In canvas units: 1790 + 100 leaves 30 to the right edge at 1920, the same as the distance from
// the top.
UiRect UiPainter::AdCloseRect() { return {1790, 30, 100, 100}; }

}  // namespace furrow
