/*
 * Sends the scene into an offscreen framebuffer when its size differs from the canvas's, then
 * stretches it onto framebuffer 0. Begin decides this anew at every call and leaves the answer in
 * scaled_, which End reads, so the two go in pairs around the drawing. The GL objects are made on
 * first need and kept until destruction.
 */
#include "app/render/scaled_scene.h"

namespace furrow {

ScaledScene::~ScaledScene() {
  if (!framebuffer_) return;
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
}

void ScaledScene::Begin(int width, int height, int canvasWidth, int canvasHeight) {
  scaled_ = width != canvasWidth || height != canvasHeight;
  if (!scaled_) return;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The storage and attachments stay with the framebuffer, so at an unchanged size the bind above
  // is enough.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The renderer's own multisampled buffer resolves into this one, so its formats match the
  // canvas's; the depth is for a renderer drawing straight into it.
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void ScaledScene::End(int canvasWidth, int canvasHeight) {
  if (!scaled_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Filtered because the sizes differ, as in 960x540 onto 1920x1080. Colour only: GL refuses a
  // linear blit of depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, canvasWidth, canvasHeight, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, canvasWidth, canvasHeight);
}

}  // namespace furrow
