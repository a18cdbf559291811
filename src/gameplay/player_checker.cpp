/*
 * Switches the arrow on enter and exit of colliders tagged Player; DrivingGuide also takes this
 * component on a leg's trigger as the sign of a field step.
 */
#include "gameplay/player_checker.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

void PlayerChecker::Describe(furrow::TypeBuilder<PlayerChecker>& type) {
  type.Field("arrowOfTheField", &PlayerChecker::arrowOfTheField);
}

void PlayerChecker::OnTriggerEnter(furrow::Collider& other) {
  if (other.CompareTag("Player")) arrowOfTheField->SetActive(false);
}

void PlayerChecker::OnTriggerExit(furrow::Collider& other) {
  if (other.CompareTag("Player")) arrowOfTheField->SetActive(true);
}
