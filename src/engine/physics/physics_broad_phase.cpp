#include "engine/physics/physics_broad_phase.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
// Square indices beyond this are treated as out of range (and bad data such as NaN too).
constexpr double kMaxSquareIndex = 1e8;

bool SquareIndex(float coordinate, float cellSize, int& out) {
  double v = std::floor(static_cast<double>(coordinate) / cellSize);
  if (!(v > -kMaxSquareIndex && v < kMaxSquareIndex)) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

PhysicsBroadPhase::PhysicsBroadPhase(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 4.0f) {}

bool PhysicsBroadPhase::SquaresOf(Vector3 boundsMin, Vector3 boundsMax, Range& out) const {
  return SquareIndex(boundsMin.x, cellSize_, out.x0) &&
         SquareIndex(boundsMin.z, cellSize_, out.z0) &&
         SquareIndex(boundsMax.x, cellSize_, out.x1) &&
         SquareIndex(boundsMax.z, cellSize_, out.z1) && out.x0 <= out.x1 && out.z0 <= out.z1;
}

void PhysicsBroadPhase::Place(int id) {
  Entry& e = entries_[static_cast<std::size_t>(id)];
  Range r;
  bool inRange = SquaresOf(e.boundsMin, e.boundsMax, r);
  long long squares = inRange ? static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) : 0;
  e.large = !inRange || squares > kMaxSquaresPerEntry;
  if (e.large) {
    large_.push_back(id);
    return;
  }
  e.range = r;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) squares_[Key(x, z)].push_back(id);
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
      std::vector<int>& ids = it->second;
      auto pos = std::find(ids.begin(), ids.end(), id);
      if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
      }
      if (ids.empty()) squares_.erase(it);
    }
}

void PhysicsBroadPhase::Insert(int id, Vector3 boundsMin, Vector3 boundsMax) {
  if (id < 0) return;
  if (static_cast<std::size_t>(id) >= entries_.size())
    entries_.resize(static_cast<std::size_t>(id) + 1);
  Entry& e = entries_[static_cast<std::size_t>(id)];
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
    return;
  }
  Insert(id, boundsMin, boundsMax);
}

void PhysicsBroadPhase::SetCellSize(float size) {
  if (!(size > 0)) return;
  cellSize_ = size;
  squares_.clear();
  large_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].used) Place(static_cast<int>(i));
}

}  // namespace furrow
