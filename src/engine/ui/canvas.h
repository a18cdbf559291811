#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {

// The root of a UI tree. Front ends draw canvases by ascending sorting order, and within a
// canvas its objects in hierarchy order, each at its GameObject::rect.
class Canvas : public Behaviour {
 public:
  static void Describe(TypeBuilder<Canvas>& type);

  int sortingOrder = 0;
};

}  // namespace furrow
