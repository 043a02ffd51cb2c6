/*
 * Runs the player's boxer in a match, from touch input to the opponent's knock-out. Each frame
 * eases the bars and turns a finished gesture into a tap or swipe, which takes energy, lowers the
 * opponent's health and schedules an impact by name. The impact, a row of kImpacts handled by
 * land, either shows a hit or starts the knock-out: freeze, fade, cut-scene, then a random draw on
 * whether the opponent gets up. Statics shared with EnemyScript and GameManagerScript carry the
 * state between fighters, with Matchover as the freeze that input, impacts and the frame update
 * check. The resetValues family ends that freeze and refills the bars.
 */
#include "game/match/PlayerScript.h"

#include <cmath>
#include <string>

#include "game/GameManagerScript.h"
#include "game/match/Cameras.h"
#include "game/match/EnemyScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- PlayerScript
bool PlayerScript::powershot = false;
bool PlayerScript::defence = false;
bool PlayerScript::block = false;
bool PlayerScript::Ragepunch = false;
bool PlayerScript::finalpunch = false;
bool PlayerScript::playerattacking = false;
float PlayerScript::regenHealth = 0;
float PlayerScript::Health = 0;
float PlayerScript::tempHealth = 0;
float PlayerScript::ragepower = 0;
float PlayerScript::tempRage = 0;
bool PlayerScript::countdown = false;
bool PlayerScript::playerwin = false;

// Statics outlive the fighter object, so they need an explicit reset. The bars go to 0 here, and
// Start is what raises them to 1.
void PlayerScript::resetShared() {
  powershot = false;
  defence = false;
  block = false;
  Ragepunch = false;
  finalpunch = false;
  playerattacking = false;
  regenHealth = 0;
  Health = 0;
  tempHealth = 0;
  ragepower = 0;
  tempRage = 0;
  countdown = false;
  playerwin = false;
}

void PlayerScript::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(Timer);
  FIELD(Lefthook);
  FIELD(Righthook);
  FIELD(leftjab);
  FIELD(rightjab);
  FIELD(uppercut);
  FIELD(ragepunch);
  FIELD(fadeinout);
  FIELD(blackfadeinout);
  FIELD(staticobject);
  FIELD(blood);
  FIELD(bloodposition);
  FIELD(ragepunchtext);
  FIELD(speed);
  FIELD(regenHealthdisp);
  FIELD(Healthdisp);
  FIELD(ragepowerdisp);
  FIELD(minSwipeDistY);
  FIELD(fightsource);
  FIELD(gethitaudiosource);
  FIELD(punchsound);
  FIELD(gethitsound);
  FIELD(gethitsound2);
  FIELD(minSwipeDistX);
  FIELD(leftcutscene);
  FIELD(rightcutscene);
  FIELD(rightknockoutcamera);
  FIELD(leftknockoutcamera);
}

