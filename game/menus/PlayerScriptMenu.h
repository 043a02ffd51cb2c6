#pragma once

#include "game/menus/MenuFighter.h"

namespace game {

// The player-side boxer behind the main menu: chooses every 3 s, throws only while the other
// side is not in a punch, and its punches do nothing while the match player guards.
class PlayerScriptMenu : public MenuFighter<PlayerScriptMenu> {
 public:
  static constexpr SparringRules kRules{3.0f, true, true};
  float speed = 0.1f;  // not read

  static bool otherAttacking();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
};

}  // namespace game
