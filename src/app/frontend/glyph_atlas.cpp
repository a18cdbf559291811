#include "app/frontend/glyph_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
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

// One face read for baking; `ok` false when its file cannot be read or is not a font.
struct FaceSource {
  GlyphAtlas::Face face;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;
  bool ok = false;

  FaceSource(GlyphAtlas::Face which, const std::string& path) : face(which), data(ReadFont(path)) {
    if (data.empty()) return;
    ok = stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) != 0;
    if (!ok) {
      Log::Error("desktop: " + path + " is not a TrueType font; its glyphs are not drawn");
      return;
    }
    scale = stbtt_ScaleForMappingEmToPixels(&info, GlyphAtlas::kBakeEm);
  }

  LineMetrics Line() const {
    const float toEm = scale / GlyphAtlas::kBakeEm;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    return LineMetrics{ascent * toEm, (ascent - descent + gap) * toEm};
  }
};

// Threads besides the finishing one that bake glyphs: each glyph's field is work of its own. A
// page takes them from its pool of workers, which holds only a few.
constexpr unsigned kMostBakeHelpers = 3;

}  // namespace

// Every glyph of both faces, baked by helper threads started with it and by the thread that
// finishes it. The helpers are made by the thread that makes the bake (a page's worker cannot
// start threads while its main thread waits) and are never waited for: one the page has not
// started yet finds no glyph left when it runs, so the work they share outlives the bake.
class GlyphBake {
 public:
  GlyphBake(const std::string& textFont, const std::string& iconFont)
      : work_(std::make_shared<Work>(textFont, iconFont)) {
    const unsigned helpers = std::min(std::thread::hardware_concurrency(), kMostBakeHelpers + 1);
    for (unsigned i = 1; i < helpers; ++i) std::thread([work = work_] { work->Run(); }).detach();
  }

  // Bakes what is left with the calling thread too, waits for the glyphs the helpers are on and
  // hands over the glyphs the faces have, in the order wanted.
  std::vector<Baked> Finish() {
    work_->Run();
    while (!Done()) std::this_thread::yield();
    std::vector<Baked> baked;
    for (std::optional<Baked>& b : work_->done)
      if (b) baked.push_back(*b);
    return baked;
  }

  // Whether every glyph is baked, so that Finish does not wait.
  bool Done() const { return work_->baked == work_->jobs.size(); }

  std::optional<LineMetrics> TextLine() const {
    return work_->text.ok ? std::optional<LineMetrics>(work_->text.Line()) : std::nullopt;
  }

 private:
  struct Job {
    const FaceSource* source;
    char32_t codepoint;
  };

  struct Work {
    Work(const std::string& textFont, const std::string& iconFont)
        : text(GlyphAtlas::Face::Text, textFont), icons(GlyphAtlas::Face::Icons, iconFont) {
      for (const FaceSource* source : {&text, &icons})
        if (source->ok)
          for (char32_t c : WantedCharacters(source->face)) jobs.push_back({source, c});
      done.resize(jobs.size());
    }

    void Run() {
      for (std::size_t i = next++; i < jobs.size(); i = next++) {
        done[i] = BakeGlyph(jobs[i].source->info, jobs[i].source->face, jobs[i].codepoint,
                            jobs[i].source->scale);
        ++baked;
      }
    }

    FaceSource text, icons;
    std::vector<Job> jobs;
    std::vector<std::optional<Baked>> done;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> baked{0};
  };

  std::shared_ptr<Work> work_;
};

namespace {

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
    : GlyphAtlas(*std::make_unique<GlyphBake>(textFont, iconFont)) {}

GlyphAtlas::GlyphAtlas(GlyphBake& bake) : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  // The corner texel stays fully inside: solid rectangles sample it.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) pixels_[static_cast<std::size_t>(y * kSize + x)] = 255;
  std::vector<Baked> baked = bake.Finish();
  if (std::optional<LineMetrics> line = bake.TextLine()) {
    ascent_ = line->ascent;
    lineHeight_ = line->lineHeight;
  }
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

namespace {

// The shared atlas's bake, once started ahead.
std::unique_ptr<GlyphBake>& AheadBake() {
  static std::unique_ptr<GlyphBake> bake;
  return bake;
}

}  // namespace

void GlyphAtlas::BakeSharedAhead() {
  if (!AheadBake())
    AheadBake() =
        std::make_unique<GlyphBake>(FontFolder() + "/text.ttf", FontFolder() + "/icons.ttf");
}

bool GlyphAtlas::SharedReady() { return !AheadBake() || AheadBake()->Done(); }

const GlyphAtlas& GlyphAtlas::Shared() {
  static const GlyphAtlas atlas = [] {
    BakeSharedAhead();
    GlyphAtlas made(*AheadBake());
    AheadBake().reset();
    return made;
  }();
  return atlas;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(Face face, char32_t codepoint) const {
  auto it = glyphs_.find({face, codepoint});
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace furrow
