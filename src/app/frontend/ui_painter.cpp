/*
 * Turns the world's UI into one list of quads, later ones lying over earlier ones. Paint takes the
 * objects in drawing order, lets PaintObject append each one's image, slider and text, and cuts
 * just those quads to the object's clip; the focus ring, the notice and the ads follow on top. The
 * drawing helpers append to `out`, so a caller that must change a group afterwards notes
 * out.size() first and passes it to Turn or ClipQuads.
 */
#include "app/frontend/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "app/frontend/ad_screen.h"
#include "app/frontend/number_ticker.h"
#include "app/frontend/ui_clip.h"
#include "app/frontend/ui_hit_test.h"
#include "app/frontend/ui_icons.h"
#include "app/frontend/ui_order.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/ads/simulated_ad_network.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {

namespace {

constexpr Color kPlainButton{0.33f, 0.43f, 0.48f, 1};
constexpr Color kAdBackdrop{0.05f, 0.07f, 0.1f, 1};
constexpr Color kAdPanel{0.93f, 0.93f, 0.93f, 1};
constexpr Color kAdInk{0.13f, 0.13f, 0.13f, 1};
constexpr Color kAdAccent{0.98f, 0.75f, 0.18f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kTickGreen{0.18f, 0.49f, 0.2f, 1};  // #2e7d32

// Blends a towards b by t but keeps a's alpha, so a tint does not change how solid a thing is: red
// 0.2 mixed halfway to white gives 0.6.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color WithAlpha(Color c, float alphaScale) {
  c.a *= alphaScale;
  return c;
}

// Drops quads that would show nothing, so callers may pass an empty slider's zero width or a faded
// colour without checking.
void Fill(const UiRect& r, Color color, std::vector<UiQuad>& out) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  out.push_back({r.x, r.y, r.width, r.height, color});
}

// The four bars lie inside r, so a frame does not grow the area it surrounds.
void Frame(const UiRect& r, float thickness, Color color, std::vector<UiQuad>& out) {
  Fill({r.x, r.y, r.width, thickness}, color, out);
  Fill({r.x, r.y + r.height - thickness, r.width, thickness}, color, out);
  Fill({r.x, r.y, thickness, r.height}, color, out);
  Fill({r.x + r.width - thickness, r.y, thickness, r.height}, color, out);
}

void Icon(std::string_view name, const UiRect& r, Color color, std::vector<UiQuad>& out) {
  if (std::optional<char32_t> codepoint = UiIcons::Codepoint(name))
    UiText::PaintIcon(*codepoint, r, color, out);
}

// Everything added to `out` since `from`, turned about the centre of `r`.
void Turn(std::vector<UiQuad>& out, std::size_t from, const UiRect& r, float radians) {
  // Every quad gets the same pivot, so the parts turn together as one picture. Call it after the
  // last part is added; an angle set earlier is overwritten.
  for (std::size_t i = from; i < out.size(); ++i) {
    out[i].angle = radians;
    out[i].pivotX = r.x + r.width / 2;
    out[i].pivotY = r.y + r.height / 2;
  }
}

