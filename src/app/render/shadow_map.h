#pragma once

#include "app/render/render_math.h"
#include "app/render/scene_camera.h"

namespace furrow {

// The depth of the scene as the sun sees it, around where the camera looks: what lies behind
// something from the sun is in shadow. The covered square moves in whole texels, so shadow
// edges do not crawl as the camera moves.
class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kHalfWidth = 45;  // metres each side of the centre

  ShadowMap();  // needs a current context
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // World to the sun's clip space for this frame; `toLight` points at the sun.
  static Mat4 LightViewProjection(const CameraPose& camera, Vector3 toLight);

  // Draws go into the map until End, which returns to the framebuffer bound at Begin.
  void Begin();
  void End(int width, int height);
  unsigned texture() const { return texture_; }

 private:
  unsigned framebuffer_ = 0, texture_ = 0;
  unsigned returnTo_ = 0;
};

}  // namespace furrow
