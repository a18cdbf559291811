#include "app/render/shadow_map.h"

#include <cmath>

#include "app/render/gl_headers.h"

namespace furrow {

namespace {

void MakeDepthMap(unsigned& texture, unsigned& framebuffer) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMap::kSize, ShadowMap::kSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler and filtered: each lookup is already a blend of four texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

ShadowMap::ShadowMap() {
  MakeDepthMap(texture_, framebuffer_);
  MakeDepthMap(stillTexture_, stillFramebuffer_);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &stillFramebuffer_);
  glDeleteTextures(1, &stillTexture_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Mat4 ShadowMap::LightViewProjection(const CameraPose& camera, Vector3 toLight) {
  // The square is centred a little ahead of the camera, on the ground.
  Vector3 ahead = camera.rotation * Vector3::Forward();
  ahead.y = 0;
  Vector3 centre = camera.position + ahead.Normalized() * (kHalfWidth * 0.5f);
  centre.y = 0;
  Vector3 up = std::fabs(toLight.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const float distance = 150;
  // Snap the centre to steps of the map's texels as the sun sees them.
  Mat4 axes = LookAt({0, 0, 0}, -toLight, up);
  const float step = 2 * kHalfWidth / kSize * kStepTexels;
  float x = axes[0] * centre.x + axes[4] * centre.y + axes[8] * centre.z;
  float y = axes[1] * centre.x + axes[5] * centre.y + axes[9] * centre.z;
  float z = axes[2] * centre.x + axes[6] * centre.y + axes[10] * centre.z;
  // Along the sun too, so the square's matrix stays the same while the camera is in one step.
  x = std::round(x / step) * step;
  y = std::round(y / step) * step;
  z = std::round(z / step) * step;
  // Back to the world: the axes are orthonormal, so their transpose undoes them.
  Vector3 snapped{axes[0] * x + axes[1] * y + axes[2] * z, axes[4] * x + axes[5] * y + axes[6] * z,
                  axes[8] * x + axes[9] * y + axes[10] * z};
  Mat4 view = LookAt(snapped + toLight * distance, snapped, up);
  return Multiply(Orthographic(kHalfWidth, 1, 2 * distance), view);
}

bool ShadowMap::StillIsCurrent(const Mat4& lightViewProjection, std::uint64_t stillChanges) const {
  return stillHolds_ && stillHolds_->first == lightViewProjection &&
         stillHolds_->second == stillChanges;
}

void ShadowMap::BindAndOffset(unsigned framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, kSize, kSize);
  // Pushed back a little, so a lit surface does not shadow itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2, 4);
}

void ShadowMap::BeginStill() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  returnTo_ = static_cast<unsigned>(bound);
  stillHolds_.reset();
  BindAndOffset(stillFramebuffer_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::EndStill(const Mat4& lightViewProjection, std::uint64_t stillChanges) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, returnTo_);
  stillHolds_.emplace(lightViewProjection, stillChanges);
}

void ShadowMap::Begin() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  returnTo_ = static_cast<unsigned>(bound);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  BindAndOffset(framebuffer_);
}

void ShadowMap::End(int width, int height) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, returnTo_);
  glViewport(0, 0, width, height);
}

}  // namespace furrow
