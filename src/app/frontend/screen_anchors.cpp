#include "app/frontend/screen_anchors.h"

#include <algorithm>

#include "app/frontend/canvas_fit.h"
#include "engine/core/world.h"

namespace furrow {

namespace {

// An element whose laid-out extent covers this share of the canvas on an axis spans it.
constexpr float kSpans = 0.9f;

enum class Anchor { Spans, Start, Middle, End };

Anchor AnchorOf(float laidOutStart, float size, float canvasSize) {
  if (size >= canvasSize * kSpans) return Anchor::Spans;
  const float middle = laidOutStart + size / 2;
  if (middle <= canvasSize / 3) return Anchor::Start;
  if (middle >= canvasSize * 2 / 3) return Anchor::End;
  return Anchor::Middle;
}

// One axis of the screen in canvas units: `spare` lies beyond the canvas at each end, the
// insets take `start` and `end`, banners reach `bannerStart` and `bannerEnd` in from the edges.
struct Axis {
  float spare, start, end, bannerStart, bannerEnd;

  // How far an element anchored `anchor` moves along the axis.
  float ShiftFor(Anchor anchor) const {
    switch (anchor) {
      case Anchor::Start: {
        const float shift = -spare + start;
        return bannerStart > 0 ? std::max(shift, std::min(0.0f, -spare + bannerStart)) : shift;
      }
      case Anchor::End: {
        const float shift = spare - end;
        return bannerEnd > 0 ? std::min(shift, std::max(0.0f, spare - bannerEnd)) : shift;
      }
      case Anchor::Middle:
        return (start - end) / 2;
      case Anchor::Spans:
        break;
    }
    return 0;
  }
};

struct Placement {
  Axis x, y;
};

void Move(GameObject& object, const GameObject::ScreenShift& to) {
  if (object.rect) {
    object.rect->x += to.x - object.screenShift.x;
    object.rect->y += to.y - object.screenShift.y;
    object.rect->width += to.width - object.screenShift.width;
    object.rect->height += to.height - object.screenShift.height;
  }
  object.screenShift = to;
}

UiRect LaidOut(const GameObject& object) {
  const UiRect& r = *object.rect;
  const GameObject::ScreenShift& shift = object.screenShift;
  return {r.x - shift.x, r.y - shift.y, r.width - shift.width, r.height - shift.height};
}

bool Holds(const UiRect& outer, const UiRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The sibling whose laid-out rect holds `object`'s, as a dialog's box holds its title and
// buttons: the object anchors as that sibling does, so the dialog stays whole.
const GameObject* HolderOf(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  if (!object.rect || !parent) return nullptr;
  const UiRect inner = LaidOut(object);
  for (const Transform* sibling : parent->children()) {
    const GameObject& other = sibling->gameObject();
    if (&other != &object && other.rect && other.activeInHierarchy() &&
        Holds(LaidOut(other), inner))
      return &other;
  }
  return nullptr;
}

// One axis of an element not yet settled by one above (`decide`): one laid out across the
// canvas widens to the screen's edges and leaves its children to decide; another moves by its
// anchor's shift, which its children take (`shift`), and settles the axis. `held` is the laid-out
// extent of the sibling holding it (its own when none does).
void Decide(bool& decide, float& shift, float& toStart, float& toSize, const Axis& axis,
            float start, float size, float heldStart, float heldSize, float canvasSize) {
  if (!decide) return;
  Anchor anchor = AnchorOf(heldStart, heldSize, canvasSize);
  if (anchor == Anchor::Spans) anchor = AnchorOf(start, size, canvasSize);
  if (anchor == Anchor::Spans) {
    toStart = -axis.spare;
    toSize = 2 * axis.spare;
    return;
  }
  shift = toStart = axis.ShiftFor(anchor);
  decide = false;
}

// `decideX`/`decideY`: no element above has settled that axis; `x`, `y`: the shift it chose.
void Place(GameObject& object, const Placement& at, bool decideX, bool decideY, float x, float y) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  GameObject::ScreenShift to{x, y, 0, 0};
  if (object.rect && (decideX || decideY)) {
    const UiRect own = LaidOut(object);
    const GameObject* holder = HolderOf(object);
    const UiRect held = holder ? LaidOut(*holder) : own;
    Decide(decideX, x, to.x, to.width, at.x, own.x, own.width, held.x, held.width,
           CanvasFit::kWidth);
    Decide(decideY, y, to.y, to.height, at.y, own.y, own.height, held.y, held.height,
           CanvasFit::kHeight);
  }
  Move(object, to);
  for (Transform* child : object.transform().children())
    Place(child->gameObject(), at, decideX, decideY, x, y);
}

void Collect(GameObject& object, ScreenAnchors::Shifts& out) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  out.push_back({&object, object.screenShift});
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

void ScreenAnchors::Apply(World& world, const ScreenShape& shape) {
  const CanvasFit fit(shape.width, shape.height);
  const float units = 1 / fit.scale();
  const Placement at{
      {fit.offsetX() * units, shape.insetLeft * units, shape.insetRight * units, 0, 0},
      {fit.offsetY() * units, shape.insetTop * units, shape.insetBottom * units, shape.bannerTop,
       shape.bannerBottom}};
  for (GameObject* root : world.roots()) Place(*root, at, true, true, 0, 0);
}

ScreenAnchors::Shifts ScreenAnchors::Current(World& world) {
  Shifts out;
  for (GameObject* root : world.roots()) Collect(*root, out);
  return out;
}

void ScreenAnchors::Restore(const Shifts& shifts) {
  for (const auto& [object, shift] : shifts) Move(*object, shift);
}

}  // namespace furrow
