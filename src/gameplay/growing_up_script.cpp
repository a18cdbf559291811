/*
 * Binds the crop cell's flag to the registry name doNothing.
 */
#include "gameplay/growing_up_script.h"

void GrowingUpScript::Describe(furrow::TypeBuilder<GrowingUpScript>& type) {
  type.Field("doNothing", &GrowingUpScript::doNothing);
}
