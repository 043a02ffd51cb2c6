#pragma once

#include <cstdint>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ui.h"

namespace game {

using engine::ClipRef;
using engine::GameObject;
using engine::Ptr;
using engine::TemplateRef;

// The trainee of the first launch: leads the player through eleven steps (tutno 0 to 10), each
// waiting for one gesture or control, then a scripted exchange that ends in a knock-down and
// the tutorial's cut-scenes. Every gesture of the current step lands; any other does nothing.
class PlayerScriptTutorial : public engine::Behaviour {
 public:
  Ptr<GameObject> welcometext;
  Ptr<GameObject> jab;
  Ptr<GameObject> handsanim;
  Ptr<GameObject> leftslide, rightslide, upslide;
  Ptr<GameObject> handsanimleftslide, handsanimrighttslide, handsanimupslide;
  Ptr<GameObject> Trainingcompleted;  // not read
  Ptr<GameObject> Ragepunchobject;
  Ptr<GameObject> handsragepunch;
  static int32_t tutno;
  int32_t jabcount = 0;
  int32_t leftslidecount = 0, rightslidecount = 0, upslidecount = 0;
  Ptr<engine::Label> jabcountdisplay, leftslidedisplay, rightslidedisplay, upslidedisplay;
  Ptr<GameObject> taptocontinue;
  TemplateRef blood;
  Ptr<GameObject> bloodposition;
  Ptr<GameObject> ragepunchtext;
  Ptr<GameObject> fadeinout;
  Ptr<GameObject> tutorialmanager;  // not read
  Ptr<GameObject> escape;
  Ptr<GameObject> Defend;
  Ptr<GameObject> target;
  Ptr<engine::AudioSource> fightsource;
  Ptr<engine::AudioSource> gethitaudiosource;
  ClipRef punchsound, gethitsound;
  ClipRef gethitsound2;  // not played
  float minSwipeDistY = 0;
  float minSwipeDistX = 0;
  engine::Vec2 startPos;

  static void resetShared();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  // ---- controls of the scene ----
  void touchtocontinue();
  void Ragepunch();
  void escapehit();
  void defense();
  // ---- gestures ----
  void jabpunch();
  void MoveLeft();
  void MoveRight();
  void Jump();
  // ---- impacts and the scripted exchange (delayed calls) ----
  void Straightrightpunch();
  void Straightleftpunch();
  void combopunch();
  void rageleftgethit();
  void ragerightgethit();
  void ragestraightgethit();
  void ragerightnewgethit();
  void Enemyragerightnewgethit();
  void escapefromhit();
  void blockhitting();
  void hookshot();
  void enemyRagePunch();
  void recorrectspeed();
  void refreesceneEnable();
  void Shrink();

 private:
  engine::Animator* own() const;
  engine::Animator* opponent() const;
  void bloodEffect();
  void hitEffects(const char* opponentState);
  // One swipe of steps 3 to 5; the second ends the step.
  struct SwipeStep;
  void swipeStep(const SwipeStep& s);
};

}  // namespace game
