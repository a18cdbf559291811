#include "gameplay/patrol.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

void Patrol::Describe(furrow::TypeBuilder<Patrol>& type) { type.Field("points", &Patrol::points); }

void Patrol::Start() {
  agent = GetComponent<furrow::NavMeshAgent>();
  GotoNextPoint();
  Listen(true);
}

// Before the first start the agent is not known yet; Start listens.
void Patrol::OnEnable() { Listen(true); }
void Patrol::OnDisable() { Listen(false); }
void Patrol::OnDestroy() { Listen(false); }

void Patrol::Listen(bool listening) {
  // Without an agent the start has said so once already; no line every frame.
  furrow::NavMeshAgent* walker = agent.Get();
  if (!walker) return;
  if (listening)
    walker->onArrived = [this] { GotoNextPoint(); };
  else
    walker->onArrived = nullptr;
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
