#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace game {

// The coming career fight's place within its championship, as "n/10", on its own label.
class DisplayTournment : public engine::Behaviour {
 public:
  int32_t level = 0;
  void Update() override;
};

}  // namespace game
