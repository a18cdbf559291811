/*
 * Registers the canvas's sorting order as a field named "sortingOrder".
 */
#include "engine/ui/canvas.h"

namespace furrow {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace furrow
