#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace game {

class GameManagerScript;
class RoundTimer;

// The match's player fighter. Its shared fighter state is also read by the sparring fighters of
// the menu and the tutorial (menus/SparringFighter).

// Moves a fighter's bar value a toward b by the fraction dt * 0.5 of the gap (whole gap at most),
// so bars slide instead of jumping.
inline float fighterEase(float a, float b, float dt) {
  float t = dt * 0.5f;
  if (t > 1) t = 1;
  return a + (b - a) * t;
}

// Turns a fighter about the vertical to face `target`, never tipping it forward or back.
inline void faceLevel(engine::Transform& self, const engine::GameObject& target) {
  engine::Vec3 aim = target.transform().position();
  aim.y = self.position().y;
  self.lookAt(aim);
}

using engine::ClipRef;
using engine::GameObject;
using engine::Ptr;
using engine::TemplateRef;

// The player's boxer in a match: taps, swipes, guard, block and the rage power shot; the
// knock-out of the opponent up to the referee's count. Health, energy, rage and the flags are
// shared by the class, because the opponent, the controller and the tutorial read them too.
class PlayerScript : public engine::Behaviour {
 public:
  // ---- shared fighter state ----
  static bool powershot;
  static bool defence;
  static bool block;
  static bool Ragepunch;
  static bool finalpunch;
  static bool playerattacking;
  static float regenHealth;  // energy
  static float Health;
  static float tempHealth;
  static float ragepower;
  static float tempRage;
  static bool countdown;  // last 2 s of a round: no knock-outs
  static bool playerwin;
  static void resetShared();

  // ---- designer-set fields ----
  Ptr<GameObject> target;
  int i = 0;
  Ptr<GameObject> Timer;
  TemplateRef Lefthook, Righthook, leftjab, rightjab, uppercut;
  TemplateRef ragepunch;
  Ptr<GameObject> fadeinout;
  Ptr<GameObject> blackfadeinout;
  Ptr<GameObject> staticobject;
  TemplateRef blood;
  Ptr<GameObject> bloodposition;
  Ptr<GameObject> ragepunchtext;
  float speed = 0.1f;
  Ptr<engine::Image> regenHealthdisp;
  Ptr<engine::Image> Healthdisp;
  Ptr<GameObject> ragepowerdisp;
  float minSwipeDistY = 0;
  Ptr<engine::AudioSource> fightsource;
  Ptr<engine::AudioSource> gethitaudiosource;
  ClipRef punchsound, gethitsound, gethitsound2;
  float minSwipeDistX = 0;
  Ptr<GameObject> leftcutscene, rightcutscene;
  Ptr<GameObject> rightknockoutcamera, leftknockoutcamera;
  engine::Vec2 startPos;
  bool knockedout = false;
  float sshot = 0;
  float bshot = 0;
  float regen = 0;
  bool swiped = false;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  // screen buttons
  void defend();
  void blockpunch();
  void Ragepowershot();
  // gestures
  void Jump();
  void MoveRight();
  void MoveLeft();
  void swipeenable();
  // impacts
  void Straightrightpunch();
  void Straightleftpunch();
  void combopunch();
  void ragepunchstraighthookgethit();
  void rageleftgethit();
  void ragerightgethit();
  void ragerightnewgethit();
  // timer ends
  void attackingreset();
  void defencestatus();
  void blockstatus();
  void powershotstatus();
  void recorrectspeed();
  // knock-out sequence
  void blackfade();
  void refreecall();
  void refreecall2();
  void hitsound();
  void recoverknockout();
  void TimerRestart();
  // resets
  void ResetPlayer();
  void ResetPlayerEnergy();
  void ResethalfPlayerEnergy();
  void ResethalfmorePlayerEnergy();

 private:
  struct Impact;
  static const Impact kImpacts[];
  GameManagerScript& controller() const;
  RoundTimer& clock() const;
  engine::Animator* ownAnimator() const;
  engine::Animator* opponentAnimator() const;
  void setPunchStrength(int level);
  void classifyGesture(engine::Vec2 release);
  void tap();
  void swipe(const char* state, const char* impact);
  void firePowerShot(bool byButton);
  void damageOpponent(float d);
  void land(const Impact& row);
  void playPunch();
  void playHit();
  void spawnAtBloodPoint(const TemplateRef& t);
  void knockoutCutscene(const char* logLine, bool showLeft);
  void resetValues(float v);
};

}  // namespace game
