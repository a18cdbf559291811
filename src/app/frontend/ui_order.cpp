#include "app/frontend/ui_order.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace furrow {

namespace {

struct Entry {
  int sortingOrder;
  GameObject* object;
};

// An active object with a rect or a canvas, in hierarchy order; `layer` is the entry of the
// nearest canvas above it (its own when it holds one), -1 for none.
struct Found {
  GameObject* object;
  const Canvas* canvas;
  int layer;
};

void Visit(GameObject& object, int layer, std::vector<Found>& out) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  const Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas || object.rect) {
    out.push_back({&object, canvas, layer});
    if (canvas) layer = static_cast<int>(out.size()) - 1;
  }
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), layer, out);
}

// The world's tree as it stood at `stamp` (GameObject::treeChanges): walked again only when
// it has changed, as a frame's painting and hit tests ask for the order several times.
struct Kept {
  std::uint64_t stamp = 0;
  std::vector<Found> found;
};

}  // namespace

std::vector<GameObject*> UiOrder::Collect(World& world) {
  thread_local Kept kept;
  if (kept.stamp != world.treeChanges()) {
    kept.found.clear();
    for (GameObject* root : world.roots()) Visit(*root, -1, kept.found);
    kept.stamp = world.treeChanges();
  }
  // A nested canvas starts a layer of its own; a disabled one is its parent layer's.
  std::vector<int> orders(kept.found.size(), 0);
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < kept.found.size(); ++i) {
    const Found& f = kept.found[i];
    const int above = f.layer < 0 ? 0 : orders[static_cast<std::size_t>(f.layer)];
    orders[i] = f.canvas && f.canvas->enabled() ? f.canvas->sortingOrder : above;
    if (f.object->rect) entries.push_back({orders[i], f.object});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<GameObject*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.object);
  return out;
}

}  // namespace furrow
