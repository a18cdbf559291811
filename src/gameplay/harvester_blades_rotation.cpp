/*
 * Switches the blade animation and the particle object together as trigger callbacks report field
 * boundary crossings. Enter and exit share one filter, which reads GameManger's setOffOnce afresh
 * at each crossing.
 */
#include "gameplay/harvester_blades_rotation.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "gameplay/game_manger.h"

void HarvesterBladesRotation::Describe(furrow::TypeBuilder<HarvesterBladesRotation>& type) {
  type.Field("animationObject", &HarvesterBladesRotation::animationObject)
      .Field("animationName", &HarvesterBladesRotation::animationName)
      .Field("particlesParent", &HarvesterBladesRotation::particlesParent);
}

void HarvesterBladesRotation::Awake() {
  // A live earlier instance keeps the slot; a later one still answers its own triggers, since the
  // callbacks use only their own fields.
  if (!instance) instance = this;
}

namespace {

// A boundary crossing the blades react to: both ways, and only before the field work ended.
bool BladesReact(const furrow::Collider& other, const furrow::GameObject& harvester) {
  // Tested first, so contact with other colliders never reaches the error line below.
  if (!other.CompareTag("PloughFieldBoundary")) return false;
  if (GameManger::instance) return !GameManger::instance->setOffOnce;
  furrow::Log::Error("HarvesterBladesRotation on " + harvester.Path() +
                     ": no GameManger registered; field boundary handled as before the end");
  return true;
}

}  // namespace

void HarvesterBladesRotation::OnTriggerEnter(furrow::Collider& other) {
  if (!BladesReact(other, gameObject())) return;
  animationObject->Play(animationName);
  particlesParent->SetActive(true);
}

void HarvesterBladesRotation::OnTriggerExit(furrow::Collider& other) {
  // Once setOffOnce is true, an exit changes nothing here: blades running at that moment keep
  // running.
  if (!BladesReact(other, gameObject())) return;
  animationObject->Stop();
  particlesParent->SetActive(false);
}
