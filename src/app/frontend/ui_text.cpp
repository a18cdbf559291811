/*
 * Turns UTF-8 text and icon code points into glyph quads, which are appended to the caller's
 * vector; no state is kept between calls. Paint breaks the text with Wrap, measures the lines with
 * Width and shrinks the size until they fit, then walks a pen along each line. Measuring and
 * drawing both go through Decode and TextGlyph, so a line takes the width it was measured at.
 * Icons skip the wrapping and are scaled straight to their rectangle.
 */
#include "app/frontend/ui_text.h"

#include <algorithm>

namespace furrow {

namespace {

using Face = GlyphAtlas::Face;

// A character the text face lacks shows as a question mark. The result is still null when the face
// lacks that too, so callers test it.
const GlyphAtlas::Glyph* TextGlyph(const GlyphAtlas& atlas, char32_t c) {
  if (const GlyphAtlas::Glyph* g = atlas.Find(Face::Text, c)) return g;
  return atlas.Find(Face::Text, U'?');
}

// Glyph boxes are in em units relative to the pen and baseline. Canvas y grows downward, so ink
// above the baseline has a negative y0.
void PlaceGlyph(const GlyphAtlas::Glyph& g, float penX, float baseline, float size, Color color,
                std::vector<UiQuad>& out) {
  if (g.u1 <= g.u0) return;  // a space
  UiQuad q;
  q.x = penX + g.x0 * size;
  q.y = baseline + g.y0 * size;
  q.width = (g.x1 - g.x0) * size;
  q.height = (g.y1 - g.y0) * size;
  q.color = color;
  q.glyph = true;
  q.u0 = g.u0;
  q.v0 = g.v0;
  q.u1 = g.u1;
  q.v1 = g.v1;
  out.push_back(q);
}

}  // namespace

// The lead byte tells how many continuation bytes follow, each adding six bits. C3 A9 has one:
// 0x03 shifted by six, plus 0x29, gives U+00E9.
std::u32string UiText::Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // The clamp keeps -1 from wrapping to a huge index. i + extra is the sequence's last byte, so
    // it must lie inside the string.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(std::max(extra, 0)) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skipping a single byte lets a good character right after a broken lead byte still be read.
      // E2 82 at the end of the text gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

float UiText::Width(std::string_view utf8, float fontSize, const GlyphAtlas& atlas) {
  float width = 0;
  for (char32_t c : Decode(utf8))
    if (const GlyphAtlas::Glyph* g = TextGlyph(atlas, c)) width += g->advance * fontSize;
  return width;
}

// Fills lines greedily. There is at least one line even for empty text, and "a\n\nb" gives three,
// the middle one empty.
std::vector<std::string> UiText::Wrap(std::string_view utf8, float width, float fontSize,
                                      const GlyphAtlas& atlas) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Paragraphs first, then words within each.
  for (;;) {
    std::size_t end = utf8.find('\n', start);
    std::string_view paragraph =
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string line;
    std::size_t at = 0;
    // Equality is allowed so that an empty paragraph, or the empty word after a trailing space,
    // still gets its turn before the loop breaks.
    while (at <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      std::string_view word = paragraph.substr(
          at, space == std::string_view::npos ? std::string_view::npos : space - at);
      std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
      // The first word is taken whatever its width; otherwise an overlong word would leave an
      // empty line before it.
      if (!line.empty() && Width(tried, fontSize, atlas) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = tried;
      }
      if (space == std::string_view::npos) break;
      at = space + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void UiText::Paint(std::string_view utf8, const UiRect& rect, float fontSize, Color color,
                   TextAlign align, std::vector<UiQuad>& out, const GlyphAtlas& atlas) {
  if (utf8.empty() || color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  float size = std::max(fontSize, 1.0f);
  std::vector<std::string> lines;
  // Shrink until every line fits across and the block fits in height.
  for (;;) {
    lines = Wrap(utf8, rect.width, size, atlas);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, Width(line, size, atlas));
    bool fits = widest <= rect.width && lines.size() * atlas.lineHeight() * size <= rect.height;
    // Text that does not fit at size 6 is drawn anyway and spills over. Every smaller size wraps
    // afresh, since the breaks move: 20, then 18.4, then about 16.9.
    if (fits || size <= 6) break;
    size *= 0.92f;
  }
  const float lineHeight = atlas.lineHeight() * size;
  float top = rect.y + (rect.height - lines.size() * lineHeight) / 2;
  for (const std::string& line : lines) {
    float width = Width(line, size, atlas);
    float pen = align == TextAlign::Left    ? rect.x
                : align == TextAlign::Right ? rect.x + rect.width - width
                                            : rect.x + (rect.width - width) / 2;
    // The line box holds the ascent above the baseline and the descent below it.
    float baseline = top + atlas.ascent() * size;
    for (char32_t c : Decode(line))
      if (const GlyphAtlas::Glyph* g = TextGlyph(atlas, c)) {
        PlaceGlyph(*g, pen, baseline, size, color, out);
        pen += g->advance * size;
      }
    top += lineHeight;
  }
}

bool UiText::PaintIcon(char32_t codepoint, const UiRect& rect, Color color,
                       std::vector<UiQuad>& out, const GlyphAtlas& atlas) {
  const GlyphAtlas::Glyph* g = atlas.Find(Face::Icons, codepoint);
  if (!g || rect.width <= 0 || rect.height <= 0) return false;
  float inkW = g->inkX1 - g->inkX0, inkH = g->inkY1 - g->inkY0;
  // An icon without ink would divide by zero below.
  if (inkW <= 0 || inkH <= 0) return false;
  // The tighter side decides: ink of 0.8 by 0.4 em in a 40 by 40 rectangle gets size 50 and covers
  // 40 by 20.
  float size = std::min(rect.width / inkW, rect.height / inkH);
  // Centre the outline, then place the padded picture around it.
  float penX = rect.x + (rect.width - inkW * size) / 2 - g->inkX0 * size;
  float baseline = rect.y + (rect.height - inkH * size) / 2 - g->inkY0 * size;
  PlaceGlyph(*g, penX, baseline, size, color, out);
  return true;
}

}  // namespace furrow
