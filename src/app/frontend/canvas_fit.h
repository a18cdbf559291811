#pragma once

namespace furrow {

// Where the 1920 x 1080 UI canvas lands in a window: scaled uniformly to fit and centred,
// so the UI keeps its shape in a window of another aspect.
class CanvasFit {
 public:
  static constexpr float kWidth = 1920;
  static constexpr float kHeight = 1080;

  CanvasFit(int windowWidth, int windowHeight);

  float scale() const { return scale_; }
  float offsetX() const { return offsetX_; }
  float offsetY() const { return offsetY_; }
  // Window pixel (origin top left) to canvas units.
  float ToCanvasX(float windowX) const { return (windowX - offsetX_) / scale_; }
  float ToCanvasY(float windowY) const { return (windowY - offsetY_) / scale_; }

 private:
  float scale_ = 1;
  float offsetX_ = 0;
  float offsetY_ = 0;
};

}  // namespace furrow
