/*
 * Keeps the enemy's chosen look as process-wide integers, one for each part of the look, and
 * registers the designer fields and named operations of the selection screen. The integers are
 * plain statics, so other screens read them without holding an instance.
 * GameManagerScript::copyEnemyLook takes them from here and writes them to the store, which is how
 * a choice outlives the process.
 */
#include "game/EnemySelectionScript.h"

#include "platform/engine/Engine.h"

namespace game {

// Zero is the starting choice for each part. These are indexes held outside any object, so loading
// a scene again does not set them back.
int EnemySelectionScript::enemyindex = 0;
int EnemySelectionScript::enemyhairstyleselected = 0;
int EnemySelectionScript::enemybeardselected = 0;
int EnemySelectionScript::enemymustacheselected = 0;
int EnemySelectionScript::skincolorSelected = 0;
int EnemySelectionScript::trunkselected = 0;
int EnemySelectionScript::backtatooselected = 0;
int EnemySelectionScript::shouldertatooselected = 0;
int EnemySelectionScript::chesttatooselected = 0;
int EnemySelectionScript::shoesselected = 0;
int EnemySelectionScript::gloveselected = 0;
int EnemySelectionScript::haircolorselected = 0;
Ptr<EnemySelectionScript> EnemySelectionScript::ess;

// Puts the statics back to the values they have at process start. A static added above needs a
// line here too, or it keeps its old value. Clearing ess also drops the reference to the last
// instance.
void EnemySelectionScript::resetShared() {
  enemyindex = 0;
  enemyhairstyleselected = enemybeardselected = enemymustacheselected = skincolorSelected = 0;
  trunkselected = backtatooselected = shouldertatooselected = chesttatooselected = 0;
  shoesselected = gloveselected = haircolorselected = 0;
  ess = nullptr;
}

void EnemySelectionScript::describe(engine::Fields& f) {
  FIELD(skins);
  FIELD(skincolors);
  FIELD(Haircolor);
  FIELD(Beards);
  FIELD(moustachemesh);
  FIELD(hairstylemesh);
  FIELD(trunk_tex);
  FIELD(backtatoo_tex);
  FIELD(shouldertatoo_tex);
  FIELD(chesttatoo_tex);
  FIELD(shoes_tex);
  FIELD(gloves_tex);
  FIELD(backtatoo_mat);
  FIELD(shouldertatoo_mat);
  FIELD(chesttatoo_mat);
  FIELD(trunk_mat);
  FIELD(shoes_mat);
  FIELD(gloves_mat);
  FIELD(haircolor_mat);
  FIELD(names);
  FIELD(looks);
}

// The table is built on the first call and then shared by all instances, so the returned reference
// stays valid.
const engine::OpTable& EnemySelectionScript::operations() const {
  static const auto table = engine::OpTable::of<EnemySelectionScript>({
      {"EnemySelection", &EnemySelectionScript::EnemySelection},
      {"Enemyselectionnext", &EnemySelectionScript::Enemyselectionnext},
      {"Enemyselectionprevious", &EnemySelectionScript::Enemyselectionprevious},
      {"Displaycharacter", &EnemySelectionScript::Displaycharacter},
  });
  return table;
}

void EnemySelectionScript::Start() {}
void EnemySelectionScript::Update() {}
void EnemySelectionScript::EnemySelection() {}
void EnemySelectionScript::Enemyselectionnext() {}
void EnemySelectionScript::Enemyselectionprevious() {}
void EnemySelectionScript::Enemyselect() {}
void EnemySelectionScript::Displaycharacter() {}

void PlayerNameScript::Update() {}
void PlayerNameEnable::Update() {}
void EnemyNameEnable::Update() {}

}  // namespace game
