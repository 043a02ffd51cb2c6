/*
 * Runs a prize wheel whose result is the name of the segment touching the pointer's collider once
 * the wheel has stopped. A free or paid spin sets the speed, and Update turns and slows the wheel.
 * At the stop the collider goes off until the next FixedUpdate, so that coming back on it reports
 * the segment to OnTriggerEnter, which pays. Rotation marks the turning and spinned lasts until
 * the prize is paid; either one blocks a new spin.
 */
#include "game/rewards/pointerScript.h"

#include <algorithm>

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

int32_t pointerScript::spincount = 0;

void pointerScript::resetShared() { spincount = 0; }

void pointerScript::describe(engine::Fields& f) {
  FIELD(spinner);
  FIELD(spinbutton);
  FIELD(buyspin);
  FIELD(Speed);
  FIELD(coinsparticle);
  FIELD(spinPrice);
  FIELD(startSpeed);
  FIELD(stopSpeed);
  FIELD(prizeLabel);
  FIELD(prizeNames);
}

const engine::OpTable& pointerScript::operations() const {
  static const auto table = engine::OpTable::of<pointerScript>({
      {"freespin", &pointerScript::freespin},
      {"buyaspin", &pointerScript::buyaspin},
  });
  return table;
}

void pointerScript::Start() {
  // The wheel only ever holds one free spin; a file saying more is not believed.
  spincount = std::clamp(engine().store().getInt(keys::FreeSpin, 0), 0, 1);
  spinner->transform().setLocalRotation(
      engine::Quat::euler({0, 0, static_cast<float>(engine().random().range(20, 80))}));
}

void pointerScript::freespin() {
  // Rotation alone would not do: between the stop and the payout it is already false while spinned
  // still holds.
  if (Rotation || spinned || spincount <= 0) return;
  // The spin is used up and stored before the wheel turns, so leaving midway does not give it
  // back.
  setSpinCount(spincount - 1);
  spin();
}

void pointerScript::buyaspin() {
  if (Rotation || spinned) return;
  auto& s = engine().store();
  int coins = s.getInt(keys::TotalCoins, 0);
  if (coins < spinPrice) {
    log("not enough coins to spin");
    if (prizeLabel) prizeLabel->text = "You need " + std::to_string(spinPrice) + " coins to spin";
    return;
  }
  keys::addCoins(s, -spinPrice);
  spin();
}

void pointerScript::spin() {
  Speed = startSpeed;
  Rotation = true;
  spinned = true;
}

void pointerScript::Update() {
  const bool free = spincount > 0;
  spinbutton->setActive(free);
  buyspin->setActive(!free);
  if (Rotation) {
    spinner->transform().setLocalRotation(spinner->transform().localRotation() *
                                          engine::Quat::euler({0, 0, Speed}));
    // At 0.02 s a frame the factor is 0.01, so a speed of 10 becomes 9.9. The cap of 1 matters for
    // frames longer than 2 s, which would otherwise push the speed below zero.
    Speed = Speed + (0 - Speed) * std::min(1.0f, 0.5f * engine().deltaTime());
    // The decay alone only approaches zero: below the stop speed the wheel stands still.
    if (Speed < stopSpeed) {
      // OnTriggerEnter pays only at a speed of 0 or less, so the remainder has to be dropped.
      Speed = 0;
      // A segment already overlapping the pointer gives no new enter event by itself; switching
      // the collider off and on again asks for one.
      if (auto* c = gameObject().getComponent<engine::Collider>()) {
        c->setEnabled(false);
        rejoin_ = true;
      }
    }
  }
  if (Speed <= 0) Rotation = false;
}

void pointerScript::FixedUpdate() {
  if (!rejoin_) return;
  // Cleared first, so the collider is switched back on once for each stop.
  rejoin_ = false;
  gameObject().require<engine::Collider>().setEnabled(true);
}

void pointerScript::OnTriggerEnter(engine::Collider& other) {
  const std::string& name = other.gameObject().name();
  // While the wheel turns, or with no spin awaiting its prize, a touched segment is only
  // displayed.
  if (!(Speed <= 0 && spinned)) {
    show(name, false);
    return;
  }
  if (GameManagerScript* gm = GameManagerScript::gm.get()) gm->spinnerTriggerName = name;
  log(name);
  struct Prize {
    const char* name;
    int coins;
    bool freeSpin;
  };
  static const Prize kPrizes[] = {
      {"5000", 5000, false}, {"1000", 1000, false}, {"500", 500, false},    {"SA", 0, true},
      {"50", 50, false},     {"10", 10, false},     {"Spin500", 500, true}, {"200", 200, false},
      {"2000", 2000, false}, {"75", 75, false},     {"4000", 4000, false},
  };
  // A segment pays by its full name: "Spin500" gives 500 coins and a free spin, "SA" the free spin
  // alone. An unlisted name pays nothing but still ends the spin.
  for (const Prize& p : kPrizes) {
    if (name != p.name) continue;
    if (p.coins) keys::addCoins(engine().store(), p.coins);
    if (p.freeSpin) setSpinCount(1);
  }
  spinned = false;
  show(name, true);
  engine().instantiate(coinsparticle, gameObject().parent());
}

// Writes the shared count and the store together, so that the next Start reads the same number.
void pointerScript::setSpinCount(int32_t n) {
  spincount = n;
  engine().store().setInt(keys::FreeSpin, n);
}

void pointerScript::show(const std::string& segment, bool won) {
  if (!prizeLabel) return;
  auto it = prizeNames.find(segment);
  // A segment without a display name is shown under its object name.
  const std::string prize = it != prizeNames.end() ? it->second : segment;
  prizeLabel->text = won ? "You won: " + prize : prize;
}

}  // namespace game
