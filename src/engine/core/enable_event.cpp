/*
 * Forwards the enable hook to a scene-bound event, with itself as owner.
 */
#include "engine/core/enable_event.h"

namespace furrow {

void EnableEvent::Describe(TypeBuilder<EnableEvent>& type) {
  type.Field("onEnable", &EnableEvent::onEnable);
}

void EnableEvent::OnEnable() { onEnable.Invoke(*this); }

}  // namespace furrow
