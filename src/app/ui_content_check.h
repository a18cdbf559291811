#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace furrow {

struct SceneDesc;

// The banner rectangles in canvas units (1920 x 1080), one for each laid-out shape, with the
// margin a finger needs: the small one at the top, then the large one in its bottom corner.
// The screens' marks say which may show; the window and the scripted runs check what does.
std::vector<UiRect> TopBannerSlots();
std::vector<UiRect> BottomBannerSlots();

// What a player would trip over on the scene's screens: a button or a label under a banner
// slot that the screen says may be showing, an image with no picture (neither a sprite nor a
// known icon). Each problem names the scene's file and the path.
std::vector<std::string> CheckUiContent(const SceneDesc& scene);

}  // namespace furrow
