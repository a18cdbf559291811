#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace furrow {

class GlyphBake;

// The UI's glyphs as signed distance fields in one single-channel picture: the text face
// (DejaVu Sans Bold) for the characters the game writes and the icon face for its icons, so
// text and icons stay sharp at every size the canvas is scaled to. Baked once, glyph by glyph
// on a few threads; metrics are in ems (the font size), y down from the baseline.
class GlyphAtlas {
 public:
  enum class Face { Text, Icons };

  struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;              // the baked picture around the pen position
    float inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // where the outline itself lies
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  // Reads the faces from `textFont` and `iconFont`; a face that cannot be read is logged and
  // left empty (its glyphs are not drawn).
  GlyphAtlas(const std::string& textFont, const std::string& iconFont);
  // The game's own faces (content/fonts/text.ttf and icons.ttf), read on first use from the
  // folder last named by UseFontFolder, else from the content folder the game was built with.
  static const GlyphAtlas& Shared();
  // Where Shared reads the faces; a front end names its content's fonts before drawing.
  static void UseFontFolder(std::string folder);
  // Starts making Shared's atlas on a thread of its own, so that a front end's other start-up
  // work runs meanwhile; Shared then waits for it.
  static void BakeSharedAhead();
  // Whether Shared would return without waiting for a bake started ahead.
  static bool SharedReady();

  // Null when the face has no glyph for the character.
  const Glyph* Find(Face face, char32_t codepoint) const;
  float ascent() const { return ascent_; }  // ems above the baseline
  float lineHeight() const { return lineHeight_; }

  int width() const { return kSize; }
  int height() const { return kSize; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // A texel well inside every outline: solid rectangles sample it.
  float solidU() const { return 1.0f / kSize; }
  float solidV() const { return 1.0f / kSize; }

  static constexpr int kSize = 1024;
  static constexpr float kBakeEm = 48;  // pixels an em is baked at
  static constexpr int kPadding = 6;    // pixels of distance field around each outline

 private:
  explicit GlyphAtlas(GlyphBake& bake);

  std::map<std::pair<Face, char32_t>, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  float ascent_ = 0.9f;
  float lineHeight_ = 1.2f;
};

}  // namespace furrow
