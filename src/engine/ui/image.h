#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A UI picture: a named sprite or a named icon, tinted by a colour, optionally filled only in
// part (progress bars fill from the left up to fillAmount). A pulsing picture (a hint) grows
// and shrinks a little to draw the eye.
class Image : public Behaviour {
 public:
  static void Describe(TypeBuilder<Image>& type);

  std::string sprite;
  std::string icon;
  Color color;
  bool pulse = false;
  float angle = 0;  // degrees an icon is turned, clockwise on screen (a guide arrow)
  // False for a look laid over something (a shine, a hint): taps and focus pass through it.
  bool catchesPointer = true;

  float fillAmount() const;  // always within 0..1, whatever the scene wrote
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1;
};

}  // namespace furrow
