#pragma once

#include <optional>

#include "engine/core/game_object.h"

namespace furrow {

// Where an object may show: inside every scrolling list's view and every mask (an image with
// the sprite "mask") above it. Nothing when no ancestor clips it.
std::optional<UiRect> UiClipOf(const GameObject& object);

bool UiRectContains(const UiRect& r, float x, float y);

}  // namespace furrow
