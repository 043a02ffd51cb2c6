/*
 * Makes this boxer wait on the opponent side's punch flag and adds its speed to the shared
 * menu-boxer fields.
 */
#include "game/menus/PlayerScriptMenu.h"

#include "game/menus/EnemyScriptMenu.h"

namespace game {

bool PlayerScriptMenu::otherAttacking() { return EnemyScriptMenu::enemyattacking; }

void PlayerScriptMenu::describe(engine::Fields& f) {
  describeMenu(f);
  FIELD(speed);
}

const engine::OpTable& PlayerScriptMenu::operations() const {
  static const engine::OpTable table = menuOps();
  return table;
}

}  // namespace game