// Pairs each name with its method. The strings given to invoke and cancelInvoke, including those
// held in kImpacts and kTaps, have to match these names, so a rename must be made in all of these
// places. The table is built once, on the first call.
const engine::OpTable& PlayerScript::operations() const {
  static const auto table = engine::OpTable::of<PlayerScript>({
      {"defend", &PlayerScript::defend},
      {"blockpunch", &PlayerScript::blockpunch},
      {"Ragepowershot", &PlayerScript::Ragepowershot},
      {"Jump", &PlayerScript::Jump},
      {"MoveRight", &PlayerScript::MoveRight},
      {"MoveLeft", &PlayerScript::MoveLeft},
      {"swipeenable", &PlayerScript::swipeenable},
      {"Straightrightpunch", &PlayerScript::Straightrightpunch},
      {"Straightleftpunch", &PlayerScript::Straightleftpunch},
      {"combopunch", &PlayerScript::combopunch},
      {"ragepunchstraighthookgethit", &PlayerScript::ragepunchstraighthookgethit},
      {"rageleftgethit", &PlayerScript::rageleftgethit},
      {"ragerightgethit", &PlayerScript::ragerightgethit},
      {"ragerightnewgethit", &PlayerScript::ragerightnewgethit},
      {"attackingreset", &PlayerScript::attackingreset},
      {"defencestatus", &PlayerScript::defencestatus},
      {"blockstatus", &PlayerScript::blockstatus},
      {"powershotstatus", &PlayerScript::powershotstatus},
      {"recorrectspeed", &PlayerScript::recorrectspeed},
      {"blackfade", &PlayerScript::blackfade},
      {"refreecall", &PlayerScript::refreecall},
      {"refreecall2", &PlayerScript::refreecall2},
      {"hitsound", &PlayerScript::hitsound},
      {"recoverknockout", &PlayerScript::recoverknockout},
      {"TimerRestart", &PlayerScript::TimerRestart},
      {"ResetPlayer", &PlayerScript::ResetPlayer},
      {"ResetPlayerEnergy", &PlayerScript::ResetPlayerEnergy},
      {"ResethalfPlayerEnergy", &PlayerScript::ResethalfPlayerEnergy},
      {"ResethalfmorePlayerEnergy", &PlayerScript::ResethalfmorePlayerEnergy},
  });
  return table;
}

// ---------------------------------------------------------------- punches

// What each landed punch does. Damage was taken at the swing; the impact only shows it and,
// on an opponent out on its feet, knocks it out.
struct PlayerScript::Impact {
  bool powerShot;       // slows the opponent's reaction and ends the shot's caption
  bool marksAttacking;  // hooks and the power shot leave `playerattacking` alone
  bool hitSoundOnHit;   // besides the punch sound, which every ordinary hit plays
  bool punchSoundOnKnockout;
  bool hitSoundOnKnockout;
  // A pointer to member, so this one static table can name an effect that each fighter object
  // holds for itself; land resolves it with this->*.
  TemplateRef PlayerScript::*effect;
  const char* hitState;
  const char* knockoutState;
  const char* cutscene;       // follow-up 11 s after a knock-out
  const char* otherCutscene;  // withdrawn, so only the latest knock-out's cut-scene runs
};

// Rows are picked by position: the impact methods further down pass fixed indices 0 to 6 to land,
// so inserting or moving a row means renumbering them. A fall to the left is followed by
// refreecall2, which shows the right cut-scene, and a fall to the right by refreecall, which shows
// the left one.
const PlayerScript::Impact PlayerScript::kImpacts[] = {
    // Straightrightpunch (tap)
    {false, true, true, true, true, &PlayerScript::rightjab, "Gethit", "straightknockout",
     "refreecall2", "refreecall"},
    // Straightleftpunch (tap)
    {false, true, true, true, true, &PlayerScript::leftjab, "Gethit", "straightknockout",
     "refreecall2", "refreecall"},
    // combopunch (tap)
    {false, true, true, true, true, &PlayerScript::rightjab, "Gethit2", "straightknockout",
     "refreecall2", "refreecall"},
    // ragepunchstraighthookgethit (swipe up)
    {false, true, true, true, true, &PlayerScript::uppercut, "Gethit2", "straightknockout",
     "refreecall2", "refreecall"},
    // rageleftgethit (swipe right)
    {false, false, false, false, false, &PlayerScript::Lefthook, "rageleftgethit", "leftknockout",
     "refreecall2", "refreecall"},
    // ragerightgethit (swipe left)
    {false, false, false, true, false, &PlayerScript::Righthook, "ragerightgethit", "rightknockout",
     "refreecall", "refreecall2"},
    // ragerightnewgethit (power shot)
    {true, false, true, true, true, &PlayerScript::Righthook, "ragerightgethit", "rightknockout",
     "refreecall", "refreecall2"},
};