// A rim, three spokes and a hub, with a mark at the top of the rim to show how far it turned.
void SteeringWheel(const UiRect& r, Color color, float degrees, std::vector<UiQuad>& out) {
  float side = std::min(r.width, r.height);
  // The largest centred square, so the wheel stays round in an oblong rect.
  UiRect square{r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
  float cx = square.x + side / 2, cy = square.y + side / 2;
  std::size_t from = out.size();
  Icon("ring", square, color, out);
  const float spoke = side * 0.09f;
  // One bar through the centre makes two of the three spokes: for a side of 200 it is 168 long and
  // 18 thick. The third runs 84 down from the centre.
  Fill({square.x + side * 0.08f, cy - spoke / 2, side * 0.84f, spoke}, color, out);
  Fill({cx - spoke / 2, cy, spoke, side * 0.42f}, color, out);
  // Drawn after the spokes so that the hub covers the place where they meet.
  Icon("circle", {cx - side * 0.16f, cy - side * 0.16f, side * 0.32f, side * 0.32f},
       Mix(color, kBlack, 0.35f), out);
  Fill({cx - spoke / 2, square.y + side * 0.01f, spoke, side * 0.1f}, Mix(color, kWhite, 0.6f),
       out);
  Turn(out, from, square, degrees * kDegToRad);
}

// A ribbed plate that sinks a little while held.
void Pedal(const UiRect& r, Color color, bool pressed, std::vector<UiQuad>& out) {
  // A held plate of 300 x 200 moves in by 10 on each side, to 280 x 180; the frame and ribs are
  // measured from the plate and shrink with it.
  float inset = pressed ? std::min(r.width, r.height) * 0.05f : 0;
  UiRect plate{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
  Fill(plate, pressed ? Mix(color, kBlack, 0.25f) : color, out);
  Frame(plate, std::max(4.0f, plate.width * 0.04f), Mix(color, kBlack, 0.45f), out);
  const int ribs = 5;
  for (int i = 0; i < ribs; ++i) {
    // The ribs start at 18, 34, 50, 66 and 82 percent of the height, so the last ends at 87
    // percent, inside the frame.
    float y = plate.y + plate.height * (0.18f + 0.16f * static_cast<float>(i));
    Fill({plate.x + plate.width * 0.18f, y, plate.width * 0.64f, plate.height * 0.05f},
         Mix(color, kBlack, 0.4f), out);
  }
}

// The selected option: a frame round it and a tick in its corner; the option keeps its label.
void SelectionMarker(const UiRect& r, Color color, std::vector<UiQuad>& out) {
  Frame(r, 6, color, out);
  float badge = std::min(r.height * 0.42f, 48.0f);
  // The badge hangs a fifth of its size over the right and top edges: on an option 100 high it is
  // 42 wide and stands out by 8.4.
  UiRect corner{r.x + r.width - badge * 0.8f, r.y - badge * 0.2f, badge, badge};
  Icon("circle", corner, color, out);
  Icon("tick", {corner.x + badge * 0.2f, corner.y + badge * 0.2f, badge * 0.6f, badge * 0.6f},
       kTickGreen, out);
}

// What a button looks like now: greyed when it cannot be clicked, lighter under the pointer,
// darker while held.
Color ButtonTint(Color base, const Button& button, const Button* hovered, bool down) {
  // Comes before the hover test, so a button that cannot be clicked stays grey under the pointer
  // too.
  if (!button.IsClickable()) return WithAlpha(Mix(base, {0.5f, 0.5f, 0.5f, 1}, 0.6f), 0.6f);
  if (&button != hovered) return base;
  return down ? Mix(base, {0, 0, 0, 1}, 0.25f) : Mix(base, kWhite, 0.2f);
}

void PaintImage(const GameObject& object, const Image& image, Color color, double time,
                float wheelDegrees, std::vector<UiQuad>& out) {
  const UiRect& rect = *object.rect;
  // An icon wins over a sprite; an image with neither an icon nor a sprite known here becomes a
  // plain rectangle, filled from the left by fillAmount.
  if (!image.icon.empty()) {
    UiRect r = rect;
    if (image.pulse) {
      // A slow beat, a tenth larger at its top.
      float grow = 0.05f * (1 + static_cast<float>(std::sin(time * 2 * kPi / 1.2)));
      // grow swings between 0 and 0.1 once in 1.2 seconds; moving the corner back by half the
      // growth keeps the icon centred.
      r = {rect.x - rect.width * grow / 2, rect.y - rect.height * grow / 2, rect.width * (1 + grow),
           rect.height * (1 + grow)};
    }
    std::size_t from = out.size();
    Icon(image.icon, r, color, out);
    if (image.angle != 0) Turn(out, from, r, image.angle * kDegToRad);
  } else if (image.sprite == "wheel") {
    SteeringWheel(rect, color, wheelDegrees, out);
  } else if (image.sprite == "pedal") {
    const OnScreenPedal* pedal = object.GetComponent<OnScreenPedal>();
    Pedal(rect, color, pedal && pedal->pressed, out);
  } else if (image.sprite == "selected_marker" || image.sprite == "highlight") {
    SelectionMarker(rect, color, out);
  } else {
    Fill({rect.x, rect.y, rect.width * image.fillAmount(), rect.height}, color, out);
  }
}

TextAlign AlignOf(TextAlignment a) {
  return a == TextAlignment::Left    ? TextAlign::Left
         : a == TextAlignment::Right ? TextAlign::Right
                                     : TextAlign::Center;
}

// Appends the image first, then the slider, then the text, so that a label lies over its own
// background. The alpha from the canvas groups scales every colour, and an object faded to nothing
// adds no quads.
void PaintObject(const GameObject& object, const Button* hovered, bool down, double time,
                 const UiPaintExtras& extras, std::vector<UiQuad>& out) {
  const UiRect& rect = *object.rect;
  float alpha = CanvasGroup::AlphaOf(object);
  if (alpha <= 0) return;
  const Button* button = object.GetComponent<Button>();
  if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
    Color c =
        WithAlpha(button ? ButtonTint(image->color, *button, hovered, down) : image->color, alpha);
    PaintImage(object, *image, c, time, extras.wheelDegrees, out);
  } else if (button) {
    // A button without an enabled image still gets a plate, so that there is something to see and
    // press.
    Fill(rect, WithAlpha(ButtonTint(kPlainButton, *button, hovered, down), alpha), out);
  }
  if (const Slider* slider = object.GetComponent<Slider>();
      slider && slider->isActiveAndEnabled()) {
    Fill(rect, WithAlpha(UiPainter::kSliderTrack, alpha), out);
    Fill({rect.x, rect.y, rect.width * slider->normalizedValue(), rect.height},
         WithAlpha(UiPainter::kSliderFill, alpha), out);
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled())
    UiPainter::PaintText(extras.ticker ? extras.ticker->Shown(*text, time) : text->ShownText(),
                         rect, static_cast<float>(text->fontSize) * extras.textScale,
                         WithAlpha(text->color, alpha), out, AlignOf(text->alignment));
}

// Cuts the quads from `from` on to `clip`; a glyph keeps the part of its picture that stays.
// A turned quad (the wheel) is kept whole while its pivot is inside, else left out.
void ClipQuads(std::vector<UiQuad>& out, std::size_t from, const UiRect& clip) {
  // Kept quads are moved down in place. `kept` never passes `i`, so no quad is overwritten before
  // it has been read.
  std::size_t kept = from;
  for (std::size_t i = from; i < out.size(); ++i) {
    UiQuad q = out[i];
    if (q.angle != 0) {
      if (UiRectContains(clip, q.pivotX, q.pivotY)) out[kept++] = q;
      continue;
    }
    const float x0 = std::max(q.x, clip.x), y0 = std::max(q.y, clip.y);
    const float x1 = std::min(q.x + q.width, clip.x + clip.width);
    const float y1 = std::min(q.y + q.height, clip.y + clip.height);
    // Also drops quads with no width or height, so the divisions below do not meet a zero.
    if (x1 <= x0 || y1 <= y0) continue;
    if (q.glyph) {
      // Texture coordinates per canvas unit. A glyph at x 100, 40 wide, with u from 0.2 to 0.6 has
      // du 0.01; a clip starting at 110 moves its u0 to 0.3.
      const float du = (q.u1 - q.u0) / q.width, dv = (q.v1 - q.v0) / q.height;
      const float u0 = q.u0 + (x0 - q.x) * du, v0 = q.v0 + (y0 - q.y) * dv;
      q.u1 = q.u0 + (x1 - q.x) * du;
      q.v1 = q.v0 + (y1 - q.y) * dv;
      // Stored only now, because u1 and v1 above are worked out from the old u0 and v0.
      q.u0 = u0;
      q.v0 = v0;
    }
    q.x = x0;
    q.y = y0;
    q.width = x1 - x0;
    q.height = y1 - y0;
    out[kept++] = q;
  }
  out.resize(kept);
}

std::string FormatTitle(AdFormat format) {
  std::string name(AdFormatName(format));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name + " AD";
}

// Banners go first, so a full-screen ad is painted over them where they meet; without such an ad
// the function ends after the banners.
void PaintAds(const SimulatedAdNetwork& ads, std::vector<UiQuad>& out) {
  // Banners sit at the screen's edges, which may lie in the bars beside the canvas.
  const AdScreen screen{ads.screenWidth(), ads.screenHeight()};
  for (const VisibleBanner& banner : ads.VisibleBanners()) {
    UiRect r = screen.ToCanvas(banner.rect);
    Fill(r, kAdPanel, out);
    Frame(r, 3, kAdAccent, out);
    std::string label =
        "AD " + std::to_string(banner.size.width) + " x " + std::to_string(banner.size.height);
    // The label shrinks with a low banner: a height of 50 gives size 22.5, and the cap of 40 holds
    // from about 89 up.
    UiPainter::PaintText(label, r, std::min(40.0f, r.height * 0.45f), kAdInk, out);
  }
  std::optional<ShowingAd> showing = ads.Showing();
  if (!showing) return;
  // Covers the whole 1920 x 1080 canvas, hiding the game's interface behind the ad.
  Fill({0, 0, 1920, 1080}, kAdBackdrop, out);
  UiRect panel{360, 240, 1200, 600};
  Fill(panel, kAdPanel, out);
  Frame(panel, 6, kAdAccent, out);
  UiPainter::PaintText(FormatTitle(showing->format), {panel.x, panel.y + 60, panel.width, 160}, 96,
                       kAdInk, out);
  UiPainter::PaintText(showing->unitId, {panel.x, panel.y + 260, panel.width, 80}, 40, kAdInk, out);
  UiPainter::PaintText(Tr("A word from our sponsors"), {panel.x, panel.y + 380, panel.width, 80},
                       40, kAdInk, out);
  UiRect close = UiPainter::AdCloseRect();
  Fill(close, kAdPanel, out);
  Icon("close", {close.x + 25, close.y + 25, close.width - 50, close.height - 50}, kAdInk, out);
}

}  // namespace

