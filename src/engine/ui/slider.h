#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A UI bar whose value is kept within [minValue, maxValue]. A range written the wrong way
// round is read as its two ends in order.
class Slider : public Behaviour {
 public:
  static void Describe(TypeBuilder<Slider>& type);

  float minValue() const;
  float maxValue() const;
  float value() const;
  void SetValue(float value);
  // Changing the range pulls the value into it.
  void SetRange(float minValue, float maxValue);
  // Where the value sits in the range, 0..1 (0 for an empty range): what front ends draw.
  float normalizedValue() const;

 private:
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace furrow
