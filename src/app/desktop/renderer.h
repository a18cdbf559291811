#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/scene_camera.h"

namespace furrow {

class World;

// Draws with OpenGL 3.3 core in the current context: the world's shapes flat-shaded under
// the scene's directional light, over the sky colour.
class Renderer {
 public:
  Renderer();  // needs a current context
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Every active object with a visual, seen from `camera`.
  void DrawScene(World& world, const CameraPose& camera, int width, int height);
  // The frame drawn so far, RGB, rows top to bottom.
  std::vector<std::uint8_t> ReadPixels(int width, int height);

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0;
    int vertices = 0;
  };
  // Six floats a vertex: the position's `positionFloats`, then the normal or the colour.
  void Upload(Mesh& mesh, const std::vector<float>& data, int positionFloats);

  unsigned sceneProgram_ = 0;
  Mesh shapes_[4];     // by ShapeKind; the cylinder's slot stays empty
  Mesh cylinders_[3];  // along x, y and z
};

}  // namespace furrow
