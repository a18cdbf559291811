/*
 * Hands both fields to the world's RenderSettings in Awake alone, so changing them afterwards does
 * not reach the settings by itself.
 */
#include "engine/sky_setting.h"

#include "engine/render_settings.h"
#include "engine/world.h"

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
