#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

// Shows, whenever its object is shown, the mark of the choice that is stored under `key`
// (element i of `marks` for the stored value i) and hides the others, so a panel opens on what
// is true rather than on what it showed last.
class StoredChoiceMarks : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<StoredChoiceMarks>& type);

  std::string key;
  std::vector<furrow::Ref<furrow::GameObject>> marks;

  void OnEnable() override;
};
