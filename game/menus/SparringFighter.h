#pragma once

#include "game/match/PlayerScript.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace game {

// How one kind of sparring fighter differs from the others.
struct SparringRules {
  float period;            // start-up, start and each next choice, seconds
  bool choosesAtStartUp;   // the first choice comes one period after start-up
  bool guardStopsImpacts;  // the match player's defence or block makes a landed punch nothing
};

// A fighter that faces its partner and, on its own timer, throws a random punch at it: the
// boxers behind the main menu and the tutorial's opponent. Nothing is counted. `Self` gives
// kRules, otherAttacking() (the partner's flag it waits on) and punchSound(). It lives with the
// menu's boxers; the tutorial's opponent (tutorial/EnemyScriptTutorial) is one too.
template <class Self>
class SparringFighter : public engine::Behaviour {
 public:
  Ptr<GameObject> target;
  int i = 0;
  // This fighter has chosen a punch within the last 2 s; each class has its own.
  static inline bool enemyattacking = false;
  TemplateRef blood;
  Ptr<GameObject> bloodposition;

  static void resetShared() { enemyattacking = false; }

  void Start() override {
    if (Self::kRules.choosesAtStartUp) invoke("SelectedShot", Self::kRules.period);
  }
  void Update() override { faceLevel(transform(), *target); }

  void stopAttacking() { cancelInvoke("SelectedShot"); }

  void SelectedShot() {
    enemyattacking = true;
    invoke("resetEnemyAttacking", 2);
    cancelInvoke("HookHit");
    cancelInvoke("LeftPunchHit");
    i = engine().random().range(0, 4);
    // Every choice schedules the next, so a chain keeps itself going until stopAttacking.
    invoke("SelectedShot", Self::kRules.period);
    if (Self::otherAttacking()) return;
    static constexpr struct {
      const char* state;
      const char* impact;
      float delay;
    } kThrows[] = {
        {"Straight right punch", "Straightrightpunch", 0.17f},
        {"StraightLeftPunch", "Straightleftpunch", 0.17f},
        {"combopunch", "combopunch", 0.17f},
        {"ragepunchleft", "rageleftgethit", 0.2f},
    };
    const auto& t = kThrows[i];
    if (auto* a = gameObject().template getComponent<engine::Animator>()) a->play(t.state);
    invoke(t.impact, t.delay);
  }

  void Straightrightpunch() { land("Gethit"); }
  void Straightleftpunch() { land("Gethit"); }
  void HookHit() { land("Gethit"); }
  void LeftPunchHit() { land("Gethit"); }
  void combopunch() { land("Gethit2"); }
  void rageleftgethit() { land("rageleftgethit"); }
  void ragerightgethit() { land("ragerightgethit"); }

  void resetEnemyAttacking() { enemyattacking = false; }
  void blackfade() {}
  void ResetEnemy() {}

 protected:
  void describeSparring(engine::Fields& f) {
    FIELD(target);
    FIELD(blood);
    FIELD(bloodposition);
  }
  // The operations every sparring fighter offers by name.
  static engine::OpTable sparringOps() {
    return engine::OpTable::of<Self>({
        {"SelectedShot", &Self::SelectedShot},
        {"stopAttacking", &Self::stopAttacking},
        {"Straightrightpunch", &Self::Straightrightpunch},
        {"Straightleftpunch", &Self::Straightleftpunch},
        {"combopunch", &Self::combopunch},
        {"rageleftgethit", &Self::rageleftgethit},
        {"ragerightgethit", &Self::ragerightgethit},
        {"HookHit", &Self::HookHit},
        {"LeftPunchHit", &Self::LeftPunchHit},
        {"resetEnemyAttacking", &Self::resetEnemyAttacking},
        {"blackfade", &Self::blackfade},
        {"ResetEnemy", &Self::ResetEnemy},
    });
  }

 private:
  void land(const char* reaction) {
    if (Self::kRules.guardStopsImpacts && (PlayerScript::defence || PlayerScript::block)) return;
    static_cast<Self&>(*this).punchSound();
    const engine::Transform& at = bloodposition->transform();
    engine().instantiate(blood, at.position(), at.rotation());
    if (auto* a = target->template getComponent<engine::Animator>()) a->play(reaction);
  }
};

}  // namespace game
