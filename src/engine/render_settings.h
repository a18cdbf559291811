#pragma once

namespace furrow {

class Material;

// Scene-wide look: the sky material.
class RenderSettings {
 public:
  Material* skybox() const { return skybox_; }
  void SetSkybox(Material* m) { skybox_ = m; }

 private:
  Material* skybox_ = nullptr;
};

}  // namespace furrow
