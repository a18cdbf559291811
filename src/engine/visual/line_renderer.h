#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace furrow {

// A polyline through world-space points, drawn by front ends.
class LineRenderer : public Behaviour {
 public:
  static void Describe(TypeBuilder<LineRenderer>& type);

  Color color;
  float width = 0.1f;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; a negative count is an error line and counts as 0.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 is an error line naming the object; nothing changes
  // and false is returned.
  bool SetPosition(int index, Vector3 position);
  // Out of range: an error line and the origin.
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  bool CheckIndex(int index, const char* what) const;
  std::vector<Vector3> positions_;
};

}  // namespace furrow
