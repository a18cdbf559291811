/*
 * Registers the Canvas type by name and describes its sorting order as a field.
 */
#include "engine/canvas.h"

namespace furrow {

namespace {
const TypeRegistration<Canvas> registration("Canvas");
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace furrow
