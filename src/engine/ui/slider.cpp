/*
 * Keeps a slider's value usable whatever its raw fields hold: the getters repair and order them on
 * each read, and the setters store the repaired value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_);
}

// Ends 10 and 2 read as 2..10.
float Slider::minValue() const { return std::min(Finite(minValue_, 0), Finite(maxValue_, 1)); }

float Slider::maxValue() const { return std::max(Finite(minValue_, 0), Finite(maxValue_, 1)); }

float Slider::value() const {
  return std::clamp(Finite(value_, minValue()), minValue(), maxValue());
}

void Slider::SetValue(float v) {
  value_ = v;
  // value() reads the raw number just stored and clamps it; NaN becomes minValue().
  value_ = value();
}

void Slider::SetRange(float lo, float hi) {
  minValue_ = lo;
  maxValue_ = hi;
  value_ = value();
}

float Slider::normalizedValue() const {
  float span = maxValue() - minValue();
  return span > 0 ? (value() - minValue()) / span : 0.0f;
}

}  // namespace furrow
