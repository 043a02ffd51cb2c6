/*
 * Runs the tutorial as a sequence of steps held in tutno, which each step's handler checks or
 * advances. Update turns presses into jabs and releases into swipes; the three swipe handlers pass
 * a table of their own to swipeStep. From step 6 on, scene controls start chains of delayed calls,
 * each naming the next method by a string that operations also lists. Animation speed is shared
 * state too: the exchange halves it and recorrectspeed puts it back.
 */
#include "game/tutorial/PlayerScriptTutorial.h"

#include <array>
#include <cmath>
#include <string>

#include "game/match/EnemyScript.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

int32_t PlayerScriptTutorial::tutno = 0;

void PlayerScriptTutorial::resetShared() { tutno = 0; }

void PlayerScriptTutorial::describe(engine::Fields& f) {
  FIELD(welcometext);
  FIELD(jab);
  FIELD(handsanim);
  FIELD(leftslide);
  FIELD(rightslide);
  FIELD(upslide);
  FIELD(handsanimleftslide);
  FIELD(handsanimrighttslide);
  FIELD(handsanimupslide);
  FIELD(Trainingcompleted);
  FIELD(Ragepunchobject);
  FIELD(handsragepunch);
  FIELD(jabcountdisplay);
  FIELD(leftslidedisplay);
  FIELD(rightslidedisplay);
  FIELD(upslidedisplay);
  FIELD(taptocontinue);
  FIELD(blood);
  FIELD(bloodposition);
  FIELD(ragepunchtext);
  FIELD(fadeinout);
  FIELD(tutorialmanager);
  FIELD(escape);
  FIELD(Defend);
  FIELD(target);
  FIELD(fightsource);
  FIELD(gethitaudiosource);
  FIELD(punchsound);
  FIELD(gethitsound);
  FIELD(gethitsound2);
  FIELD(minSwipeDistY);
  FIELD(minSwipeDistX);
}

const engine::OpTable& PlayerScriptTutorial::operations() const {
  using T = PlayerScriptTutorial;
  // The strings given to invoke in this class are names from this table, so renaming a method's
  // entry means changing those strings as well.
  static const auto table = engine::OpTable::of<T>({
      {"touchtocontinue", &T::touchtocontinue},
      {"Ragepunch", &T::Ragepunch},
      {"escapehit", &T::escapehit},
      {"defense", &T::defense},
      {"jabpunch", &T::jabpunch},
      {"MoveLeft", &T::MoveLeft},
      {"MoveRight", &T::MoveRight},
      {"Jump", &T::Jump},
      {"Straightrightpunch", &T::Straightrightpunch},
      {"Straightleftpunch", &T::Straightleftpunch},
      {"combopunch", &T::combopunch},
      {"rageleftgethit", &T::rageleftgethit},
      {"ragerightgethit", &T::ragerightgethit},
      {"ragestraightgethit", &T::ragestraightgethit},
      {"ragerightnewgethit", &T::ragerightnewgethit},
      {"Enemyragerightnewgethit", &T::Enemyragerightnewgethit},
      {"escapefromhit", &T::escapefromhit},
      {"blockhitting", &T::blockhitting},
      {"hookshot", &T::hookshot},
      {"enemyRagePunch", &T::enemyRagePunch},
      {"recorrectspeed", &T::recorrectspeed},
      {"refreesceneEnable", &T::refreesceneEnable},
      {"Shrink", &T::Shrink},
  });
  return table;
}

namespace {

constexpr const char* kJabPrompt = "Tap Screen to do jab.Try it twice.(";
constexpr const char* kLeftPrompt = "slide left to do right hook Tryit twice.(";
constexpr const char* kRightPrompt = "slide right to do left hook Tryit twice.(";
constexpr const char* kUpPrompt = "slide up to do straight hook Tryit twice.(";
constexpr float kHalfSpeed = 0.5f;

// The prompts end in an open bracket that the count closes: kLeftPrompt with count 1 ends in
// "twice.(1/ 2)".
void show(const Ptr<engine::Label>& label, const char* prompt, int32_t count) {
  label->text = std::string(prompt) + std::to_string(count) + "/ 2)";
}

// Takes addresses so that no Ptr is copied. Each object is used without a null test, so the scene
// has to set every one passed here.
void setOn(std::initializer_list<const Ptr<GameObject>*> objects, bool on) {
  for (const auto* o : objects) (*o)->setActive(on);
}

}  // namespace

engine::Animator* PlayerScriptTutorial::own() const {
  return gameObject().getComponent<engine::Animator>();
}