namespace {

constexpr float kTapCost = 0.3f;
constexpr float kSwipeCost = 0.3f;
constexpr float kPowerShotCost = 0.5f;
constexpr float kMinEnergy = 0.4f;  // attacks need more than this
constexpr float kMinHealth = 0.1f;  // taps, guards and the button power shot need more

struct TapPunch {
  const char* state;
  const char* impact;
};
// Each row joins the boxer's own animation state to the operation that lands the punch. tap draws
// an index from 0 to 2, so the range there must change along with the number of rows.
constexpr TapPunch kTaps[] = {
    {"Straight right punch", "Straightrightpunch"},
    {"StraightLeftPunch", "Straightleftpunch"},
    {"combopunch", "combopunch"},
};

}  // namespace

GameManagerScript& PlayerScript::controller() const {
  return staticobject->require<GameManagerScript>();
}

RoundTimer& PlayerScript::clock() const { return Timer->require<RoundTimer>(); }

// May be null when the object has no animator, which is why callers test the result before playing
// or changing speed.
engine::Animator* PlayerScript::ownAnimator() const {
  return gameObject().getComponent<engine::Animator>();
}

engine::Animator* PlayerScript::opponentAnimator() const {
  return target->getComponent<engine::Animator>();
}

// ---------------------------------------------------------------- frame

void PlayerScript::Start() {
  ragepower = 0;
  // The target and the shown value start equal; otherwise Update would slide the health bar at the
  // opening of the match.
  tempHealth = 1;
  regenHealth = 1;
  Health = 1;
  EnemyScript::enemywin = false;
  playerwin = false;
}

// Turns the stored upgrade level into the damage of a tap (sshot) and of a swipe or power shot
// (bshot). Level 2 gives 0.04 and 0.15; a level above 5, say 7, uses the last row, 0.05 and 0.25.
void PlayerScript::setPunchStrength(int level) {
  if (level < 0) return;  // keeps whatever strength was read before
  struct Strength {
    float tap, big;
  };
  static constexpr Strength kByLevel[] = {
      {0.03f, 0.10f}, {0.03f, 0.15f}, {0.04f, 0.15f},
      {0.05f, 0.20f}, {0.05f, 0.20f}, {0.05f, 0.25f},
  };
  const Strength& s = kByLevel[level < 5 ? level : 5];
  sshot = s.tap;
  bshot = s.big;
}

void PlayerScript::Update() {
  // After a knock-out this stops the gestures, the bars and the turning together, until
  // resetValues clears the flag.
  if (GameManagerScript::Matchover) return;

  // Read every frame, so a changed level counts from the next frame on; with nothing stored, level
  // 0 applies.
  setPunchStrength(engine().store().getInt(keys::Upgrade1, 0));

  // No knock-outs in the last two seconds of a round.
  const RoundTimer& t = clock();
  // At 0:02 the flag goes up and at 0:03 or more it comes down. At 1:02 neither branch applies and
  // the flag keeps its value. land reads it at the moment of impact, not at the swing.
  if (t.Minutes == 0 && t.seconds <= 2)
    countdown = true;
  else if (t.Minutes >= 0 && t.seconds > 2)
    countdown = false;

  const engine::Pointer& p = engine().input().pointer();
  // Press is handled before release, so a touch that starts and ends within one frame is measured
  // from its own start and not from the previous gesture's.
  if (p.down) startPos = p.position;
  if (p.up) classifyGesture(p.position);

  const float dt = engine().deltaTime();
  // Energy always climbs back toward full. With dt 0.02 the step is 1% of the gap, so 0.4 becomes
  // 0.406.
  regenHealth = fighterEase(regenHealth, 1, dt);
  ragepower = fighterEase(ragepower, tempRage, dt);
  // Easing closes only part of the gap in a normal frame and may never reach 1 exactly, hence the
  // 0.99. Falling below it hides the display but leaves Ragepunch set; firing the power shot
  // clears it.
  if (ragepower >= 0.99f) {
    Ragepunch = true;
    ragepowerdisp->setActive(true);
  } else {
    ragepowerdisp->setActive(false);
  }
  // Tests the eased value, not tempHealth, so the flag comes up only once the bar itself has slid
  // below zero. A target of exactly 0 is approached but not crossed. The flag then stays up until
  // resetValues.
  if (Health < 0) finalpunch = true;
  Health = fighterEase(Health, tempHealth, dt);
  regenHealthdisp->fillAmount = regenHealth;
  Healthdisp->fillAmount = Health;

  faceLevel(transform(), *target);

  // The key skips the minimum-health check and leaves powershot and playerattacking alone, unlike
  // the screen button.
  if (engine().input().keyDown(engine::Key::R)) firePowerShot(false);
}

