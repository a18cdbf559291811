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
// heads for the first point at start and for the next one each time its agent arrives. The
// agent tells it so at the end of its own Update, so a patrol costs nothing between points.
class Patrol : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<Patrol>& type);

  std::vector<furrow::Ref<furrow::Transform>> points;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GotoNextPoint();
  void Listen(bool listening);

  int destPoint = 0;
  furrow::Ref<furrow::NavMeshAgent> agent{"Patrol.agent"};
};
