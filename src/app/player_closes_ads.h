#pragma once

namespace furrow {

class SimulatedAdNetwork;

// Where a player watches (the window, the page), a full-screen ad stays after its screen time
// until the player closes it (its close button, Escape or B), as on a phone; only a headless run
// lets one go by itself.
void LetThePlayerCloseFullScreenAds(SimulatedAdNetwork& ads);

}  // namespace furrow
