#include "gameplay/way_point.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/visual/line_renderer.h"

void WayPoint::Describe(furrow::TypeBuilder<WayPoint>& type) {
  type.Field("points", &WayPoint::points);
}

void WayPoint::Start() {
  LR = GetComponent<furrow::LineRenderer>();
  LR->SetPositionCount(static_cast<int>(points.size()));
}

void WayPoint::Update() {
  // Without a line renderer the start has said so once already; no line every frame.
  if (!LR) return;
  for (std::size_t i = 0; i < points.size(); ++i)
    LR->SetPosition(static_cast<int>(i), points[i]->position());
}
