/*
 * At each late update, turns the Text on this component's own object on or off to match the
 * button; an unset button turns it off.
 */
#include "menus/show_while_clickable.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void ShowWhileClickable::Describe(furrow::TypeBuilder<ShowWhileClickable>& type) {
  type.Field("button", &ShowWhileClickable::button);
}

void ShowWhileClickable::LateUpdate() {
  furrow::Text* label = gameObject().GetComponent<furrow::Text>();
  if (!label) return;
  label->SetEnabled(button && button->IsClickable());
}
