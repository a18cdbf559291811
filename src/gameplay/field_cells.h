#pragma once

namespace furrow {
class GameObject;
}

// How a field cell tells whether it has been worked, as FieldPloughingScript records it: the
// first child of a ploughing or sowing cell shows once worked, the cotton of a grown cell
// hides, a growing crop clears its doNothing (and shows its "Tended" child, if it has one).
namespace field_cells {

// Whether the object is a field cell of any kind.
bool IsCell(const furrow::GameObject& go);
// Whether it is a cell that working would still count.
bool Unworked(const furrow::GameObject& cell);

}  // namespace field_cells
