/*
 * Registers the scene fields and operations of the tutorial's opponent and resets its static
 * flags. Its resetShared hides the base's static one, so it calls that explicitly to clear both.
 */
#include "game/tutorial/EnemyScriptTutorial.h"

namespace game {

bool EnemyScriptTutorial::defence = false;
bool EnemyScriptTutorial::stepback = false;
bool EnemyScriptTutorial::finalpunch = false;

void EnemyScriptTutorial::resetShared() {
  SparringFighter::resetShared();
  defence = false;
  stepback = false;
  finalpunch = false;
}

void EnemyScriptTutorial::describe(engine::Fields& f) {
  describeSparring(f);
  FIELD(speed);
  FIELD(fadeinout);
  FIELD(blackfadeinout);
}

const engine::OpTable& EnemyScriptTutorial::operations() const {
  static const engine::OpTable table = sparringOps();
  return table;
}

}  // namespace game
