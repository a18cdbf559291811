/*
 * Gives the scene several samples a pixel, then resolves them into the framebuffer that was bound
 * beforehand. The constructor settles the sample count once; at 0 it makes no GL objects and the
 * other methods leave the bindings alone. Otherwise Begin switches to the multisampled buffer and
 * Resolve returns to the one noted in outside_, so a Begin needs its Resolve before the next
 * Begin.
 */
#include "app/render/scene_target.h"

#include "app/render/antialiasing.h"
#include "app/render/gl_headers.h"
#include "engine/core/log.h"

namespace furrow {

SceneTarget::SceneTarget(std::optional<int> requested) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const AntiAliasing choice =
      ChooseAntiAliasing(renderer ? renderer : "", requested, static_cast<int>(most));
  Log::Info(Describe(choice));
  samples_ = choice.samples;
  if (samples_ == 0) return;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
}

SceneTarget::~SceneTarget() {
  if (samples_ == 0) return;
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
}

void SceneTarget::Begin(int width, int height) {
  GLint bound = 0;
  // Asked before the bind below, after which the answer would be this object's own framebuffer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  outside_ = bound;
  if (samples_ == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // RGB as the window's buffer is: a multisampled copy needs matching formats.
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGB8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void SceneTarget::Resolve() {
  const auto outside = static_cast<GLuint>(outside_);
  if (samples_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outside);
  // A multisampled blit cannot scale, so both rectangles have the size given to Begin. Depth is
  // not carried over.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, outside);
}

}  // namespace furrow
