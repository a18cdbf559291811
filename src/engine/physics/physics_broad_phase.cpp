/*
 * Files entries by the ground squares their bounds cover, so that a query needs to look only at
 * ids near it. Place and Unplace do the filing; Insert, Remove, Move and SetCellSize are built on
 * them. A filed entry is either in large_ or in every square of its range. That range must stay
 * the one it was filed under, because Unplace finds the squares through it.
 */
#include "engine/physics/physics_broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace furrow {

namespace {
// Square indices beyond this are treated as out of range (and bad data such as NaN too).
constexpr double kMaxSquareIndex = 1e8;

// Asked several times a query: a product and a truncation, not a division and a call. Any
// rounding is the same for entries and queries, and the index never falls as `coordinate` grows.
bool SquareIndex(float coordinate, double perSquare, int& out) {
  const double v = static_cast<double>(coordinate) * perSquare;
  // Written as a negated in-range test because NaN fails every comparison and so is refused here
  // too. The limit also keeps the cast below within an int.
  if (!(v > -kMaxSquareIndex && v < kMaxSquareIndex)) return false;
  const int truncated = static_cast<int>(v);
  // The cast rounds towards zero, so a negative fraction needs one less: with squares of 4, -5
  // gives -1.25, cut to -1, then -2, while -8 is exactly -2 and stays.
  out = static_cast<double>(truncated) > v ? truncated - 1 : truncated;
  return true;
}
}  // namespace

PhysicsBroadPhase::PhysicsBroadPhase(float cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 4.0f), perSquare_(1.0 / cellSize_) {}

bool PhysicsBroadPhase::SquaresOf(Vector3 boundsMin, Vector3 boundsMax, Range& out) const {
  return SquareIndex(boundsMin.x, perSquare_, out.x0) &&
         SquareIndex(boundsMin.z, perSquare_, out.z0) &&
         SquareIndex(boundsMax.x, perSquare_, out.x1) &&
         SquareIndex(boundsMax.z, perSquare_, out.z1) && out.x0 <= out.x1 && out.z0 <= out.z1;
}

void PhysicsBroadPhase::Place(int id) {
  Entry& e = entries_[static_cast<std::size_t>(id)];
  Range r;
  bool inRange = SquaresOf(e.boundsMin, e.boundsMax, r);
  // Both ends are included, hence the + 1: x 0 to 2 and z 0 to 1 make 3 * 2 = 6 squares. One side
  // fits an int, but the product may not, so it is taken in long long.
  long long squares = inRange ? static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) : 0;
  e.large = !inRange || squares > kMaxSquaresPerEntry;
  if (e.large) {
    large_.push_back(id);
    return;
  }
  e.range = r;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      Square& square = squares_[Key(x, z)];
      // A new square starts with heights 0 and 0; turning the span inside out first lets Widen
      // take the entry's own heights instead of stretching them to include 0.
      if (square.ids.empty()) {
        square.bottom = std::numeric_limits<float>::infinity();
        square.top = -std::numeric_limits<float>::infinity();
      }
      Widen(square, e);
      square.ids.push_back(id);
    }
}

void PhysicsBroadPhase::Widen(Square& square, const Entry& e) {
  if (std::isnan(e.boundsMin.y) || std::isnan(e.boundsMax.y)) {
    // Bad bounds keep the square open at every height.
    square.bottom = -std::numeric_limits<float>::infinity();
    square.top = std::numeric_limits<float>::infinity();
    return;
  }
  square.bottom = std::min(square.bottom, e.boundsMin.y);
  square.top = std::max(square.top, e.boundsMax.y);
}

void PhysicsBroadPhase::Unplace(int id) {
  Entry& e = entries_[static_cast<std::size_t>(id)];
  if (e.large) {
    std::erase(large_, id);
    return;
  }
  for (int x = e.range.x0; x <= e.range.x1; ++x)
    for (int z = e.range.z0; z <= e.range.z1; ++z) {
      auto it = squares_.find(Key(x, z));
      if (it == squares_.end()) continue;
      std::vector<int>& ids = it->second.ids;
      auto pos = std::find(ids.begin(), ids.end(), id);
      if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
      }
      // Dropping an emptied square also drops its widened heights, so the next entry there starts
      // a fresh span.
      if (ids.empty()) squares_.erase(it);
    }
}

void PhysicsBroadPhase::Insert(int id, Vector3 boundsMin, Vector3 boundsMax) {
  if (id < 0) return;
  if (static_cast<std::size_t>(id) >= entries_.size())
    entries_.resize(static_cast<std::size_t>(id) + 1);
  Entry& e = entries_[static_cast<std::size_t>(id)];
  // An id already in use is taken out while e.range and e.large still say where it was filed;
  // Place overwrites them.
  if (e.used) Unplace(id);
  e.used = true;
  e.boundsMin = boundsMin;
  e.boundsMax = boundsMax;
  Place(id);
}

void PhysicsBroadPhase::Remove(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= entries_.size()) return;
  Entry& e = entries_[static_cast<std::size_t>(id)];
  if (!e.used) return;
  Unplace(id);
  // The slot is cleared but stays in the vector, since ids are indices into it.
  e = Entry{};
}

void PhysicsBroadPhase::Move(int id, Vector3 boundsMin, Vector3 boundsMax) {
  if (id < 0 || static_cast<std::size_t>(id) >= entries_.size() ||
      !entries_[static_cast<std::size_t>(id)].used)
    return;
  Entry& e = entries_[static_cast<std::size_t>(id)];
  Range r;
  // Most moves of a resting collider stay within its squares.
  if (!e.large && SquaresOf(boundsMin, boundsMax, r) && r.x0 == e.range.x0 && r.z0 == e.range.z0 &&
      r.x1 == e.range.x1 && r.z1 == e.range.z1) {
    e.boundsMin = boundsMin;
    e.boundsMax = boundsMax;
    // The squares keep the old heights as well: an entry alone in its squares that rises from 0..1
    // to 5..6 leaves them at 0..6.
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) Widen(squares_[Key(x, z)], e);
    return;
  }
  Insert(id, boundsMin, boundsMax);
}

void PhysicsBroadPhase::SetCellSize(float size) {
  if (!(size > 0)) return;
  cellSize_ = size;
  perSquare_ = 1.0 / size;
  // Ranges and keys were counted in the old size, so every used entry is filed again from its
  // stored bounds.
  squares_.clear();
  large_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].used) Place(static_cast<int>(i));
}

}  // namespace furrow
