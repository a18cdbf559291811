#pragma once

#include "engine/core/math.h"

namespace furrow {

class Material;

// Scene-wide look: the sky material (with named floats such as "_Rotation") and the ambient
// colour. It belongs to the world; each scene sets its own through a SkySetting.
class RenderSettings {
 public:
  Material* skybox() const { return skybox_; }
  void SetSkybox(Material* m) { skybox_ = m; }
  Color ambientColor() const { return ambientColor_; }
  void SetAmbientColor(Color c) { ambientColor_ = c; }
  // Set by a front end that draws particles. Nothing else reads them, so without one
  // (headless runs, scenarios, most tests) particle systems do not step at all.
  bool particlesDrawn() const { return particlesDrawn_; }
  void SetParticlesDrawn(bool drawn) { particlesDrawn_ = drawn; }

 private:
  Material* skybox_ = nullptr;
  Color ambientColor_{0.4f, 0.4f, 0.4f, 1};
  bool particlesDrawn_ = false;
};

}  // namespace furrow
