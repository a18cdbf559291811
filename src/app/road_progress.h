#pragma once

#include <optional>

namespace furrow {

class PrefsStore;

// The level a player's road goes on with, 0-based: the last one unlocked, until the last level
// has been completed; then nothing, so that starting again after the end (a crash on the
// complete panel, or a second run) does not play and pay the last level once more.
std::optional<int> NextLevelToPlay(const PrefsStore& prefs, int levels);

}  // namespace furrow
