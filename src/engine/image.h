#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_registry.h"

namespace furrow {

// A UI picture: a named sprite tinted by a colour, optionally filled only in part (progress
// bars fill from the left up to fillAmount).
class Image : public Behaviour {
 public:
  static void Describe(TypeBuilder<Image>& type);

  std::string sprite;
  Color color;

  float fillAmount() const;  // always within 0..1, whatever the scene wrote
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1;
};

}  // namespace furrow
