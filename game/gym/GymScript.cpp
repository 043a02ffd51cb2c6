/*
 * Runs the lift as a loop of two delayed calls: Update counts the window down and schedules kick,
 * and kick rates the bar and schedules resetkick, which opens the next window. Taps fill
 * dumbbellenergybar, kick turns it into a rating, and kickbar eases towards energygain until a
 * lift finds it full and ends the workout clock.
 */
#include "game/gym/GymScript.h"

#include <algorithm>

#include "game/gym/GymEffects.h"
#include "game/gym/WorkoutClocks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

void GymScript::describe(engine::Fields& f) {
  FIELD(Minutes);
  FIELD(punchhit);
  FIELD(gethitaudiosource);
  FIELD(kickbar);
  FIELD(dumbbellenergybar);
  FIELD(miss);
  FIELD(perfect);
  FIELD(Good);
}

const engine::OpTable& GymScript::operations() const {
  static const auto table = engine::OpTable::of<GymScript>({
      {"kick", &GymScript::kick},
      {"resetkick", &GymScript::resetkick},
  });
  return table;
}

void GymScript::Start() {
  kickbar->fillAmount = 0;
  energygain = 0;
  resetkick();
}

void GymScript::resetkick() {
  Timeup = false;
  dumbbellenergybar->fillAmount = 0;
  seconds = 3;
}

void GymScript::Update() {
  const float dt = engine().deltaTime();
  if (!Timeup) {
    if (Milli < 1) {
      Milli += dt;
    } else {
      seconds -= 1;
      // With Minutes at 1 the window lasts three ticks and then sixty more; spent minutes are not
      // restored, so later windows get three.
      if (seconds <= 0 && Minutes > 0) {
        Minutes -= 1;
        seconds = 60;
      } else if (seconds <= 0) {
        invoke("kick", 0.4f);
        Timeup = true;
      }
      Milli = 0;
    }
  }
  // Taps count whether the window is open or not: the rating reads the bar at the lift.
  if (engine().input().pointer().down && dumbbellenergybar->fillAmount < 1)
    dumbbellenergybar->fillAmount = towards(dumbbellenergybar->fillAmount, 1, 10 * dt);
  kickbar->fillAmount = towards(kickbar->fillAmount, energygain, dt);
}

void GymScript::kick() {
  const float lift = dumbbellenergybar->fillAmount;
  // The edges 0.5 and 0.7 rate nothing, as does an empty bar.
  if (lift > 0 && lift < 0.5f)
    rating_.show(*this, miss);
  else if (lift > 0.5f && lift < 0.7f)
    rating_.show(*this, Good);
  else if (lift > 0.7f)
    rating_.show(*this, perfect);
  gameObject().require<engine::Animator>().play("weightlift");
  gethitaudiosource->clip = punchhit;
  gethitaudiosource->play();
  // The step is added to the fill shown, not to the old target: at 0.98 the target becomes 1.03,
  // so the easing bar can reach 1.
  if (kickbar->fillAmount < 1)
    energygain = kickbar->fillAmount + 0.05f;
  else
    gameObject().require<WeightlightTimerGym>().filled();
  invoke("resetkick", 2);
}

}  // namespace game
