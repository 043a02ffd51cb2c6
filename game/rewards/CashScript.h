#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// A coin label: shows the balance every frame on the label of its own object.
class CashScript : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
