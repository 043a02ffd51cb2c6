#pragma once

#include "game/store/FighterLook.h"

namespace game {

// The opponent's boxer wears the look the fight entry stored for the coming fight.
class EnemySelected : public FighterLook {
 public:
  BOXING_OPERATIONS;
  void Start() override { SelectedPlayer(); }
  void Update() override { SelectedPlayer(); }
  void SelectedPlayer();
};

}  // namespace game
