/*
 * Registers the Light component as "Light" and binds its type, colour and intensity as named
 * fields.
 */
#include "engine/light.h"

namespace furrow {

namespace {
const TypeRegistration<Light> registration("Light");
}  // namespace

void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("lightType", &Light::lightType, {"Directional", "Point"})
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
}

}  // namespace furrow
