/*
 * Registers an image's fields and keeps its fill within 0..1 on both writing and reading.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace furrow {

namespace {

// The finite test comes first because clamping has no sound answer for NaN; infinity also gives 0,
// not 1.
float Fraction(float v) { return std::isfinite(v) ? Clamp01(v) : 0.0f; }
}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::sprite)
      .Field("icon", &Image::icon)
      .Field("color", &Image::color)
      .Field("pulse", &Image::pulse)
      .Field("angle", &Image::angle)
      .Field("catchesPointer", &Image::catchesPointer)
      .Field("fillAmount", &Image::fillAmount_);
}

float Image::fillAmount() const { return Fraction(fillAmount_); }

void Image::SetFillAmount(float value) { fillAmount_ = Fraction(value); }

}  // namespace furrow
