#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Components of screens that are not built yet. Each has the operations the controller already
// calls; they do nothing until their screens exist. (None are left.)

}  // namespace game
