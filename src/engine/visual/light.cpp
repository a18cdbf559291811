#include "engine/visual/light.h"

namespace furrow {

// The names stand in the order of LightType's values, Directional then Point.
void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("lightType", &Light::lightType, {"Directional", "Point"})
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
}

}  // namespace furrow
