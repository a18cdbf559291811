#include "engine/physics/physics_slide.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/physics_contact.h"

namespace furrow {

namespace {
// Pushes tried per piece before the piece counts as blocked (a corner takes two).
constexpr int kPushesPerPiece = 4;
constexpr int kMaxPieces = 64;
constexpr float kShortestPiece = 0.05f;

// Half the narrowest width of the shape seen from above.
float NarrowestHalf(const PhysicsShape& s) {
  if (s.kind == PhysicsShape::Kind::Sphere) return s.radius;
  float half = 0;
  bool first = true;
  const float extents[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(s.axes[i].y) > 0.7f) continue;  // standing up
    half = first ? extents[i] : std::min(half, extents[i]);
    first = false;
  }
  return half;
}

int PieceCount(const std::vector<PhysicsShape>& shapes, const SlideMove& move) {
  float piece = 0;
  for (const PhysicsShape& s : shapes) {
    float half = NarrowestHalf(s);
    piece = piece > 0 ? std::min(piece, half) : half;
  }
  piece = std::max(piece * 0.5f, kShortestPiece);
  float sweep = SweepLength(shapes, move);
  if (!(sweep > 0) || !std::isfinite(sweep)) return 1;
  return std::clamp(static_cast<int>(std::ceil(sweep / piece)), 1, kMaxPieces);
}
}  // namespace

float SweepLength(const std::vector<PhysicsShape>& shapes, const SlideMove& move) {
  float travel = move.translation.Length();
  float turn = std::fabs(move.spinDegrees) * kDegToRad;
  float sweep = travel;
  for (const PhysicsShape& s : shapes) {
    float arm = (s.centre - move.pivot).Length() + (s.boundsMax - s.boundsMin).Length() * 0.5f;
    sweep = std::max(sweep, travel + arm * turn);
  }
  return sweep;
}

SlideResult Slide(const std::vector<PhysicsShape>& shapes, const SlideMove& move,
                  const std::vector<PhysicsShape>& solids) {
  SlideResult result;
  // Pairs overlapping already: free to part.
  std::vector<char> ignored(shapes.size() * solids.size(), 0);
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = 0; j < solids.size(); ++j)
      ignored[i * solids.size() + j] = shapes[i].Overlaps(solids[j]) ? 1 : 0;

  std::vector<PhysicsShape> placed(shapes.size());
  // The deepest push any shape needs at this pose, or nothing when all are free.
  auto deepest = [&](Quaternion turn, Vector3 translation) {
    std::optional<Vector3> best;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      placed[i] = shapes[i].Moved(move.pivot, turn, translation);
      for (std::size_t j = 0; j < solids.size(); ++j) {
        if (ignored[i * solids.size() + j]) continue;
        std::optional<Vector3> push = GroundPush(placed[i], solids[j]);
        if (push && (!best || push->SqrLength() > best->SqrLength())) best = push;
      }
    }
    return best;
  };

  // Whether the piece at that turn can be made free; `tried` comes back as the correction.
  auto freed = [&](float degrees, Vector3 wished, Vector3& tried) {
    Quaternion turn = Quaternion::AngleAxis(degrees, move.spinAxis);
    for (int attempt = 0; attempt <= kPushesPerPiece; ++attempt) {
      std::optional<Vector3> push = deepest(turn, wished + tried);
      if (!push) return true;
      if (attempt == kPushesPerPiece) break;
      tried += *push;
      result.touched = true;
    }
    return false;
  };

  int pieces = PieceCount(shapes, move);
  Vector3 correction;
  bool turnHeld = false;  // a turn the solids would not allow: the rest of the move goes without it
  for (int k = 1; k <= pieces; ++k) {
    float f = static_cast<float>(k) / static_cast<float>(pieces);
    float degrees = turnHeld ? result.spinDegrees : move.spinDegrees * f;
    Vector3 wished = move.translation * f;
    Vector3 tried = correction;
    bool free = freed(degrees, wished, tried);
    if (!free && !turnHeld && degrees != result.spinDegrees) {
      // Turning into a corner or a post: slide on without turning further.
      turnHeld = true;
      degrees = result.spinDegrees;
      tried = correction;
      free = freed(degrees, wished, tried);
    }
    if (!free) break;  // wedged: stay where the last piece left it
    correction = tried;
    result.translation = wished + correction;
    result.spinDegrees = degrees;
  }
  if (result.touched) return result;
  // Untouched: exactly the wish, with no rounding from the pieces.
  result.translation = move.translation;
  result.spinDegrees = move.spinDegrees;
  return result;
}

}  // namespace furrow
