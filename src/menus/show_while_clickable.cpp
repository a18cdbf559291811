/*
 * Matches the label's visibility to the button's state each frame.
 */
#include "menus/show_while_clickable.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"

void ShowWhileClickable::Describe(furrow::TypeBuilder<ShowWhileClickable>& type) {
  type.Field("button", &ShowWhileClickable::button);
}

void ShowWhileClickable::LateUpdate() {
  furrow::Text* label = gameObject().GetComponent<furrow::Text>();
  if (!label) return;
  // A button that is unset or gone hides the label.
  label->SetEnabled(button && button->IsClickable());
}
