#pragma once

#include "game/menus/SparringFighter.h"
#include "platform/engine/Audio.h"

namespace game {

// One of the two boxers sparring behind the main menu; the scene controller starts and stops
// them with the menus. PlayerScriptMenu and EnemyScriptMenu differ only in their rules.
template <class Self>
class MenuFighter : public SparringFighter<Self> {
 public:
  ClipRef punch1;
  ClipRef punch2;  // not played
  Ptr<engine::AudioSource> fightingaudiosource;

  // The menu starts the sparring on every visit: a chain already running is kept as the one
  // chain, or each trip to another screen and back would add one more.
  void startAttacking() {
    if (this->isInvoking("SelectedShot")) return;
    this->invoke("SelectedShot", Self::kRules.period);
  }

  void punchSound() {
    fightingaudiosource->clip = punch1;
    fightingaudiosource->play();
  }

 protected:
  void describeMenu(engine::Fields& f) {
    this->describeSparring(f);
    FIELD(punch1);
    FIELD(punch2);
    FIELD(fightingaudiosource);
  }
  static engine::OpTable menuOps() {
    return engine::OpTable::of<Self>(SparringFighter<Self>::sparringOps(),
                                     {{"startAttacking", &Self::startAttacking}});
  }
};

}  // namespace game
