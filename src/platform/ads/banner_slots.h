#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {

// Marks a UI subtree as a screen and says which banner slots the game may show over it, so
// the layout can keep its titles, buttons and labels out of them. A nested mark replaces the
// outer one for its own subtree.
class BannerSlots : public Behaviour {
 public:
  static void Describe(TypeBuilder<BannerSlots>& type);

  bool top = false;            // 320 x 50, top centre
  bool bottomCorners = false;  // 300 x 250, bottom left, where the large banner sits
};

}  // namespace furrow
