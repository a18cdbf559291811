/*
 * Pushes a scene's sky and ambient colour into the shared render settings on waking; a null skybox
 * is written too, clearing the earlier one.
 */
#include "engine/visual/sky_setting.h"

#include "engine/core/world.h"
#include "engine/visual/render_settings.h"

namespace furrow {

void SkySetting::Describe(TypeBuilder<SkySetting>& type) {
  type.Field("skybox", &SkySetting::skybox).Field("ambientColor", &SkySetting::ambientColor);
}

void SkySetting::Awake() {
  RenderSettings& settings = world().renderSettings();
  settings.SetSkybox(skybox);
  settings.SetAmbientColor(ambientColor);
}

}  // namespace furrow
