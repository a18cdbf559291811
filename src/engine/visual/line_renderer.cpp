/*
 * Stores a line's points and guards access to them by index. SetPosition and GetPosition both pass
 * through CheckIndex, which logs a bad index, so the count must be set before points are written.
 */
#include "engine/visual/line_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace furrow {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Field("color", &LineRenderer::color)
      .Field("width", &LineRenderer::width)
      .Field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Error("LineRenderer on " + gameObject().Path() + ": positionCount " +
               std::to_string(count) + " is negative; 0 is used");
    count = 0;
  }
  // Shrinking drops points from the end; growing keeps those already set.
  positions_.resize(static_cast<std::size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* what) const {
  // The test on the signed index precedes the callers' casts to size_t, which would turn -1 into a
  // huge number. On an empty line every index fails.
  if (index >= 0 && index < positionCount()) return true;
  Log::Error("LineRenderer." + std::string(what) + " on " + gameObject().Path() + ": index " +
             std::to_string(index) + " is outside the line's " + std::to_string(positionCount()) +
             " points");
  return false;
}

bool LineRenderer::SetPosition(int index, Vector3 position) {
  if (!CheckIndex(index, "SetPosition")) return false;
  positions_[static_cast<std::size_t>(index)] = position;
  return true;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (!CheckIndex(index, "GetPosition")) return Vector3::Zero();
  return positions_[static_cast<std::size_t>(index)];
}

}  // namespace furrow
