#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "app/render/render_math.h"
#include "app/render/scene_camera.h"

namespace furrow {

// The depth of the scene as the sun sees it, around where the camera looks: what lies behind
// something from the sun is in shadow. The covered square moves in steps of whole texels, so
// shadow edges do not crawl as the camera moves, and seldom: the depth of what stands still is
// kept in a map of its own between frames, drawn again only when the square, the sun or the
// still things change, and each frame's map starts from a copy of it.
class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kHalfWidth = 45;  // metres each side of the centre
  static constexpr int kStepTexels = 64;   // how far the square moves at once (5.6 m)

  ShadowMap();  // needs a current context
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // World to the sun's clip space for this frame; `toLight` points at the sun.
  static Mat4 LightViewProjection(const CameraPose& camera, Vector3 toLight);

  // Whether the kept map of what stands still holds `lightViewProjection`'s view of still
  // things as they were at `stillChanges`.
  bool StillIsCurrent(const Mat4& lightViewProjection, std::uint64_t stillChanges) const;
  // Draws go into the kept map until EndStill, which marks it as holding that view.
  void BeginStill();
  void EndStill(const Mat4& lightViewProjection, std::uint64_t stillChanges);
  // Draws go into the frame's map, a copy of the kept one, until End, which returns to the
  // framebuffer bound at Begin.
  void Begin();
  void End(int width, int height);
  unsigned texture() const { return texture_; }

 private:
  void BindAndOffset(unsigned framebuffer);
  unsigned framebuffer_ = 0, texture_ = 0;
  unsigned stillFramebuffer_ = 0, stillTexture_ = 0;
  std::optional<std::pair<Mat4, std::uint64_t>> stillHolds_;
  unsigned returnTo_ = 0;
};

}  // namespace furrow
