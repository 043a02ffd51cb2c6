#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace game {

// One star of the rate panel; tapping it records how many stars the player gives.
class StarScript : public engine::Behaviour {
 public:
  int32_t starsno = 0;  // 0-based number of this star

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;

  void reviewstars();
};

}  // namespace game
