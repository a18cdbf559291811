#pragma once

#include "engine/core/world.h"

namespace furrow {

// Steps a loaded level past its opening until the objective panel is up (later on some
// levels, after their opening camera), then closes it as its OKAY button does.
void CloseObjectivePanel(World& world);

}  // namespace furrow
