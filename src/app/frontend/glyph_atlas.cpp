#include "app/frontend/glyph_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "app/frontend/ui_icons.h"
#include "engine/core/log.h"

namespace furrow {

namespace {

constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / GlyphAtlas::kPadding;

std::vector<unsigned char> ReadFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("desktop: the font " + path + " cannot be read; its glyphs are not drawn");
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything the game writes: ASCII, Latin-1 and a few marks of punctuation.
std::vector<char32_t> TextCharacters() {
  std::vector<char32_t> out;
  for (char32_t c = 32; c < 127; ++c) out.push_back(c);
  for (char32_t c = 160; c < 256; ++c) out.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u201E',
                     U'\u2022', U'\u2026', U'\u20AC', U'\u2190', U'\u2192', U'\u00D7'})
    out.push_back(c);
  return out;
}

struct Baked {
  GlyphAtlas::Face face;
  char32_t codepoint;
  GlyphAtlas::Glyph glyph;
  int width = 0, height = 0;
  unsigned char* sdf = nullptr;  // stb's allocation, or null for an empty glyph (a space)
};

std::vector<char32_t> WantedCharacters(GlyphAtlas::Face face) {
  if (face == GlyphAtlas::Face::Text) return TextCharacters();
  std::vector<char32_t> wanted;
  for (const auto& [name, codepoint] : UiIcons::All()) wanted.push_back(codepoint);
  return wanted;
}

// One glyph's metrics in em and its distance field; nullopt when the font lacks it.
std::optional<Baked> BakeGlyph(const stbtt_fontinfo& info, GlyphAtlas::Face face, char32_t c,
                               float scale) {
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
  if (index == 0) return std::nullopt;
  const float toEm = scale / GlyphAtlas::kBakeEm;
  Baked b{face, c, {}, 0, 0, nullptr};
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  b.glyph.advance = advance * toEm;
  int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
  if (stbtt_GetGlyphBox(&info, index, &ix0, &iy0, &ix1, &iy1)) {
    b.glyph.inkX0 = ix0 * toEm;
    b.glyph.inkX1 = ix1 * toEm;
    b.glyph.inkY0 = -iy1 * toEm;  // font units run up
    b.glyph.inkY1 = -iy0 * toEm;
  }
  int xoff = 0, yoff = 0;
  b.sdf = stbtt_GetGlyphSDF(&info, scale, index, GlyphAtlas::kPadding, kOnEdge, kDistanceScale,
                            &b.width, &b.height, &xoff, &yoff);
  b.glyph.x0 = xoff / GlyphAtlas::kBakeEm;
  b.glyph.y0 = yoff / GlyphAtlas::kBakeEm;
  b.glyph.x1 = (xoff + b.width) / GlyphAtlas::kBakeEm;
  b.glyph.y1 = (yoff + b.height) / GlyphAtlas::kBakeEm;
  return b;
}

struct LineMetrics {
  float ascent = 0, lineHeight = 0;
};

// The glyphs of one face the game draws, added to `baked`; the face's line metrics, or nullopt
// when the font cannot be read.
std::optional<LineMetrics> BakeFace(GlyphAtlas::Face face, const std::vector<unsigned char>& data,
                                    std::vector<Baked>& baked) {
  stbtt_fontinfo info;
  if (data.empty() ||
      !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    if (!data.empty()) Log::Error("desktop: a font file is not a TrueType font");
    return std::nullopt;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, GlyphAtlas::kBakeEm);
  for (char32_t c : WantedCharacters(face))
    if (std::optional<Baked> b = BakeGlyph(info, face, c, scale)) baked.push_back(*b);
  const float toEm = scale / GlyphAtlas::kBakeEm;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  return LineMetrics{ascent * toEm, (ascent - descent + gap) * toEm};
}

using GlyphMap = std::map<std::pair<GlyphAtlas::Face, char32_t>, GlyphAtlas::Glyph>;

// One pass of the packer over every glyph with a picture, a texel of gap between them; each
// glyph's place goes into `glyphs`, its picture into `pixels`.
void Pack(std::vector<Baked>& baked, std::vector<std::uint8_t>& pixels, GlyphMap& glyphs) {
  constexpr int kSize = GlyphAtlas::kSize;
  std::vector<stbrp_rect> rects;
  for (std::size_t i = 0; i < baked.size(); ++i)
    if (baked[i].sdf)
      rects.push_back({static_cast<int>(i), baked[i].width + 1, baked[i].height + 1, 0, 0, 0});
  std::vector<stbrp_node> nodes(kSize);
  stbrp_context context;
  stbrp_init_target(&context, kSize, kSize, nodes.data(), static_cast<int>(nodes.size()));
  // Keep the solid corner free.
  stbrp_rect corner{-1, 4, 4, 0, 0, 0};
  stbrp_pack_rects(&context, &corner, 1);
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
    Log::Error("desktop: the glyphs do not fit their atlas; some are not drawn");
  for (const stbrp_rect& r : rects) {
    Baked& b = baked[static_cast<std::size_t>(r.id)];
    if (!r.was_packed) continue;
    for (int y = 0; y < b.height; ++y)
      std::copy_n(b.sdf + y * b.width, b.width,
                  pixels.begin() + static_cast<std::ptrdiff_t>((r.y + y) * kSize + r.x));
    b.glyph.u0 = static_cast<float>(r.x) / kSize;
    b.glyph.v0 = static_cast<float>(r.y) / kSize;
    b.glyph.u1 = static_cast<float>(r.x + b.width) / kSize;
    b.glyph.v1 = static_cast<float>(r.y + b.height) / kSize;
    glyphs[{b.face, b.codepoint}] = b.glyph;
  }
  for (const Baked& b : baked)
    if (!b.sdf) glyphs[{b.face, b.codepoint}] = b.glyph;  // a space: an advance, no picture
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& textFont, const std::string& iconFont)
    : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  // The corner texel stays fully inside: solid rectangles sample it.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) pixels_[static_cast<std::size_t>(y * kSize + x)] = 255;
  std::vector<Baked> baked;
  if (std::optional<LineMetrics> line = BakeFace(Face::Text, ReadFont(textFont), baked)) {
    ascent_ = line->ascent;
    lineHeight_ = line->lineHeight;
  }
  BakeFace(Face::Icons, ReadFont(iconFont), baked);
  Pack(baked, pixels_, glyphs_);
  for (Baked& b : baked) stbtt_FreeSDF(b.sdf, nullptr);
}

namespace {

std::string& FontFolder() {
  static std::string folder = FURROW_FONT_DIR;
  return folder;
}

}  // namespace

void GlyphAtlas::UseFontFolder(std::string folder) { FontFolder() = std::move(folder); }

const GlyphAtlas& GlyphAtlas::Shared() {
  static const GlyphAtlas atlas(FontFolder() + "/text.ttf", FontFolder() + "/icons.ttf");
  return atlas;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(Face face, char32_t codepoint) const {
  auto it = glyphs_.find({face, codepoint});
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace furrow
