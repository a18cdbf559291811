#pragma once

namespace furrow {
class World;
}

// What a menu screen does as it opens: the audio a level's complete panel paused plays again,
// and the small banner shows at the top in place of the level's large one.
void OpenMenuScreenAudioAndBanners(furrow::World& world);
