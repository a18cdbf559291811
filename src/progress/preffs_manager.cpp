#include "progress/preffs_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void PreffsManager::Describe(furrow::TypeBuilder<PreffsManager>& /*type*/) {}

void PreffsManager::Awake() {
  // Every scene that starts the game may carry a holder; only the first one stays.
  if (instance && instance.Get() != this) {
    furrow::Destroy(gameObject());
    return;
  }
  instance = this;
  furrow::DontDestroyOnLoad(gameObject());
}
