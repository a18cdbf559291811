#include "gameplay/patrol.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

void Patrol::Describe(furrow::TypeBuilder<Patrol>& type) { type.Field("points", &Patrol::points); }

void Patrol::Start() {
  agent = GetComponent<furrow::NavMeshAgent>();
  GotoNextPoint();
}

void Patrol::Update() {
  // Without an agent the start has said so once already; no line every frame.
  if (agent && agent->arrived()) GotoNextPoint();
}

void Patrol::GotoNextPoint() {
  if (points.empty()) return;
  const int count = static_cast<int>(points.size());
  // The list is public and may have shrunk since the index was advanced.
  const int index = destPoint % count;
  // Advanced first, so that a destroyed point is passed over on the next arrival check.
  destPoint = (index + 1) % count;
  agent->SetDestination(points[static_cast<std::size_t>(index)]->position());
}
