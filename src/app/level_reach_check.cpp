/*
 * Checks from a scene's description, without playing it, that its levels can be driven.
 * CheckLevelReach builds a separate World from just the colliders and routes, then runs one
 * LevelCheck for each level and its spawn point. LevelCheck gathers solids and triggers, which fix
 * the ground to search, and LevelGrid floods that ground from the spawn with a vehicle-sized box.
 * The bounds must be final before the grid is made, and the flood must run before reach is asked.
 * Findings are appended to the caller's list as text.
 */
#include "app/level_reach_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>

#include "app/scene_query.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_shape.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_loader.h"

namespace furrow {

namespace {

constexpr float kCell = 1;  // grid spacing on the ground, metres
constexpr float kHalfWidth =
    1.6f;  // half the widest vehicle (the harvester): a narrower gap is closed
constexpr float kHeight = 2.6f;    // the vehicle's height above the ground
constexpr float kMargin = 20;      // ground searched around the level's content
constexpr float kRoadStep = 0.5f;  // spacing of the samples along the road

// What a vehicle standing at (x, z) occupies.
PhysicsShape Footprint(float x, float z) {
  // The box spans heights 0.05 to 2.65, so ground whose top is at 0 does not count as a blocker.
  // It is square and never turned, so the vehicle's heading plays no part.
  return PhysicsShape::Box({x, kHeight / 2 + 0.05f, z}, {kHalfWidth, kHeight / 2, kHalfWidth},
                           Quaternion{});
}

std::string Place(Vector3 p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%g, %g)", std::round(p.x * 10) / 10,
                std::round(p.z * 10) / 10);
  return text;
}

// The description with only what the check needs awake: colliders and routes.
ObjectDesc CollidersOnly(const ObjectDesc& object) {
  // Starting from a full copy keeps names and placement, and objects left without components stay
  // in the tree. Paths therefore still resolve, and colliders stand where the scene puts them.
  ObjectDesc copy = object;
  copy.components.clear();
  for (const ComponentDesc& c : object.components)
    if (c.type && (c.type->name == "BoxCollider" || c.type->name == "SphereCollider" ||
                   c.type->name == "LevelRoute"))
      copy.components.push_back(c);
  copy.children.clear();
  for (const ObjectDesc& child : object.children) copy.children.push_back(CollidersOnly(child));
  return copy;
}

// The pointer leads into the description and lives only as long as it does. Null means no
// component of that type has the field.
const nlohmann::json* FieldOf(const ObjectDesc& object, std::string_view type,
                              std::string_view field) {
  for (const ComponentDesc& c : object.components)
    if (c.type && c.type->name == type && c.fields) {
      auto it = c.fields->find(std::string(field));
      if (it != c.fields->end()) return &*it;
    }
  return nullptr;
}

// Depth first, with an object's own components tested before its children, so the first match in
// the scene's order wins.
const ObjectDesc* FindDesc(const std::vector<ObjectDesc>& objects, std::string_view type) {
  for (const ObjectDesc& o : objects) {
    for (const ComponentDesc& c : o.components)
      if (c.type && c.type->name == type) return &o;
    if (const ObjectDesc* found = FindDesc(o.children, type)) return found;
  }
  return nullptr;
}

// The described object at a scene path ("/Levels/Level01").
const ObjectDesc* FindPath(const std::vector<ObjectDesc>& objects, std::string_view path) {
  if (path.empty() || path[0] != '/') return nullptr;
  // For "/Levels/Level01" the second slash is at 7, the name is "Levels", and the search goes on
  // below it with "/Level01". The first sibling with the name is followed; later ones of the same
  // name are not tried.
  std::size_t slash = path.find('/', 1);
  std::string_view name = path.substr(1, slash == std::string_view::npos ? path.npos : slash - 1);
  for (const ObjectDesc& o : objects)
    if (o.name == name)
      return slash == std::string_view::npos ? &o : FindPath(o.children, path.substr(slash));
  return nullptr;
}

