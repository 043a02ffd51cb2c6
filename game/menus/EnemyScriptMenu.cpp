/*
 * Makes this boxer wait on the player side's punch flag; its fields and operations come unchanged
 * from the shared base.
 */
#include "game/menus/EnemyScriptMenu.h"

#include "game/menus/PlayerScriptMenu.h"

namespace game {

bool EnemyScriptMenu::otherAttacking() { return PlayerScriptMenu::enemyattacking; }

void EnemyScriptMenu::describe(engine::Fields& f) { describeMenu(f); }

const engine::OpTable& EnemyScriptMenu::operations() const {
  static const engine::OpTable table = menuOps();
  return table;
}

}  // namespace game
