#pragma once

#include <string>
#include <vector>

namespace furrow {

struct SceneDesc;

// For a level scene (one with a `GameManger`), checks each level on a coarse grid over its
// ground: every objective step's trigger can be reached from the level's spawn point by a
// vehicle that cannot cross solid colliders, and the level's road (its `LevelRoute`) runs
// clear of them and into each step's trigger, and no step places the vehicle inside one. Adds
// one line per problem; other scenes add none.
void CheckLevelReach(const SceneDesc& scene, std::vector<std::string>& problems);

}  // namespace furrow