// An entry that is not a string becomes an empty path instead of being dropped, because levels and
// spawn points are paired by index.
std::vector<std::string> Paths(const nlohmann::json* list) {
  std::vector<std::string> out;
  if (list && list->is_array())
    for (const auto& v : *list) out.push_back(v.is_string() ? v.get<std::string>() : "");
  return out;
}

// Active in the level as it starts, leaving aside the level object's own flag.
bool ActiveWithin(GameObject& object, GameObject& level) {
  // Testing activeInHierarchy instead would rule out everything in a level that is itself switched
  // off.
  for (Transform* t = &object.transform(); t && &t->gameObject() != &level; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// The ground a level's content spans, with the margin searched around it, in grid cells.
struct GroundSize {
  // Kept as doubles so that a huge extent can be compared with kMaxCells before anything is cast
  // to int.
  double columns = 0;
  double rows = 0;
};

GroundSize SizeOf(Vector3 low, Vector3 high) {
  // Content from x = -10 to 50 spans 60 m, plus 40 m of margins, which makes 101 columns. Widening
  // before the subtraction keeps large coordinates from overflowing a float.
  return {std::floor((static_cast<double>(high.x) - low.x + 2 * kMargin) / kCell) + 1,
          std::floor((static_cast<double>(high.z) - low.z + 2 * kMargin) / kCell) + 1};
}

// Far larger than any level: 2,000 m by 2,000 m of ground at one cell a metre.
constexpr double kMaxCells = 4e6;

// Marks the grid points where a vehicle can stand and be driven to from the start. Cell (0, 0)
// lies one margin below the low corner, and reached_ stores the cells row by row.
class LevelGrid {
 public:
  // `size` is SizeOf(low, high), within kMaxCells.
  LevelGrid(std::vector<PhysicsShape> solids, Vector3 low, GroundSize size)
      : solids_(std::move(solids)),
        x0_(low.x - kMargin),
        z0_(low.z - kMargin),
        columns_(static_cast<int>(size.columns)),
        rows_(static_cast<int>(size.rows)),
        reached_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false) {}

  // The solid a vehicle at (x, z) would be inside, or -1.
  int Blocker(float x, float z) const {
    // The cheap bounds test spares most exact overlap tests. The index follows the order of the
    // solids passed in, which lets LevelCheck look up the name; the point need not be on the grid.
    PhysicsShape here = Footprint(x, z);
    for (std::size_t i = 0; i < solids_.size(); ++i)
      if (here.BoundsOverlap(solids_[i]) && here.Overlaps(solids_[i])) return static_cast<int>(i);
    return -1;
  }

  // Breadth-first from the cell nearest the start. When that cell is off the grid or blocked,
  // nothing is marked as reached.
  void FloodFrom(Vector3 start) {
    int c = Column(start.x), r = Row(start.z);
    if (!Inside(c, r) || Blocker(X(c), Z(r)) >= 0) return;
    std::deque<std::pair<int, int>> open{{c, r}};
    // Cells are marked when queued, not when taken out, so none is queued twice.
    reached_[Index(c, r)] = true;
    while (!open.empty()) {
      auto [col, row] = open.front();
      open.pop_front();
      // Straight steps only. Footprints one cell apart overlap by 2.2 m and together cover all the
      // ground between them, so even a thin wall cannot be stepped over.
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        int nc = col + s[0], nr = row + s[1];
        if (!Inside(nc, nr) || reached_[Index(nc, nr)] || Blocker(X(nc), Z(nr)) >= 0) continue;
        reached_[Index(nc, nr)] = true;
        open.emplace_back(nc, nr);
      }
    }
  }

  // A vehicle touches a trigger while its centre is still up to 1.6 m outside. Two extra cells on
  // each side cover that, including the rounding to the nearest cell.
  bool Reaches(const PhysicsShape& trigger) const {
    for (int r = Row(trigger.boundsMin.z) - 2; r <= Row(trigger.boundsMax.z) + 2; ++r)
      for (int c = Column(trigger.boundsMin.x) - 2; c <= Column(trigger.boundsMax.x) + 2; ++c)
        if (Inside(c, r) && reached_[Index(c, r)] && Footprint(X(c), Z(r)).Overlaps(trigger))
          return true;
    return false;
  }

 private:
  // Rounds to the nearest cell: with x0_ at -20, x = 3.4 gives column 23, whose centre is 3. The
  // floor matters below zero, where a plain cast would pull a point just off the grid into column
  // 0.
  int Column(float x) const { return static_cast<int>(std::floor((x - x0_) / kCell + 0.5f)); }
  int Row(float z) const { return static_cast<int>(std::floor((z - z0_) / kCell + 0.5f)); }
  float X(int c) const { return x0_ + c * kCell; }
  float Z(int r) const { return z0_ + r * kCell; }
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns_ && r < rows_; }
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(c);
  }

  std::vector<PhysicsShape> solids_;
  float x0_, z0_;
  int columns_, rows_;
  std::vector<bool> reached_;
};

