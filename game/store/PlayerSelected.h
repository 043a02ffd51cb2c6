#pragma once

#include "game/store/FighterLook.h"

namespace game {

// The player's boxer wears the items equipped in the store.
class PlayerSelected : public FighterLook {
 public:
  // The belt and groin protector items on the model, by item number: what the player buys is
  // seen on the boxer.
  Objects belts, groinprotectors;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override { SelectedPlayer(); }
  void Update() override { SelectedPlayer(); }
  void SelectedPlayer();
};

}  // namespace game