// Screen y grows upward: a release above the touch-down point is a swipe up.
void PlayerScript::classifyGesture(engine::Vec2 release) {
  const float dx = release.x - startPos.x;
  const float dy = release.y - startPos.y;
  // The upward and sideways checks are independent: one release can trigger Jump and also a
  // sideways swipe, or Jump and then tap when the sideways distance is short. A downward stroke
  // with little sideways movement counts as a tap.
  if (std::fabs(dy) > minSwipeDistY && release.y >= startPos.y) Jump();
  if (std::fabs(dx) > minSwipeDistX) {
    if (release.x >= startPos.x)
      MoveRight();
    else
      MoveLeft();
  } else {
    tap();
  }
}

void PlayerScript::damageOpponent(float d) { EnemyScript::tempHealth = EnemyScript::Health - d; }

void PlayerScript::tap() {
  // Guard, block and a running button power shot hold back taps only; swipe does not check them.
  if (block || defence || powershot) return;
  if (!(Health > kMinHealth) || EnemyScript::enemyattacking || !(regenHealth > kMinEnergy)) return;
  regenHealth -= kTapCost;
  i = engine().random().range(0, 3);
  log("yes tap");
  const TapPunch& punch = kTaps[i];
  if (auto* a = ownAnimator()) a->play(punch.state);
  damageOpponent(sshot);
  // The opponent's health target is already lowered here; the delay lets the arm arrive before
  // land shows the hit and decides about a knock-out.
  invoke(punch.impact, 0.17f);
}

void PlayerScript::swipe(const char* state, const char* impact) {
  // Even a refused swipe counts as attacking, which holds back the opponent's low-energy punches.
  playerattacking = true;
  invoke("attackingreset", 2);
  if (EnemyScript::enemyattacking || !(regenHealth > kMinEnergy)) return;
  regenHealth -= kSwipeCost;
  damageOpponent(bshot);
  if (auto* a = ownAnimator()) a->play(state);
  invoke(impact, 0.2f);
}

void PlayerScript::Jump() { swipe("ragepunchstraighthook", "ragepunchstraighthookgethit"); }
// The names follow the punch, not the finger: a swipe to the right throws the left hook, and a
// swipe to the left the right one.
void PlayerScript::MoveRight() { swipe("ragepunchleft", "rageleftgethit"); }
void PlayerScript::MoveLeft() { swipe("Ragepunchright", "ragerightgethit"); }
void PlayerScript::swipeenable() { swiped = false; }

// ---------------------------------------------------------------- buttons

// The buttons stay live while the fighters are frozen after a knock-out, so they check the
// freeze themselves: a power shot then must not land a second knock-out.
void PlayerScript::firePowerShot(bool byButton) {
  if (GameManagerScript::Matchover) return;
  if (EnemyScript::enemyattacking || !(regenHealth > kMinEnergy) || !Ragepunch) return;
  if (byButton && !(Health > kMinHealth)) return;
  if (byButton) {
    powershot = true;
    playerattacking = true;
  }
  // Both must go to zero. With tempRage left high, Update would ease ragepower up again and grant
  // another power shot.
  tempRage = 0;
  ragepower = 0;
  Ragepunch = false;
  regenHealth -= kPowerShotCost;
  ragepunchtext->setActive(true);
  engine::Animator* a = ownAnimator();
  if (a) a->play("Ragepunchright");
  damageOpponent(bshot);
  // The boxer swings at half speed until recorrectspeed runs, 1 s after the impact and so about
  // 1.4 s after this call.
  if (a) a->setSpeed(0.5f);
  invoke("ragerightnewgethit", 0.4f);
  if (byButton) invoke("powershotstatus", 8);
}

