/*
 * Hands the opponent's set of settings keys to the shared dressing code, which reads them afresh
 * on each call.
 */
#include "game/store/EnemySelected.h"

#include "game/save/Keys.h"

namespace game {

const engine::OpTable& EnemySelected::operations() const {
  static const auto table = engine::OpTable::of<EnemySelected>({
      {"SelectedPlayer", &EnemySelected::SelectedPlayer},
  });
  return table;
}

void EnemySelected::SelectedPlayer() {
  // The values fill Keys by position, so their order must match its declaration; a swapped pair
  // would still compile.
  dress({keys::Enemybeardselected, keys::Enemyhairselected, keys::Enemymoustacheselected,
         keys::Enemygolvesselected, keys::Enemyskinselected, keys::Enemyhaircolor,
         keys::Enemymoustachecolor, keys::Enemybeardcolor, keys::Enemyshoesselected,
         keys::EnemybackTatooSelected, keys::EnemychestTatooSelected,
         keys::EnemyshoulderTatooSelected, keys::EnemyTrunkSelected});
}

}  // namespace game
