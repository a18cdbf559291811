#include "gameplay/field_ploughing_script.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "gameplay/game_manger.h"
#include "gameplay/growing_up_script.h"

namespace {

// The cell's child that shows its state; a cell built without it is logged and left alone,
// since nothing could record that it was worked.
furrow::GameObject* CellChild(const furrow::GameObject& cell, int index) {
  if (cell.transform().childCount() > index) return &cell.transform().GetChild(index)->gameObject();
  furrow::Log::Error("FieldPloughingScript: field cell " + cell.Path() + " (tag " + cell.tag() +
                     ") has no child " + std::to_string(index));
  return nullptr;
}

// Without a level controller the cell still changes its look; nothing is counted.
void AddToBar(float value) {
  if (GameManger::instance) GameManger::instance->PloughingBarWork(value);
}

// A growing crop's cell may carry a look for once it has been sprayed or watered.
void ShowTended(const furrow::GameObject& cell) {
  if (furrow::Transform* tended = cell.transform().Find("Tended"))
    tended->gameObject().SetActive(true);
}

}  // namespace

void FieldPloughingScript::Describe(furrow::TypeBuilder<FieldPloughingScript>&) {}

void FieldPloughingScript::OnTriggerEnter(furrow::Collider& other) {
  furrow::GameObject& cell = other.gameObject();
  if (cell.CompareTag("PloughField") || cell.CompareTag("CottonSeeds")) {
    furrow::GameObject* worked = CellChild(cell, 0);
    if (!worked || worked->activeSelf()) return;
    worked->SetActive(true);
    AddToBar(cell.CompareTag("PloughField") ? ploughedCellValue : cropCellValue);
    return;
  }
  if (cell.CompareTag("CottonGrown")) {
    furrow::GameObject* standing = CellChild(cell, 0);
    furrow::GameObject* harvested = CellChild(cell, 1);
    if (!standing || !harvested || !standing->activeSelf()) return;
    standing->SetActive(false);
    harvested->SetActive(true);
    AddToBar(cropCellValue);
    return;
  }
  auto* crop = cell.GetComponent<GrowingUpScript>();
  if (crop && crop->doNothing) {
    AddToBar(cropCellValue);
    crop->doNothing = false;
    ShowTended(cell);
  }
}