// Needs target to be set; the animator itself may be missing, which is why callers test the
// result.
engine::Animator* PlayerScriptTutorial::opponent() const {
  return target->getComponent<engine::Animator>();
}

// ---------------------------------------------------------------- frame

void PlayerScriptTutorial::Start() {
  // tutno is static and outlives the object, so a newly started trainee has to put it back to the
  // first step.
  tutno = 0;
  jabcount = 0;
}

void PlayerScriptTutorial::Update() {
  const engine::Pointer& p = engine().input().pointer();
  // Taken before the release is looked at: a press and release seen in the same frame give
  // distance 0, which is no swipe for any threshold of 0 or more.
  if (p.down) startPos = p.position;
  if (p.up) {
    // Screen y grows upward. The upward part of a diagonal is offered first; each swipe acts
    // only in its own step, so one release never counts twice.
    if (std::fabs(p.position.y - startPos.y) > minSwipeDistY && p.position.y >= startPos.y)
      Jump();
    // Has to come after Jump. A release up and to the right that ends step 4 here sets tutno to 5;
    // a Jump called later would take the same release as step 5's first swipe.
    if (std::fabs(p.position.x - startPos.x) > minSwipeDistX) {
      if (p.position.x >= startPos.x)
        MoveRight();
      else
        MoveLeft();
    }
  }
  if (p.down) {
    // One press moves at most one step. Step 1 has no branch because it ends through
    // touchtocontinue, which sets tutno to 2.
    if (tutno == 0) {
      taptocontinue->setActive(false);
      welcometext->setActive(true);
      tutno = 1;
      show(jabcountdisplay, kJabPrompt, 0);
    } else if (tutno == 2) {
      if (jabcount == 0) {
        handsanim->setActive(true);
        jabpunch();
        jabcount = 1;
        show(jabcountdisplay, kJabPrompt, 1);
      } else if (jabcount == 1) {
        // The second jab ends step 2: its prompt objects give way to those of the left slide,
        // whose counter is shown before any swipe is made.
        setOn({&handsanim, &jab}, false);
        setOn({&leftslide, &handsanimleftslide}, true);
        jabpunch();
        jabcount = 2;
        show(jabcountdisplay, kJabPrompt, 2);
        show(leftslidedisplay, kLeftPrompt, leftslidecount);
        tutno = 3;
      }
    }
  }
}

// ---------------------------------------------------------------- steps 1 and 2

void PlayerScriptTutorial::touchtocontinue() {
  welcometext->setActive(false);
  setOn({&jab, &handsanim}, true);
  log("touchtocontinue");
  tutno = 2;
}

// Throws one of four punches at random and schedules its impact. It checks no step itself; Update
// calls it only in step 2.
void PlayerScriptTutorial::jabpunch() {
  static constexpr struct {
    const char* state;
    const char* impact;
    // The test is needed because subtracting -1 would raise the target to Health + 1.
    float damage;  // < 0: the opponent's health target is left alone
  } kJabs[] = {
      {"Straight right punch", "Straightrightpunch", 0.05f},
      {"StraightLeftPunch", "Straightleftpunch", 0.05f},
      {"combopunch", "combopunch", 0.1f},
      {"rightfacepunch", "combopunch", -1},
  };
  // The 4 is the number of rows in kJabs and has to change with the table.
  const auto& j = kJabs[engine().random().range(0, 4)];
  if (auto* a = own()) a->play(j.state);
  invoke(j.impact, 0.17f);
  // Worked out from Health, not from the former target: at Health 1, a 0.05 punch sets 0.95, and
  // another before Health changes sets 0.95 again.
  if (j.damage >= 0) EnemyScript::tempHealth = EnemyScript::Health - j.damage;
}

// ---------------------------------------------------------------- steps 3 to 5: swipes

struct PlayerScriptTutorial::SwipeStep {
  using Obj = Ptr<GameObject> PlayerScriptTutorial::*;
  int32_t step;
  // Counters, labels and objects are pointers to members, so one static table serves whichever
  // instance passes it to swipeStep.
  int32_t PlayerScriptTutorial::*count;
  Ptr<engine::Label> PlayerScriptTutorial::*label;
  const char* prompt;
  const char* state;
  const char* impact;
  float firstDelay, secondDelay;  // impact after the first and the second swipe
  // A null slot here is an unused place and is skipped; an object that is named must be set in the
  // scene.
  std::array<Obj, 2> onFirst;
  std::array<Obj, 4> offSecond;
  std::array<Obj, 2> onSecond;
  // The next step's prompt, shown with its counter when this step ends; none after step 5.
  Ptr<engine::Label> PlayerScriptTutorial::*nextLabel;
  const char* nextPrompt;
  int32_t PlayerScriptTutorial::*nextCount;
};

