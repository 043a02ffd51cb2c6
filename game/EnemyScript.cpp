/*
 * Keeps the opponent's flags, health and rage in static members, and tells the engine which fields
 * and named operations the component has. The statics are shared by all instances and outlive
 * them, so resetShared has to run wherever a fresh start is wanted. Start, Update and the
 * operations have empty bodies, so resetShared is the only method here that changes the shared
 * values.
 */
#include "game/EnemyScript.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- EnemyScript
bool EnemyScript::defence = false;
bool EnemyScript::stepback = false;
bool EnemyScript::enemyattacking = false;
bool EnemyScript::finalpunch = false;
bool EnemyScript::enemywin = false;
bool EnemyScript::track = false;
float EnemyScript::regenHealth = 0;
float EnemyScript::Health = 0;
float EnemyScript::tempHealth = 0;
float EnemyScript::ragepower = 0;
float EnemyScript::tempRage = 0;

// Sets all eleven statics back to the values in their definitions; a new static needs a line in
// both places, or its last value leaks into the next start.
void EnemyScript::resetShared() {
  defence = false;
  stepback = false;
  enemyattacking = false;
  finalpunch = false;
  enemywin = false;
  track = false;
  regenHealth = 0;
  Health = 0;
  tempHealth = 0;
  ragepower = 0;
  tempRage = 0;
}

// The statics are left out: Healthdisp is listed, for one, but Health is not.
void EnemyScript::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(i);
  FIELD(speed);
  FIELD(fadeinout);
  FIELD(blackfadeinout);
  FIELD(staticobject);
  FIELD(Timer);
  FIELD(blood);
  FIELD(bloodposition);
  FIELD(regenHealthdisp);
  FIELD(Healthdisp);
  FIELD(fightsource);
  FIELD(gethitaudiosource);
  FIELD(punchsound);
  FIELD(gethitsound);
  FIELD(gethitsound2);
  FIELD(attackspeed);
}

const engine::OpTable& EnemyScript::operations() const {
  // The string is the name an operation goes by, so it can stay when the method is renamed, while
  // changing it breaks whatever uses the old name. Start and Update are not in the table; the
  // other fifteen methods with empty bodies are.
  static const auto table = engine::OpTable::of<EnemyScript>({
      {"SelectedShot", &EnemyScript::SelectedShot},
      {"stopAttacking", &EnemyScript::stopAttacking},
      {"Straightrightpunch", &EnemyScript::Straightrightpunch},
      {"Straightleftpunch", &EnemyScript::Straightleftpunch},
      {"combopunch", &EnemyScript::combopunch},
      {"rageleftgethit", &EnemyScript::rageleftgethit},
      {"resetEnemyAttacking", &EnemyScript::resetEnemyAttacking},
      {"blackfade", &EnemyScript::blackfade},
      {"refreecall", &EnemyScript::refreecall},
      {"MultiTrack", &EnemyScript::MultiTrack},
      {"ResetEnemy", &EnemyScript::ResetEnemy},
      {"ResetEnemyEnergy", &EnemyScript::ResetEnemyEnergy},
      {"ResetHalfEnemyEnergy", &EnemyScript::ResetHalfEnemyEnergy},
      {"ResetHalfmoreEnemyEnergy", &EnemyScript::ResetHalfmoreEnemyEnergy},
      {"ResetNotEnemyEnergy", &EnemyScript::ResetNotEnemyEnergy},
  });
  return table;
}

void EnemyScript::Start() {}
void EnemyScript::Update() {}
void EnemyScript::SelectedShot() {}
void EnemyScript::stopAttacking() {}
void EnemyScript::Straightrightpunch() {}
void EnemyScript::Straightleftpunch() {}
void EnemyScript::combopunch() {}
void EnemyScript::rageleftgethit() {}
void EnemyScript::resetEnemyAttacking() {}
void EnemyScript::blackfade() {}
void EnemyScript::refreecall() {}
void EnemyScript::MultiTrack() {}
void EnemyScript::ResetEnemy() {}
void EnemyScript::ResetEnemyEnergy() {}
void EnemyScript::ResetHalfEnemyEnergy() {}
void EnemyScript::ResetHalfmoreEnemyEnergy() {}
void EnemyScript::ResetNotEnemyEnergy() {}

}  // namespace game
