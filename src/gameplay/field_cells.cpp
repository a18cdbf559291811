/*
 * Classifies field cells by tag or crop component and reads their worked state from child
 * visibility or the crop's flag.
 */
#include "gameplay/field_cells.h"

#include "engine/core/game_object.h"
#include "gameplay/growing_up_script.h"

namespace field_cells {

bool IsCell(const furrow::GameObject& go) {
  return go.CompareTag("PloughField") || go.CompareTag("CottonSeeds") ||
         go.CompareTag("CottonGrown") || go.GetComponent<GrowingUpScript>() != nullptr;
}

bool Unworked(const furrow::GameObject& cell) {
  const furrow::Transform& t = cell.transform();
  // The child count is tested first, so a cell with no children counts as worked instead of
  // indexing an empty list.
  if (cell.CompareTag("PloughField") || cell.CompareTag("CottonSeeds"))
    return t.childCount() > 0 && !t.children()[0]->gameObject().activeSelf();
  if (cell.CompareTag("CottonGrown"))
    return t.childCount() > 0 && t.children()[0]->gameObject().activeSelf();
  auto* crop = cell.GetComponent<GrowingUpScript>();
  return crop && crop->doNothing;
}

}  // namespace field_cells
