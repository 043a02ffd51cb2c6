#pragma once

#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace game {

class GameManagerScript;

using engine::ClipRef;
using engine::GameObject;
using engine::Ptr;
using engine::TemplateRef;

// The computer opponent: on its own period it picks a punch at random, hurts the player unless
// the player guards, and knocks the player out when the player is out on its feet. Its shared
// fighter state is also read by the tutorial's player (tutorial/PlayerScriptTutorial).
class EnemyScript : public engine::Behaviour {
 public:
  // ---- shared fighter state ----
  static bool defence;
  static bool stepback;
  static bool enemyattacking;
  static bool finalpunch;
  static bool enemywin;
  static bool track;
  static float regenHealth;
  static float Health;
  static float tempHealth;
  static float ragepower;
  static float tempRage;
  static void resetShared();

  // ---- designer-set fields ----
  Ptr<GameObject> target;
  int i = 0;
  float speed = 0.1f;
  Ptr<GameObject> fadeinout;
  Ptr<GameObject> blackfadeinout;
  Ptr<GameObject> staticobject;
  Ptr<GameObject> Timer;
  TemplateRef blood;
  Ptr<GameObject> bloodposition;
  Ptr<engine::Image> regenHealthdisp;
  Ptr<engine::Image> Healthdisp;
  Ptr<engine::AudioSource> fightsource;
  Ptr<engine::AudioSource> gethitaudiosource;
  ClipRef punchsound, gethitsound, gethitsound2;
  float attackspeed = 5;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void SelectedShot();
  void stopAttacking();
  void Straightrightpunch();
  void Straightleftpunch();
  void combopunch();
  void rageleftgethit();
  void resetEnemyAttacking();
  void blackfade();
  void refreecall();
  void MultiTrack();
  void ResetEnemy();
  void ResetEnemyEnergy();
  void ResetHalfEnemyEnergy();
  void ResetHalfmoreEnemyEnergy();
  void ResetNotEnemyEnergy();

 private:
  // The time from one attack choice to the next for a career level or roster index; a
  // negative value keeps `current`.
  static float attackPeriod(int levelOrIndex, float current);
  struct Impact;
  static const Impact kImpacts[];
  GameManagerScript& controller() const;
  void land(const Impact& row);
  void resetValues(float v, float firstChoiceDelay);
};

}  // namespace game