std::vector<UiQuad> UiPainter::Paint(World& world, const Pointer& pointer,
                                     const SimulatedAdNetwork* ads, const UiPaintExtras& extras) {
  std::vector<UiQuad> out;
  // Uses the same hit test as a click, so a button covered by a panel is not lit up.
  const Button* hovered = UiHitTest::ButtonAt(world, pointer.x, pointer.y);
  const double time = world.time().unscaledTime;
  for (GameObject* object : UiOrder::Collect(world)) {
    // Marks where this object's quads begin, so that its clip leaves those of earlier objects
    // alone.
    const std::size_t from = out.size();
    PaintObject(*object, hovered, pointer.down, time, extras, out);
    if (std::optional<UiRect> clip = UiClipOf(*object)) ClipQuads(out, from, *clip);
  }
  // Called once a frame, after the loop has asked the ticker for each text it shows.
  if (extras.ticker) extras.ticker->EndFrame();
  if (const Button* focused = extras.focused; focused && focused->IsClickable()) {
    // A ring round the focused button, light inside dark, seen on any colour.
    const UiRect& r = *focused->gameObject().rect;
    // The dark ring spans 16 to 11 units outside the button and the white one 11 to 5, so they
    // touch and leave a gap of 5. Neither is cut to a clip.
    Frame({r.x - 16, r.y - 16, r.width + 32, r.height + 32}, 5, {0.07f, 0.07f, 0.07f, 1}, out);
    Frame({r.x - 11, r.y - 11, r.width + 22, r.height + 22}, 6, kWhite, out);
  }
  const std::string& notice = extras.notice;
  if (!notice.empty()) {
    // Between the bottom corners' banner slots.
    UiRect box{660, 760, 600, 90};
    Fill(box, {0.1f, 0.1f, 0.1f, 0.9f}, out);
    PaintText(Translation::Of(notice), {box.x + 20, box.y + 10, box.width - 40, box.height - 20},
              40 * extras.textScale, kWhite, out);
  }
  // Last, so that ads lie over everything else, the focus ring and the notice included.
  if (ads) PaintAds(*ads, out);
  return out;
}

void UiPainter::PaintText(std::string_view text, const UiRect& rect, float fontSize, Color color,
                          std::vector<UiQuad>& out, TextAlign align) {
  UiText::Paint(text, rect, fontSize, color, align, out);
}

// In canvas units, 30 from the top and right edges of the 1920-wide canvas (1790 + 100 = 1890).
// PaintAds draws the cross from this same rectangle, so moving it here moves the picture too.
UiRect UiPainter::AdCloseRect() { return {1790, 30, 100, 100}; }

}  // namespace furrow
