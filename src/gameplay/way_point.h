#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class LineRenderer;
class Transform;
}  // namespace furrow

// Draws a line through its points, in order, on the line renderer of its own object. The
// line is refreshed every frame, so it follows points that move.
class WayPoint : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<WayPoint>& type);

  std::vector<furrow::Ref<furrow::Transform>> points;

  void Start() override;
  void Update() override;

 private:
  furrow::Ref<furrow::LineRenderer> LR{"WayPoint.LR"};
};