// Handles one swipe of the step in s. In step 3 the first swipe takes the count from 0 to 1 and
// stays; the second makes it 2, swaps the prompt objects, shows the right slide's counter at 0 and
// sets tutno to 4. Swipes in another step return at once.
void PlayerScriptTutorial::swipeStep(const SwipeStep& s) {
  if (tutno != s.step) return;
  int32_t& count = this->*s.count;
  if (count >= 2) return;
  // Read before count is written, since the objects, the delay and the end of the step all depend
  // on the count before this swipe.
  const bool last = count == 1;
  if (!last) {
    for (auto o : s.onFirst)
      if (o) (this->*o)->setActive(true);
  } else {
    for (auto o : s.offSecond)
      if (o) (this->*o)->setActive(false);
    for (auto o : s.onSecond)
      if (o) (this->*o)->setActive(true);
  }
  if (auto* a = own()) a->play(s.state);
  invoke(s.impact, last ? s.secondDelay : s.firstDelay);
  count = last ? 2 : 1;
  show(this->*s.label, s.prompt, count);
  if (!last) return;
  if (s.nextLabel) show(this->*s.nextLabel, s.nextPrompt, this->*s.nextCount);
  tutno = s.step + 1;
}

namespace {
using T = PlayerScriptTutorial;
}  // namespace

// Step 3. Sliding left throws the right hook, so the states named here say right.
void PlayerScriptTutorial::MoveLeft() {
  static const SwipeStep s{3,
                           &T::leftslidecount,
                           &T::leftslidedisplay,
                           kLeftPrompt,
                           "Ragepunchright",
                           "ragerightgethit",
                           0.2f,
                           0.2f,
                           {&T::handsanimleftslide, nullptr},
                           {&T::handsanimleftslide, &T::jab, &T::leftslide, nullptr},
                           {&T::handsanimrighttslide, &T::rightslide},
                           &T::rightslidedisplay,
                           kRightPrompt,
                           &T::rightslidecount};
  swipeStep(s);
}

// Step 4, the mirror of step 3: sliding right throws the left hook.
void PlayerScriptTutorial::MoveRight() {
  static const SwipeStep s{4,
                           &T::rightslidecount,
                           &T::rightslidedisplay,
                           kRightPrompt,
                           "ragepunchleft",
                           "rageleftgethit",
                           0.2f,
                           0.2f,
                           {&T::handsanimrighttslide, &T::rightslide},
                           {&T::handsanimrighttslide, &T::rightslide, nullptr, nullptr},
                           {&T::handsanimupslide, &T::upslide},
                           &T::upslidedisplay,
                           kUpPrompt,
                           &T::upslidecount};
  swipeStep(s);
}

// Step 5. With no next label, the second swipe just switches on the rage punch objects and leaves
// tutno at 6, the value Ragepunch waits for.
void PlayerScriptTutorial::Jump() {
  static const SwipeStep s{5,
                           &T::upslidecount,
                           &T::upslidedisplay,
                           kUpPrompt,
                           "ragepunchstraighthook",
                           "ragestraightgethit",
                           0.5f,
                           0.2f,
                           {&T::handsanimupslide, &T::upslide},
                           {&T::handsanimupslide, &T::upslide, &T::jab, &T::leftslide},
                           {&T::Ragepunchobject, &T::handsragepunch},
                           nullptr,
                           nullptr,
                           nullptr};
  swipeStep(s);
}

// ---------------------------------------------------------------- steps 6 to 9: the exchange

void PlayerScriptTutorial::Ragepunch() {
  if (tutno != 6) return;
  // Advanced before anything is scheduled, so a repeated press fails the test above and starts no
  // second punch.
  tutno = 7;
  if (auto* a = own()) {
    a->setSpeed(kHalfSpeed);
    a->play("Ragepunchright");
  }
  // The hit follows after 0.4, and recorrectspeed 1 later, so both fighters are back at full speed
  // 1.4 after the press.
  invoke("ragerightnewgethit", 0.4f);
  setOn({&Ragepunchobject, &handsragepunch}, false);
}

void PlayerScriptTutorial::ragerightnewgethit() {
  // No reaction is passed because the opponent's is played below at half speed.
  hitEffects(nullptr);
  if (auto* a = opponent()) {
    a->setSpeed(kHalfSpeed);
    a->play("ragerightgethit");
  }
  ragepunchtext->setActive(false);
  fadeinout->require<engine::Animator>().play("fadinout");
  // Offers the control for step 7, whose handler is escapehit.
  escape->setActive(true);
  Defend->setActive(false);
  invoke("recorrectspeed", 1);
}

