#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace furrow {

template <class T>
class TypeBuilder;

// The on-screen accelerator. While pressed it gives full throttle (see MobileControls).
class OnScreenPedal : public Behaviour {
 public:
  static void Describe(TypeBuilder<OnScreenPedal>& type);

  // The registered pedal: the first one created while none is live.
  static inline Ref<OnScreenPedal> instance{"OnScreenPedal.instance"};

  bool pressed = false;

  void Awake() override;
  void OnDisable() override;  // a hidden pedal is not held
  // Pointer down / up on the button.
  void Press() { pressed = true; }
  void Release() { pressed = false; }
};

}  // namespace furrow
