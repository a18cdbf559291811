/*
 * Finds what a pointer reaches by walking the drawing order from its end to the first object that
 * catches and shows at the point, then climbing that object's parents for the component wanted.
 * TargetAt alone decides what blocks; ButtonAt and ScrollAt start from its answer.
 */
#include "app/frontend/ui_hit_test.h"

#include "app/frontend/ui_clip.h"
#include "app/frontend/ui_order.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "vehicle/on_screen_pedal.h"

namespace furrow {

namespace {

// Under the point and shown there: a list's items outside its view, or a shine outside its
// mask, are not there to be hit.
bool Under(const GameObject& object, float x, float y) {
  // The rect is read unchecked: UiOrder::Collect lists only objects that have one, and an order
  // passed in by a caller must do the same.
  if (!UiRectContains(*object.rect, x, y)) return false;
  std::optional<UiRect> clip = UiClipOf(object);
  return !clip || UiRectContains(*clip, x, y);
}

bool CatchesPointer(const GameObject& object) {
  if (object.GetComponent<Button>() || object.GetComponent<Slider>() ||
      object.GetComponent<OnScreenPedal>())
    return true;
  // A fully faded image (an idle fader) lets the pointer through.
  const Image* image = object.GetComponent<Image>();
  // The image's own alpha and its groups' count together: 0.1 under a group at 0.05 gives 0.005,
  // which lets the pointer through.
  return image && image->isActiveAndEnabled() && image->catchesPointer &&
         image->color.a * CanvasGroup::AlphaOf(object) > 0.01f;
}

}  // namespace

GameObject* UiHitTest::TargetAt(World& world, float x, float y) {
  return TargetAt(UiOrder::Collect(world), x, y);
}

GameObject* UiHitTest::TargetAt(const std::vector<GameObject*>& order, float x, float y) {
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (CatchesPointer(**it) && Under(**it, x, y)) return *it;
  return nullptr;
}

Button* UiHitTest::ButtonAt(World& world, float x, float y) {
  return ButtonAt(UiOrder::Collect(world), x, y);
}

Button* UiHitTest::ButtonAt(const std::vector<GameObject*>& order, float x, float y) {
  for (GameObject* object = TargetAt(order, x, y); object;) {
    if (auto* button = object->GetComponent<Button>())
      return button->IsClickable() ? button : nullptr;
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

ScrollRect* UiHitTest::ScrollAt(World& world, float x, float y) {
  for (GameObject* object = TargetAt(world, x, y); object;) {
    // Here a disabled list does not end the climb; an enabled one further up can still answer.
    if (auto* scroll = object->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      return scroll;
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace furrow
