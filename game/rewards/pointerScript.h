#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"

namespace game {

// The reward wheel's fixed pointer: turns the wheel while a spin runs and slows it to a stop;
// then the segment under the pointer (named after its prize) pays, once per spin.
class pointerScript : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> spinner;     // the wheel
  engine::Ptr<engine::GameObject> spinbutton;  // shown while a free spin is there
  engine::Ptr<engine::GameObject> buyspin;     // shown otherwise
  float Speed = 20;                            // degrees per frame
  bool Rotation = false;
  bool spinned = false;  // a spin whose prize is not paid yet
  static int32_t spincount;
  engine::TemplateRef coinsparticle;

  // Scene data of this wheel: what a bought spin costs, how fast a spin begins, below which
  // speed the wheel stands still, and the words that tell the player each segment's prize.
  int32_t spinPrice = 100;
  float startSpeed = 20;
  float stopSpeed = 0.5f;
  engine::Ptr<engine::Label> prizeLabel;
  std::map<std::string, std::string> prizeNames;

  static void resetShared();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The spin control: uses up the free spin. The buy-spin control: pays for one.
  void freespin();
  void buyaspin();

 private:
  void spin();
  // The free spin lives for the process here and across launches in the settings.
  void setSpinCount(int32_t n);
  void show(const std::string& segment, bool won);
  // A wheel at rest starts no contact by itself: the pointer's collider steps out for one
  // physics step when the wheel stops, so the segment under it begins a contact again.
  bool rejoin_ = false;
};

}  // namespace game
