/*
 * Turns the UI's quads into triangles and draws them in a single call with one shader and one
 * texture. The constructor sets up the vertex layout and copies the atlas's pixels to the GPU;
 * Draw rebuilds the vertex data each time from the list it is given. Rectangles and glyphs share
 * the same path, told apart by a flag in each vertex, so the list's order is kept between them.
 */
#include "app/render/ui_renderer.h"

#include <cmath>

#include "app/frontend/canvas_fit.h"
#include "app/frontend/glyph_atlas.h"
#include "app/render/gl_headers.h"

namespace furrow {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyph = aGlyph;
  gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
})";

// A glyph's edge is where its distance field crosses one half; the edge is smoothed over about
// a pixel of the screen, whatever size the glyph is drawn at.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.75, 1e-4);
  float coverage = mix(1.0, smoothstep(0.5 - w, 0.5 + w, d), vGlyph);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
})";

// The attribute sizes in the constructor and the order of the values in Draw must both agree with
// this.
constexpr int kFloatsPerVertex = 9;  // position 2, uv 2, colour 4, glyph 1

}  // namespace

// The atlas is held by reference and read again in Draw, so it must outlive the renderer.
UiRenderer::UiRenderer(const GlyphAtlas& atlas)
    : atlas_(atlas),
      program_("UI", kVertex, kFragment),
      scaleAt_(program_.Uniform("uScale")),
      offsetAt_(program_.Uniform("uOffset")),
      atlasAt_(program_.Uniform("uAtlas")) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 4, 1};
  std::uintptr_t offset = 0;
  // The offsets come out as 0, 8, 16 and 32 bytes, in a stride of 36.
  for (unsigned i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<std::uintptr_t>(sizes[i]) * sizeof(float);
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are one byte a pixel and tightly packed; with the default alignment of 4, a width that is
  // not a multiple of 4 would be read askew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas_.pixels().data());
  // There are no mipmaps, and the default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Needs the context that the objects were made in to be current.
UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Draw(const std::vector<UiQuad>& quads, int width, int height) {
  std::vector<float> data;
  data.reserve(quads.size() * 6 * kFloatsPerVertex);
  // A rectangle has the same texture point at all its corners, and its glyph flag of 0 makes the
  // shader ignore the distance and cover it fully.
  const float solidU = atlas_.solidU(), solidV = atlas_.solidV();
  for (const UiQuad& q : quads) {
    float x0 = q.x, y0 = q.y, x1 = q.x + q.width, y1 = q.y + q.height;
    float u0 = q.glyph ? q.u0 : solidU, v0 = q.glyph ? q.v0 : solidV;
    float u1 = q.glyph ? q.u1 : solidU, v1 = q.glyph ? q.v1 : solidV;
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    float c = std::cos(q.angle), s = std::sin(q.angle);
    for (const auto& p : corners) {
      float x = p[0], y = p[1];
      if (q.angle != 0) {
        // Canvas y runs down, so a positive angle turns clockwise on screen.
        float dx = x - q.pivotX, dy = y - q.pivotY;
        // A quarter turn takes the offset (1, 0) to (0, 1), which is down the canvas.
        x = q.pivotX + dx * c - dy * s;
        y = q.pivotY + dx * s + dy * c;
      }
      data.insert(data.end(), {x, y, p[2], p[3], q.color.r, q.color.g, q.color.b, q.color.a,
                               q.glyph ? 1.0f : 0.0f});
    }
  }
  glViewport(0, 0, width, height);
  // Without the depth test, later quads cover earlier ones. This and the blending stay set after
  // Draw returns.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // Canvas units to clip space, letterboxed into the window; canvas y runs down.
  CanvasFit fit(width, height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // With a window 1000 wide and an offset of 100, canvas x 0 lands at 2 * 100 / 1000 - 1 = -0.8,
  // which is pixel 100. The y scale is negative to turn the axis over.
  glUniform2f(scaleAt_, 2 * fit.scale() / w, -2 * fit.scale() / h);
  glUniform2f(offsetAt_, 2 * fit.offsetX() / w - 1, 1 - 2 * fit.offsetY() / h);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(atlasAt_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STREAM_DRAW);
  // Each quad adds 54 floats, so ten quads give 540 floats and 60 vertices.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / kFloatsPerVertex));
}

}  // namespace furrow