// An objective step: its object, and where it places the vehicle when it ends (or empty).
struct Step {
  std::string path;
  std::string placesAt;
};

// One level of a level scene, checked in steps: what is solid, what each step's trigger is,
// the ground they span, then reach, placements and the road.
class LevelCheck {
 public:
  LevelCheck(World& world, std::string file, std::vector<std::string>& problems)
      : world_(world), file_(std::move(file)), problems_(problems) {}

  void Run(const std::string& levelPath, const std::string& spawnPath,
           const std::vector<Step>& stepList) {
    GameObject* level = world_.Find(levelPath);
    GameObject* spawn = world_.Find(spawnPath);
    if (!level || !spawn) return;  // the strict loader reports paths that do not resolve
    start_ = spawn->transform().position();
    // The bounds start as the spawn point alone and only grow from here.
    low_ = high_ = start_;
    GatherSolids(*level);
    GatherTriggers(stepList);
    SpanNearbySolids();
    const GroundSize size = SizeOf(low_, high_);
    // Written as a negated test so that a size that is not a number is refused as well. It has to
    // come before the grid, which casts the size to int and allocates a flag for each cell.
    if (!(size.columns * size.rows <= kMaxCells)) {
      char extent[64];
      std::snprintf(extent, sizeof extent, "%.0f m by %.0f m",
                    static_cast<double>(high_.x) - low_.x, static_cast<double>(high_.z) - low_.z);
      Problem(levelPath, std::string("its ground is ") + extent +
                             ", more than the reach check can grid (" +
                             std::to_string(static_cast<long>(kMaxCells)) +
                             " cells of a metre); it is not checked");
      return;
    }
    // The grid gets its own copy of the solids in the same order, so its indices also fit
    // solidNames_.
    LevelGrid grid(solids_, low_, size);
    int blocker = grid.Blocker(start_.x, start_.z);
    // Going on would only bury this finding: a blocked start leaves later steps looking
    // unreachable.
    if (blocker >= 0) {
      Problem(spawnPath, "the spawn point is inside the solid collider of " + SolidName(blocker));
      return;
    }
    grid.FloodFrom(start_);
    CheckReach(grid, spawnPath);
    CheckPlacements(grid, stepList);
    CheckRoad(grid, *level, levelPath);
  }