void PlayerScript::Ragepowershot() { firePowerShot(true); }

void PlayerScript::defend() {
  if (GameManagerScript::Matchover || !(Health > kMinHealth)) return;
  defence = true;
  invoke("defencestatus", 3);
  if (auto* a = ownAnimator()) a->play("defend");
}

void PlayerScript::blockpunch() {
  if (GameManagerScript::Matchover || !(Health > kMinHealth)) return;
  block = true;
  if (auto* a = ownAnimator()) a->play("block");
  invoke("blockstatus", 3);
}

// ---------------------------------------------------------------- impacts

void PlayerScript::playPunch() {
  fightsource->clip = punchsound;
  fightsource->play();
}

// Uses a different audio source from playPunch, so a hit that plays both sounds does not swap the
// clip of the first.
void PlayerScript::playHit() {
  gethitaudiosource->clip = gethitsound;
  gethitaudiosource->play();
}

void PlayerScript::spawnAtBloodPoint(const TemplateRef& t) {
  const engine::Transform& at = bloodposition->transform();
  engine().instantiate(t, at.position(), at.rotation());
}

void PlayerScript::land(const Impact& row) {
  const bool powerShot = row.powerShot;
  // A punch still in the air when either fighter goes down must not hit anyone: that would
  // give a second knock-out and a second result. The power shot still tidies up after itself.
  if (GameManagerScript::Matchover) {
    if (powerShot) {
      ragepunchtext->setActive(false);
      invoke("recorrectspeed", 1);
    }
    return;
  }
  if (row.marksAttacking) {
    playerattacking = true;
    invoke("attackingreset", 2);
  }
  spawnAtBloodPoint(blood);
  if (powerShot)
    if (auto* a = opponentAnimator()) a->setSpeed(0.5f);

  // An opponent whose finalpunch is set is knocked out by the next impact, whichever punch it is,
  // unless countdown is up; then it takes an ordinary hit.
  if (!EnemyScript::finalpunch || countdown) {
    playPunch();
    if (row.hitSoundOnHit) playHit();
    spawnAtBloodPoint(this->*row.effect);
    if (auto* a = opponentAnimator()) a->play(row.hitState);
  } else {
    // Stops RoundTimer's ticking, so the clock cannot run out and end the round during the
    // knock-out sequence.
    clock().Timeup = true;
    if (auto* a = opponentAnimator()) a->play(row.knockoutState);
    if (auto* e = target->getComponent<EnemyScript>()) e->stopAttacking();
    if (row.punchSoundOnKnockout) playPunch();
    if (row.hitSoundOnKnockout) playHit();
    spawnAtBloodPoint(this->*row.effect);
    // From here Update, the buttons and any impact still pending do nothing more. Counted from
    // this moment, the fade comes at 6 s, the cut-scene at 11 s, the draw in recoverknockout at 21
    // s and, if the opponent gets up, the timer restart at 31 s.
    GameManagerScript::Matchover = true;
    invoke("blackfade", 6);
    cancelInvoke(row.otherCutscene);
    invoke(row.cutscene, 11);
  }

  if (powerShot) {
    ragepunchtext->setActive(false);
    if (auto* a = fadeinout->getComponent<engine::Animator>()) a->play("fadinout");
    invoke("recorrectspeed", 1);
  }
}