void PlayerScriptTutorial::escapehit() {
  if (tutno != 7) return;
  setOn({&escape, &Defend}, false);
  tutno = 8;
  if (auto* a = opponent()) {
    a->setSpeed(kHalfSpeed);
    a->play("Ragepunchright");
  }
  invoke("escapefromhit", 0.4f);
}

// Plays the trainee's dodge as the opponent's punch arrives, then swaps the escape control for
// Defend, which leads to step 8's defense.
void PlayerScriptTutorial::escapefromhit() {
  bloodEffect();
  if (auto* a = own()) {
    a->setSpeed(kHalfSpeed);
    a->play("defend");
  }
  escape->setActive(false);
  Defend->setActive(true);
  invoke("recorrectspeed", 1);
}

// Starts the last chain, which needs no more input: blockhitting at 0.4, hookshot at 0.9,
// enemyRagePunch at 3.9 and the knock-down at 4.3.
void PlayerScriptTutorial::defense() {
  if (tutno != 8) return;
  setOn({&escape, &Defend}, false);
  tutno = 9;
  if (auto* a = own()) a->play("block");
  invoke("blockhitting", 0.4f);
}

void PlayerScriptTutorial::blockhitting() {
  bloodEffect();
  if (auto* a = opponent()) a->play("Straight right punch");
  setOn({&escape, &Defend}, false);
  invoke("hookshot", 0.5f);
}

void PlayerScriptTutorial::hookshot() {
  if (auto* a = opponent()) a->play("StraightLeftPunch");
  invoke("enemyRagePunch", 3);
}

void PlayerScriptTutorial::enemyRagePunch() {
  if (tutno != 9) return;
  // No gesture or control handler accepts step 10, so the knock-down plays out undisturbed by
  // swipes and taps.
  tutno = 10;
  if (auto* a = opponent()) {
    a->play("Ragepunchright");
    a->setSpeed(kHalfSpeed);
  }
  invoke("Enemyragerightnewgethit", 0.4f);
}

void PlayerScriptTutorial::Enemyragerightnewgethit() {
  hitEffects(nullptr);
  if (auto* a = own()) {
    a->setSpeed(kHalfSpeed);
    a->play("rightknockout");
  }
  ragepunchtext->setActive(false);
  fadeinout->require<engine::Animator>().play("fadinout");
  // Speeds return to normal 1 after the knock-down begins, and the cut-scene is requested 1 after
  // that.
  invoke("refreesceneEnable", 2);
  invoke("recorrectspeed", 1);
}

void PlayerScriptTutorial::recorrectspeed() {
  if (auto* a = own()) a->setSpeed(1);
  if (auto* a = opponent()) a->setSpeed(1);
}

void PlayerScriptTutorial::refreesceneEnable() {
  // Relies on TutorialManager::tutmng being set by the time the delayed call arrives.
  TutorialManager::tutmng->refreefirstcutscene();
}

// Does nothing, but operations lists it, so removing it means removing its row too.
void PlayerScriptTutorial::Shrink() {}

// ---------------------------------------------------------------- impacts

void PlayerScriptTutorial::bloodEffect() {
  const engine::Transform& at = bloodposition->transform();
  engine().instantiate(blood, at.position(), at.rotation());
}

// Punch and hit sounds, blood, and the opponent's reaction (none: the caller plays its own).
void PlayerScriptTutorial::hitEffects(const char* opponentState) {
  // Two sources let the punch and the hit sound together; each clip is assigned before play so
  // that the source plays that one.
  fightsource->clip = punchsound;
  fightsource->play();
  gethitaudiosource->clip = gethitsound;
  gethitaudiosource->play();
  bloodEffect();
  if (opponentState)
    if (auto* a = opponent()) a->play(opponentState);
}

// These six are the delayed impacts of jabpunch and the swipe tables. They differ only in the
// opponent's reaction, and some share one: combopunch and ragestraightgethit both play "Gethit2".
void PlayerScriptTutorial::Straightrightpunch() { hitEffects("Gethit"); }
void PlayerScriptTutorial::Straightleftpunch() { hitEffects("Gethit"); }
void PlayerScriptTutorial::combopunch() { hitEffects("Gethit2"); }
void PlayerScriptTutorial::ragerightgethit() { hitEffects("ragerightgethit"); }
void PlayerScriptTutorial::rageleftgethit() { hitEffects("rageleftgethit"); }
void PlayerScriptTutorial::ragestraightgethit() { hitEffects("Gethit2"); }

}  // namespace game