 private:
  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(file_ + ": " + where + ": " + what);
  }
  const std::string& SolidName(int index) const {
    return solidNames_[static_cast<std::size_t>(index)];
  }
  // Only the ground extent matters, so heights are flattened to 0.
  void Extend(const PhysicsShape& s) {
    low_ = {std::min(low_.x, s.boundsMin.x), 0, std::min(low_.z, s.boundsMin.z)};
    high_ = {std::max(high_.x, s.boundsMax.x), 0, std::max(high_.z, s.boundsMax.z)};
  }

  // Objects switched off at the level's start are passed over, as are triggers, which a vehicle
  // drives through. Shape and path are pushed together to keep the two lists in step.
  void GatherSolids(GameObject& level) {
    ForEachObject(level, [&](GameObject& go) {
      if (!ActiveWithin(go, level)) return;
      for (Collider* c : go.GetComponents<Collider>()) {
        if (c->isTrigger) continue;
        solids_.push_back(c->WorldShape());
        solidNames_.push_back(go.Path());
      }
    });
  }

  // Steps: their own trigger, or the triggers below them (a field's entry volume).
  void GatherTriggers(const std::vector<Step>& stepList) {
    // Unlike the solids, triggers are not tested for being active, so a step that starts switched
    // off is still checked. A step without any trigger is kept with an empty list, which
    // CheckReach skips.
    for (const Step& s : stepList) {
      GameObject* step = world_.Find(s.path);
      if (!step) continue;
      std::vector<PhysicsShape> triggers;
      for (Collider* c : step->GetComponents<Collider>())
        if (c->isTrigger) triggers.push_back(c->WorldShape());
      if (triggers.empty())
        ForEachObject(*step, [&](GameObject& go) {
          for (Collider* c : go.GetComponents<Collider>())
            if (c->isTrigger) triggers.push_back(c->WorldShape());
        });
      // Growing the bounds here makes the grid cover every trigger it will be asked about.
      for (const PhysicsShape& t : triggers) Extend(t);
      steps_.emplace_back(s.path, std::move(triggers));
    }
  }

  // Solids within the margin of what the steps span count too: they may close a way round.
  void SpanNearbySolids() {
    // Only a solid lying wholly inside the widened bounds extends them, and each one accepted
    // widens the window for those after it. A long wall that sticks out adds no ground but still
    // blocks, since the grid receives all solids.
    for (const PhysicsShape& s : solids_)
      if (s.boundsMin.x > low_.x - kMargin && s.boundsMax.x < high_.x + kMargin &&
          s.boundsMin.z > low_.z - kMargin && s.boundsMax.z < high_.z + kMargin)
        Extend(s);
  }

  void CheckReach(const LevelGrid& grid, const std::string& spawnPath) {
    for (const auto& [path, triggers] : steps_) {
      if (triggers.empty()) continue;
      // One reachable trigger is enough for a step that has several.
      bool reached = std::any_of(triggers.begin(), triggers.end(),
                                 [&](const PhysicsShape& t) { return grid.Reaches(t); });
      if (!reached)
        Problem(path, "its trigger cannot be reached from the spawn point " + spawnPath +
                          " without crossing a solid collider");
    }
  }

  // A vehicle placed inside a solid would be shoved out of it somewhere.
  void CheckPlacements(const LevelGrid& grid, const std::vector<Step>& stepList) {
    for (const Step& s : stepList) {
      GameObject* place = s.placesAt.empty() ? nullptr : world_.Find(s.placesAt);
      if (!place) continue;
      Vector3 p = place->transform().position();
      // Only the ground position counts; the placement's height is ignored.
      int hit = grid.Blocker(p.x, p.z);
      if (hit >= 0)
        Problem(s.path, "it places the vehicle at " + s.placesAt +
                            ", inside the solid collider of " + SolidName(hit));
    }
  }

  // The road: clear of solids, and each leg ends inside the trigger it names.
  void CheckRoad(const LevelGrid& grid, GameObject& level, const std::string& levelPath) {
    LevelRoute* route = level.GetComponent<LevelRoute>();
    if (!route) {
      Problem(levelPath, "has no LevelRoute: the road through its steps is not described");
      return;
    }
    // Adding to i rather than subtracting from the size keeps an empty route from wrapping round.
    for (std::size_t i = 0; i + 1 < route->points.size(); ++i) {
      Vector3 a = route->points[i].position, b = route->points[i + 1].position;
      float length = Vector3::Distance(a, b);
      // A 3.2 m stretch gives 6 samples, hence 7 tests about 0.53 m apart. The minimum of 1 avoids
      // dividing by zero when two points coincide, and the cap keeps the cast within int.
      int samples = std::max(1, static_cast<int>(std::min(length / kRoadStep, 1e6f)));
      for (int s = 0; s <= samples; ++s) {
        Vector3 p = Vector3::Lerp(a, b, static_cast<float>(s) / samples);
        int hit = grid.Blocker(p.x, p.z);
        if (hit < 0) continue;
        Problem(levelPath, "its road from " + Place(a) + " to " + Place(b) + " runs into " +
                               SolidName(hit) + " at " + Place(p));
        // One report for each stretch; the samples after it would mostly repeat the same solid.
        break;
      }
    }
    for (int leg = 0; leg < route->legCount(); ++leg) {
      Collider* trigger = route->LegTrigger(leg);
      Vector3 end = route->Leg(leg).back();
      // The trigger's own centre height stands in for the point's, so only the ground position
      // decides. Legs without a trigger are skipped.
      if (trigger &&
          !trigger->WorldShape().Contains({end.x, trigger->WorldShape().centre.y, end.z}))
        Problem(levelPath, "its road's leg " + std::to_string(leg + 1) + " ends at " + Place(end) +
                               ", outside the trigger of " + trigger->gameObject().Path());
    }
  }

  World& world_;
  std::string file_;
  std::vector<std::string>& problems_;
  Vector3 start_, low_, high_;
  std::vector<PhysicsShape> solids_;
  // Runs parallel to solids_: the same index gives a solid's path.
  std::vector<std::string> solidNames_;
  std::vector<std::pair<std::string, std::vector<PhysicsShape>>> steps_;
};

}  // namespace

