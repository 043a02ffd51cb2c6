#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// One championship card of the career screen. Championship k holds the career levels 10k to
// 10k + 9; the card shows its lock until the level reaches 10k and its achieved mark from
// 10(k + 1) on, and only the current championship's card opens the career fight.
class CarrierScript : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> Lockimg;
  int32_t lockno = 0;
  engine::Ptr<engine::GameObject> acheive;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void resetcarrier();
  void OnSelectChampionship();
  void SelectLevel();
};

}  // namespace game
