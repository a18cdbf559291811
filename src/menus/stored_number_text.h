#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

// Keeps its object's label on the number stored under `key`, so a balance shown beside a panel
// that changed it (the level's coins on the complete panel) ends on what is stored.
class StoredNumberText : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<StoredNumberText>& type);

  std::string key;

  void LateUpdate() override;
};
