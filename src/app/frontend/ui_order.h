#pragma once

#include <vector>

namespace furrow {

class GameObject;
class World;

// The UI objects in the order they are drawn: canvases by ascending sorting order (a root
// with a rect but no canvas counts as order 0), and within a canvas its objects in hierarchy
// order, parents before children. Only objects active in the hierarchy and with a rect.
// Hit tests walk the same list from its end, so what is drawn on top is hit first.
class UiOrder {
 public:
  static std::vector<GameObject*> Collect(World& world);
};

}  // namespace furrow
