/*
 * Records a tapped star in the shared field and the store, then has the rating panel refresh
 * itself.
 */
#include "game/rewards/StarScript.h"

#include "game/rewards/RateSystem.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

void StarScript::describe(engine::Fields& f) { FIELD(starsno); }

const engine::OpTable& StarScript::operations() const {
  static const auto table = engine::OpTable::of<StarScript>({
      {"reviewstars", &StarScript::reviewstars},
  });
  return table;
}

void StarScript::reviewstars() {
  // Set before fillstars, which reads this field to choose a control; the panel's Update reads the
  // stored copy.
  RateSystem::currentrateno = starsno;
  engine().store().setInt(keys::ratestars, starsno);
  RateSystem* panel = RateSystem::rs.get();
  if (!panel) throw engine::MissingReference("no rate panel has started");
  panel->fillstars();
}

}  // namespace game
