#include "app/frontend/ui_order.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace furrow {

namespace {

struct Entry {
  int sortingOrder;
  GameObject* object;
};

void Visit(GameObject& object, int sortingOrder, std::vector<Entry>& out) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  // A nested canvas starts a layer of its own.
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled())
    sortingOrder = canvas->sortingOrder;
  if (object.rect) out.push_back({sortingOrder, &object});
  for (Transform* child : object.transform().children())
    Visit(child->gameObject(), sortingOrder, out);
}

}  // namespace

std::vector<GameObject*> UiOrder::Collect(World& world) {
  std::vector<Entry> entries;
  for (GameObject* root : world.roots()) Visit(*root, 0, entries);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<GameObject*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.object);
  return out;
}

}  // namespace furrow
