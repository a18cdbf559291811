/*
 * Decides whether a button can be pressed and delivers the press to onClick, with Click as the
 * guarded way in.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace furrow {

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("defaultFocus", &Button::defaultFocus)
      .Field("cancel", &Button::cancel)
      .Method("Click", &Button::Click);
}

bool Button::IsClickable() const {
  return interactable && isActiveAndEnabled() && !destroyRequested() &&
         CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
  // Checked at every press, since a CanvasGroup above may have locked the button since the last
  // one.
  if (!IsClickable()) return false;
  onClick.Invoke(*this);
  return true;
}

}  // namespace furrow
