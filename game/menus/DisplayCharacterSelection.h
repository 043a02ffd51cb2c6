#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Carried by the opponent selection screen's preview; it does nothing of its own.
class DisplayCharacterSelection : public engine::Behaviour {};

}  // namespace game
