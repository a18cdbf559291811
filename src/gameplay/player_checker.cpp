/*
 * Toggles one scene object from a pair of trigger callbacks that act on colliders tagged Player
 * and ignore the rest, keeping no state between them.
 */
#include "gameplay/player_checker.h"

#include "engine/collider.h"
#include "engine/game_object.h"

void PlayerChecker::Describe(furrow::TypeBuilder<PlayerChecker>& type) {
  type.Field("arrowOfTheField", &PlayerChecker::arrowOfTheField);
}

void PlayerChecker::OnTriggerEnter(furrow::Collider& other) {
  if (other.CompareTag("Player")) arrowOfTheField->SetActive(false);
}

void PlayerChecker::OnTriggerExit(furrow::Collider& other) {
  if (other.CompareTag("Player")) arrowOfTheField->SetActive(true);
}
