#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace furrow {

// A uniform grid over the ground plane (x, z) for colliders at rest. Entries are ids chosen by
// the caller; an entry covering very many squares (or with bounds out of range) is kept in a
// short list that every query visits instead.
class PhysicsBroadPhase {
 public:
  explicit PhysicsBroadPhase(float cellSize);

  void Insert(int id, Vector3 boundsMin, Vector3 boundsMax);
  void Remove(int id);
  void Move(int id, Vector3 boundsMin, Vector3 boundsMax);
  // Calls visit(id) once for each entry whose squares meet the bounds (a superset of the
  // entries whose bounds meet them).
  template <class F>
  void Query(Vector3 boundsMin, Vector3 boundsMax, F&& visit);
  // The same, for only the entries whose bounds meet the given ones (touching counts): what
  // is sure to be out of reach is passed over without the caller looking at it.
  template <class F>
  void QueryMeeting(Vector3 boundsMin, Vector3 boundsMax, F&& visit);
  // Whether test(id) holds for an entry whose bounds meet the given ones; stops at the first.
  template <class F>
  bool AnyMeeting(Vector3 boundsMin, Vector3 boundsMax, F&& test);

  float cellSize() const { return cellSize_; }
  // Keeps the entries.
  void SetCellSize(float size);

 private:
  static constexpr int kMaxSquaresPerEntry = 256;
  struct Range {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  };
  // A square's ids, and how low and high their bounds reach: at least as far as any of them,
  // perhaps further (left as they were when one goes or moves within).
  struct Square {
    std::vector<int> ids;
    float bottom = 0, top = 0;
  };
  struct Entry {
    bool used = false;
    bool large = false;
    Range range;
    Vector3 boundsMin, boundsMax;
    std::uint32_t mark = 0;
  };
  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
  }
  // Calls stop(id) once for each entry in the squares the bounds meet, until one says true;
  // with `byHeight`, squares whose entries all lie above or below the bounds are passed over.
  template <class F>
  bool Walk(Vector3 boundsMin, Vector3 boundsMax, bool byHeight, F&& stop);
  void Widen(Square& square, const Entry& e);
  bool SquaresOf(Vector3 boundsMin, Vector3 boundsMax, Range& out) const;
  void Place(int id);
  void Unplace(int id);

  float cellSize_;
  double perSquare_;  // 1 / cellSize_
  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, Square> squares_;
  std::vector<int> large_;
  std::uint32_t mark_ = 0;
};

template <class F>
bool PhysicsBroadPhase::Walk(Vector3 boundsMin, Vector3 boundsMax, bool byHeight, F&& stop) {
  if (++mark_ == 0) {
    for (Entry& e : entries_) e.mark = 0;
    mark_ = 1;
  }
  for (int id : large_)
    if (stop(id)) return true;
  Range r;
  if (!SquaresOf(boundsMin, boundsMax, r)) {
    // A query out of the grid's range visits everything.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].used && !entries_[i].large && stop(static_cast<int>(i))) return true;
    return false;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto it = squares_.find(Key(x, z));
      if (it == squares_.end()) continue;
      const Square& square = it->second;
      if (byHeight && (square.bottom > boundsMax.y || square.top < boundsMin.y)) continue;
      for (int id : square.ids) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        if (e.mark == mark_) continue;
        e.mark = mark_;
        if (stop(id)) return true;
      }
    }
  return false;
}

template <class F>
void PhysicsBroadPhase::Query(Vector3 boundsMin, Vector3 boundsMax, F&& visit) {
  Walk(boundsMin, boundsMax, false, [&](int id) {
    visit(id);
    return false;
  });
}

template <class F>
bool PhysicsBroadPhase::AnyMeeting(Vector3 boundsMin, Vector3 boundsMax, F&& test) {
  return Walk(boundsMin, boundsMax, true, [&](int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    return e.boundsMin.x <= boundsMax.x && boundsMin.x <= e.boundsMax.x &&
           e.boundsMin.y <= boundsMax.y && boundsMin.y <= e.boundsMax.y &&
           e.boundsMin.z <= boundsMax.z && boundsMin.z <= e.boundsMax.z && test(id);
  });
}

template <class F>
void PhysicsBroadPhase::QueryMeeting(Vector3 boundsMin, Vector3 boundsMax, F&& visit) {
  AnyMeeting(boundsMin, boundsMax, [&](int id) {
    visit(id);
    return false;
  });
}

}  // namespace furrow