// A scene without a GameManger has no levels to check and adds no problems.
void CheckLevelReach(const SceneDesc& scene, std::vector<std::string>& problems) {
  const ObjectDesc* manager = FindDesc(scene.roots, "GameManger");
  if (!manager) return;
  std::vector<std::string> levels = Paths(FieldOf(*manager, "GameManger", "gameplayLevels"));
  std::vector<std::string> spawns = Paths(FieldOf(*manager, "GameManger", "playerSpawnPoints"));

  SceneDesc colliders;
  colliders.name = scene.name;
  colliders.file = scene.file;
  for (const ObjectDesc& root : scene.roots) colliders.roots.push_back(CollidersOnly(root));
  World world;
  SceneBuilder(world).BuildScene(colliders);

  std::string file = scene.file.empty() ? "scenes/" + scene.name + ".json" : scene.file;
  // Level i starts at spawn point i; entries beyond the shorter list have no partner and are left
  // out.
  for (std::size_t i = 0; i < levels.size() && i < spawns.size(); ++i) {
    if (!world.Find(levels[i])) continue;
    // Looked up in the full scene, because the stripped copy no longer has the controllers whose
    // fields are read below.
    const ObjectDesc* level = FindPath(scene.roots, levels[i]);
    std::vector<Step> steps;
    if (!level) continue;
    for (const std::string& path : Paths(FieldOf(*level, "LevelController", "objectives"))) {
      const ObjectDesc* step = FindPath(scene.roots, path);
      // A step that is not found, or that places the vehicle nowhere, is still listed, with an
      // empty placement.
      const nlohmann::json* placed =
          step ? FieldOf(*step, "ObjectiveController", "afterTriggerTransformPoint") : nullptr;
      steps.push_back({path, placed && placed->is_string() ? placed->get<std::string>() : ""});
    }
    // A new LevelCheck each time, since its solids, names and steps pile up in members and would
    // leak into the next level.
    LevelCheck(world, file, problems).Run(levels[i], spawns[i], steps);
  }
}

}  // namespace furrow
