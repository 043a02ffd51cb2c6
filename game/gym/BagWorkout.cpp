/*
 * Runs the two bag workouts and the zones that rate their punches. A kick operation calls punch,
 * which starts the animation and schedules a hit operation by name; that operation passes the
 * current text of its side's zone to hit, which shows a rating and may raise the progress target.
 * Zones and workouts meet only in the static zone texts.
 */
#include "game/gym/BagWorkout.h"

#include "game/gym/GymEffects.h"
#include "game/gym/WorkoutClocks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

// ---------------------------------------------------------------- timing zones

std::string RightPlace::righttrigger;
std::string LeftPlace::lefttrigger;
std::string SandRightPlace::righttrigger;
std::string SandLeftPlace::lefttrigger;

// A cleared text matches neither rating word, so a hit before the next contact counts as a miss.
void resetTimingZones() {
  RightPlace::righttrigger.clear();
  LeftPlace::lefttrigger.clear();
  SandRightPlace::righttrigger.clear();
  SandLeftPlace::lefttrigger.clear();
}

void TimingZone::Start() { state_ = "miss"; }
void TimingZone::OnTriggerEnter(engine::Collider&) { state_ = "good"; }
// Entering sets only "good"; the upgrade comes here, when the collider inside has the expected
// name.
void TimingZone::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().name() == perfect_) state_ = "Perfect";
}
void TimingZone::OnTriggerExit(engine::Collider&) { state_ = "miss"; }

// ---------------------------------------------------------------- the bag workouts

void BagWorkout::describeCommon(engine::Fields& f) {
  FIELD(punchhit);
  FIELD(gethitaudiosource);
  FIELD(kickbar);
  FIELD(miss);
  FIELD(perfect);
  FIELD(Good);
}

void BagWorkout::Start() {
  kickbar->fillAmount = 0;
  energygain = 0;
}

void BagWorkout::Update() {
  kickbar->fillAmount = towards(kickbar->fillAmount, energygain, engine().deltaTime());
}

void BagWorkout::punch(bool left) {
  gameObject().require<engine::Animator>().play(left ? "weightliftleft" : "weightlift");
  // The zone is read when the delayed operation runs, so what counts is the contact 0.2 s after
  // the punch.
  invoke(left ? kind_.leftHit : kind_.rightHit, 0.2f);
}

void BagWorkout::hit(const std::string& zone) {
  bag().require<engine::Animator>().play("weightlift");
  gethitaudiosource->clip = punchhit;
  gethitaudiosource->play();
  // The words are compared exactly, capitals included. Growth starts from the bar as shown, not
  // from the old target: with the bar at 0.42 on its way to 0.45, a perfect hit sets the target to
  // 0.47.
  if (zone == "Perfect") {
    rating_.show(*this, perfect);
    if (kickbar->fillAmount < 1)
      energygain = kickbar->fillAmount + 0.05f;
    else
      clock().filled();
  } else if (zone == "good") {
    rating_.show(*this, Good);
  } else {
    rating_.show(*this, miss);
  }
}

// These names must match keys in operations(), right hand first, because punch invokes them by
// text.
GympunchScript::GympunchScript() : BagWorkout({"punchbag", "Leftpunchbag"}) {}

void GympunchScript::describe(engine::Fields& f) {
  FIELD(punchbagmove);
  describeCommon(f);
}

const engine::OpTable& GympunchScript::operations() const {
  static const auto table = engine::OpTable::of<GympunchScript>({
      {"kick", &GympunchScript::kick},
      {"leftkick", &GympunchScript::leftkick},
      {"punchbag", &GympunchScript::punchbag},
      {"Leftpunchbag", &GympunchScript::Leftpunchbag},
  });
  return table;
}

void GympunchScript::kick() { punch(false); }
void GympunchScript::leftkick() { punch(true); }
void GympunchScript::punchbag() { hit(RightPlace::righttrigger); }
void GympunchScript::Leftpunchbag() { hit(LeftPlace::lefttrigger); }
WorkoutClock& GympunchScript::clock() { return gameObject().require<punchbagGym>(); }

SandbagScript::SandbagScript() : BagWorkout({"gethit", "Leftgethit"}) {}

void SandbagScript::describe(engine::Fields& f) {
  describeCommon(f);
  FIELD(sandbagmove);
}

const engine::OpTable& SandbagScript::operations() const {
  static const auto table = engine::OpTable::of<SandbagScript>({
      {"kick", &SandbagScript::kick},
      {"Leftkick", &SandbagScript::Leftkick},
      {"gethit", &SandbagScript::gethit},
      {"Leftgethit", &SandbagScript::Leftgethit},
  });
  return table;
}

void SandbagScript::kick() { punch(false); }
void SandbagScript::Leftkick() { punch(true); }
void SandbagScript::gethit() { hit(SandRightPlace::righttrigger); }
void SandbagScript::Leftgethit() { hit(SandLeftPlace::lefttrigger); }
WorkoutClock& SandbagScript::clock() { return gameObject().require<SandbagGym>(); }

}  // namespace game
