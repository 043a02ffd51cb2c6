#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Developer script: a control bound to buttonClock proves that clicks arrive.
class buttonTest : public engine::Behaviour {
 public:
  BOXING_OPERATIONS;
  void buttonClock();
};

}  // namespace game
