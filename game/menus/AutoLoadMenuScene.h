#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// The splash scene: counts launches and loads "MainMenu" after a while.
class AutoLoadMenuScene : public engine::Behaviour {
 public:
  void Start() override;
  engine::Routine LoadMenuScene(float waitTime);
};

}  // namespace game
