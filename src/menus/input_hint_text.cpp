/*
 * Chooses the label's wording from the device's touch-screen flag each time the component is
 * enabled; an object without a Text component is left as it is.
 */
#include "menus/input_hint_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "platform/device/device.h"

void InputHintText::Describe(furrow::TypeBuilder<InputHintText>& type) {
  type.Field("touchText", &InputHintText::touchText)
      .Field("pointerText", &InputHintText::pointerText);
}

void InputHintText::OnEnable() {
  if (furrow::Text* label = gameObject().GetComponent<furrow::Text>())
    label->text = furrow::Device::Current()->touchScreen() ? touchText : pointerText;
}
