#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class NavMeshAgent;
class Transform;
}  // namespace furrow

// Walks an animal or figure round its points on the navigation mesh, in cyclic order: it
// heads for the first point at start and for the next one each time its agent arrives.
class Patrol : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<Patrol>& type);

  std::vector<furrow::Ref<furrow::Transform>> points;

  void Start() override;
  void Update() override;

 private:
  void GotoNextPoint();

  int destPoint = 0;
  furrow::Ref<furrow::NavMeshAgent> agent{"Patrol.agent"};
};
