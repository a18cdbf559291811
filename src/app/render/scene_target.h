#pragma once

#include <optional>

namespace furrow {

// A multisampled colour and depth buffer the 3D scene is drawn into, then resolved into the
// framebuffer that was bound before (the window's), where the interface is drawn over it with
// one sample a pixel: its quads are axis-aligned and its text already blended, so only the
// scene's edges need the extra samples.
class SceneTarget {
 public:
  // Needs a current context. `requested` is --msaa's sample count, nothing for auto; the
  // choice (ChooseAntiAliasing) is logged.
  explicit SceneTarget(std::optional<int> requested);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Draws go into the multisampled buffer (sized to match) until Resolve; where the context
  // offers no multisampling, straight into the framebuffer bound now.
  void Begin(int width, int height);
  // Copies the scene into the framebuffer bound at Begin and binds that again.
  void Resolve();
  int samples() const { return samples_; }

 private:
  int samples_ = 0;
  int width_ = 0, height_ = 0;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int outside_ = 0;  // the framebuffer bound at Begin
};

}  // namespace furrow