void PlayerScript::Straightrightpunch() { land(kImpacts[0]); }
void PlayerScript::Straightleftpunch() { land(kImpacts[1]); }
void PlayerScript::combopunch() { land(kImpacts[2]); }
void PlayerScript::ragepunchstraighthookgethit() { land(kImpacts[3]); }
void PlayerScript::rageleftgethit() { land(kImpacts[4]); }
void PlayerScript::ragerightgethit() { land(kImpacts[5]); }
void PlayerScript::ragerightnewgethit() { land(kImpacts[6]); }

// ---------------------------------------------------------------- timer ends

void PlayerScript::attackingreset() { playerattacking = false; }
void PlayerScript::defencestatus() { defence = false; }
void PlayerScript::blockstatus() { block = false; }
void PlayerScript::powershotstatus() {
  playerattacking = false;
  powershot = false;
}
// Restores both fighters, since firePowerShot slows the player and land slows the opponent.
void PlayerScript::recorrectspeed() {
  if (auto* a = opponentAnimator()) a->setSpeed(1);
  if (auto* a = ownAnimator()) a->setSpeed(1);
}

// ---------------------------------------------------------------- knock-out sequence

void PlayerScript::blackfade() {
  if (auto* a = blackfadeinout->getComponent<engine::Animator>()) a->play("fadeinfadeout");
  controller().playerdisable();
}

void PlayerScript::knockoutCutscene(const char* logLine, bool showLeft) {
  if (knockedout) return;  // the other cut-scene already runs
  // Stays set for the 10 s until recoverknockout clears it, so a second call in that time changes
  // nothing.
  knockedout = true;
  log(logLine);
  invoke("hitsound", 0.5f);
  GameManagerScript::gm->beepsoundon();
  GameManagerScript::gm->timerstop();
  // Both cameras return to their starting point before either cut-scene is switched on, whichever
  // side is shown.
  leftknockoutcamera->require<CameraMovement1>().resetposition();
  rightknockoutcamera->require<CameraMovement1>().resetposition();
  leftcutscene->setActive(showLeft);
  rightcutscene->setActive(!showLeft);
  invoke("recoverknockout", 10);
}

void PlayerScript::refreecall() { knockoutCutscene("fromplayerrefreecall", true); }
void PlayerScript::refreecall2() { knockoutCutscene("fromplayerrefreecall2", false); }

void PlayerScript::hitsound() { playHit(); }

void PlayerScript::recoverknockout() {
  knockedout = false;
  const int r = engine().random().range(0, 10);
  // An odd draw such as 7 keeps the opponent down and makes the player the winner; an even one
  // such as 4 lets it get up, and only then is the timer restart scheduled.
  const bool staysDown = r % 2 == 1;
  GameManagerScript& gm = controller();
  if (staysDown) {
    gm.EnemyNotGetupEnergy();
  } else {
    invoke("TimerRestart", 10);
    gm.EnemyGetupEnergy();
  }
  gm.timercount = 0;
  gm.resetCountDown();
  gm.CountDown();
  playerwin = staysDown;
}

void PlayerScript::TimerRestart() { controller().timerrestart(); }

// ---------------------------------------------------------------- resets

void PlayerScript::resetValues(float v) {
  finalpunch = false;
  ragepower = 0;
  tempHealth = v;
  regenHealth = v;
  Health = v;
  GameManagerScript::Matchover = false;
  ragepowerdisp->setActive(false);
  regenHealthdisp->fillAmount = v;
  Healthdisp->fillAmount = v;
  // A knock-out's fade or cut-scene that is still waiting would otherwise start after the fighters
  // have been released.
  cancelInvoke("refreecall");
  cancelInvoke("refreecall2");
  cancelInvoke("blackfade");
}

void PlayerScript::ResetPlayer() { resetValues(1); }
void PlayerScript::ResetPlayerEnergy() { resetValues(1); }
// Health and energy both restart at half, or at 0.7 in the method below.
void PlayerScript::ResethalfPlayerEnergy() { resetValues(0.5f); }
void PlayerScript::ResethalfmorePlayerEnergy() { resetValues(0.7f); }

}  // namespace game
