#include "gameplay/fence_gates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace {

// A fence piece as its collider lies in the group's space, along x or along z.
struct Piece {
  bool alongX;
  float line;       // where it stands across its length
  float from, to;   // its ends along its length
  float y, height;  // its middle and height
};

std::vector<Piece> PiecesOf(const furrow::GameObject& group) {
  std::vector<Piece> pieces;
  for (furrow::Transform* child : group.transform().children()) {
    const auto* box = child->gameObject().GetComponent<furrow::BoxCollider>();
    // A turned piece does not lie on the group's lines; it is no side of a gateway.
    if (!box || box->isTrigger || !(child->localRotation() == furrow::Quaternion::Identity()))
      continue;
    const furrow::Vector3 s = child->localScale();
    const furrow::Vector3 size{std::fabs(s.x * box->size().x), std::fabs(s.y * box->size().y),
                               std::fabs(s.z * box->size().z)};
    const furrow::Vector3 at =
        child->localPosition() +
        furrow::Vector3{s.x * box->centre().x, s.y * box->centre().y, s.z * box->centre().z};
    const bool alongX = size.x >= size.z;
    const float half = (alongX ? size.x : size.z) / 2;
    const float along = alongX ? at.x : at.z;
    pieces.push_back({alongX, alongX ? at.z : at.x, along - half, along + half, at.y, size.y});
  }
  return pieces;
}

// A gateway between two pieces on one line with nothing of that line between them.
struct Opening {
  const Piece* left;
  const Piece* right;
};

std::vector<Opening> OpeningsOf(const std::vector<Piece>& pieces) {
  constexpr float kSameLine = 0.3f;
  std::vector<Opening> openings;
  for (const Piece& a : pieces)
    for (const Piece& b : pieces) {
      if (&a == &b || a.alongX != b.alongX || std::fabs(a.line - b.line) > kSameLine) continue;
      const float gap = b.from - a.to;
      if (gap < FenceGates::kNarrowest || gap > FenceGates::kWidest) continue;
      const bool blocked = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& c) {
        return &c != &a && &c != &b && c.alongX == a.alongX &&
               std::fabs(c.line - a.line) <= kSameLine && c.to > a.to && c.from < b.from;
      });
      if (!blocked) openings.push_back({&a, &b});
    }
  return openings;
}

// One leaf, hinged at `hinge` on the line and swung out of the pen, square to the fence.
void HangLeaf(furrow::GameObject& group, const std::string& name, const Piece& side, float hinge,
              float length) {
  // Outwards is away from the group's origin, which lies inside the pen.
  const float out = side.line < 0 ? -1.0f : 1.0f;
  furrow::GameObject& leaf = group.world().CreateObject(name, &group.transform());
  const float middle = side.line + out * length / 2;
  leaf.transform().SetLocalPosition(side.alongX ? furrow::Vector3{hinge, side.y, middle}
                                                : furrow::Vector3{middle, side.y, hinge});
  // The model's hinge is at its -x end: its +x turned to point outwards.
  const float turn = side.alongX ? -90.0f * out : (out > 0 ? 0.0f : 180.0f);
  leaf.transform().SetLocalRotation(furrow::Quaternion::Euler(0, turn, 0));
  leaf.transform().SetLocalScale({length, side.height, 0.12f});
  leaf.visual = furrow::Visual{furrow::ShapeKind::Box, {0.55f, 0.42f, 0.30f, 1}, "gate"};
}

}  // namespace

void FenceGates::Describe(furrow::TypeBuilder<FenceGates>&) {}

void FenceGates::Start() {
  const std::vector<Piece> pieces = PiecesOf(gameObject());
  int count = 0;
  for (const Opening& o : OpeningsOf(pieces)) {
    const float gap = o.right->from - o.left->to;
    const float length = std::min(gap / 2, kLongestLeaf);
    const std::string name = "Gate" + std::to_string(++count);
    HangLeaf(gameObject(), name + "Left", *o.left, o.left->to + 0.05f, length);
    HangLeaf(gameObject(), name + "Right", *o.right, o.right->from - 0.05f, length);
  }
}
