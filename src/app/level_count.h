#pragma once

#include <string>

namespace furrow {

// How many levels the game has: the length of the level scene's list of levels
// (GameManger.gameplayLevels in scenes/GamePlay.json). Throws std::runtime_error, naming the
// file, when the scene cannot be read or holds no such list.
int LevelCount(const std::string& contentDir);

}  // namespace furrow
