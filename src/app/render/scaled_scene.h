#pragma once

#include "app/render/gl_headers.h"

namespace furrow {

// A framebuffer the 3D scene is drawn into at fewer pixels than the window or canvas has
// (DrawScale), then stretched onto it, before the interface is drawn over it at the full
// resolution. At the full resolution the scene is drawn straight onto the window; no GL object
// is made until a smaller scene is asked for.
class ScaledScene {
 public:
  ScaledScene() = default;
  ~ScaledScene();
  ScaledScene(const ScaledScene&) = delete;
  ScaledScene& operator=(const ScaledScene&) = delete;

  // Binds the framebuffer to draw a scene of `width` x `height` into (the canvas's when those
  // are the canvas's size).
  void Begin(int width, int height, int canvasWidth, int canvasHeight);
  // Stretches what was drawn onto the canvas and binds the canvas again.
  void End(int canvasWidth, int canvasHeight);

 private:
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool scaled_ = false;
};

}  // namespace furrow
