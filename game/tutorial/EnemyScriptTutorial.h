#pragma once

#include "game/menus/SparringFighter.h"

namespace game {

// The tutorial's opponent: faces the trainee and offers the scene a harmless shot loop. It
// never starts one itself; the tutorial's steps drive its model directly.
class EnemyScriptTutorial : public SparringFighter<EnemyScriptTutorial> {
 public:
  static constexpr SparringRules kRules{5.0f, false, true};
  // Declared for the scene; only enemyattacking (the base's) is written.
  static bool defence;
  static bool stepback;
  static bool finalpunch;
  float speed = 0.1f;  // not read
  Ptr<GameObject> fadeinout;
  Ptr<GameObject> blackfadeinout;

  static void resetShared();
  static bool otherAttacking() { return false; }
  void punchSound() {}  // a landed punch is silent
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
};

}  // namespace game
