#pragma once

#include "platform/engine/Registry.h"

namespace game {

// The game's component classes, under the names scene files use.
void registerGameComponents(engine::ComponentRegistry& r);
// Puts every shared field of the game's classes back to its start value (tests).
void resetGameShared();

}  // namespace game
