#pragma once

#include "game/menus/MenuFighter.h"

namespace game {

// The opponent-side boxer behind the main menu: chooses every 5 s, throws only while the
// player side is not in a punch; its punches land whatever the match player's guard.
class EnemyScriptMenu : public MenuFighter<EnemyScriptMenu> {
 public:
  static constexpr SparringRules kRules{5.0f, true, false};

  static bool otherAttacking();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
};

}  // namespace game
