#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Collider;
}  // namespace furrow

// On the part of the vehicle or tool that passes over field cells: works each cell once by
// its tag and adds the cell's share to the ploughing bar.
class FieldPloughingScript : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<FieldPloughingScript>& type);

  static constexpr float ploughedCellValue = 0.0035f;
  static constexpr float cropCellValue = 0.00544f;

  void OnTriggerEnter(furrow::Collider& other) override;
};
