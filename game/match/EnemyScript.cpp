/*
 * Drives the opponent as a chain of delayed calls: SelectedShot books its own next run, picks a
 * row of kThrows, plays it and schedules the impact method, which passes its kImpacts row to land.
 * land works on PlayerScript's static fields, so a hit shows there and in the player's animator.
 * When it knocks the player out it stops the chain, sets Matchover and schedules the fade and the
 * referee scene; resetValues cancels those two, restores the health values and starts the chain
 * again. Update eases the bars and marks this fighter as beaten.
 */
#include "game/match/EnemyScript.h"

#include <string>

#include "game/GameManagerScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- EnemyScript
bool EnemyScript::defence = false;
bool EnemyScript::stepback = false;
bool EnemyScript::enemyattacking = false;
bool EnemyScript::finalpunch = false;
bool EnemyScript::enemywin = false;
bool EnemyScript::track = false;
float EnemyScript::regenHealth = 0;
float EnemyScript::Health = 0;
float EnemyScript::tempHealth = 0;
float EnemyScript::ragepower = 0;
float EnemyScript::tempRage = 0;

// Static values outlive the object, so a new match would otherwise begin with the last one's
// flags. The health zeros stand until Start puts 1 in them.
void EnemyScript::resetShared() {
  defence = false;
  stepback = false;
  enemyattacking = false;
  finalpunch = false;
  enemywin = false;
  track = false;
  regenHealth = 0;
  Health = 0;
  tempHealth = 0;
  ragepower = 0;
  tempRage = 0;
}

void EnemyScript::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(speed);
  FIELD(fadeinout);
  FIELD(blackfadeinout);
  FIELD(staticobject);
  FIELD(Timer);
  FIELD(blood);
  FIELD(bloodposition);
  FIELD(regenHealthdisp);
  FIELD(Healthdisp);
  FIELD(fightsource);
  FIELD(gethitaudiosource);
  FIELD(punchsound);
  FIELD(gethitsound);
  FIELD(gethitsound2);
  FIELD(attackspeed);
}

const engine::OpTable& EnemyScript::operations() const {
  static const auto table = engine::OpTable::of<EnemyScript>({
      {"SelectedShot", &EnemyScript::SelectedShot},
      {"stopAttacking", &EnemyScript::stopAttacking},
      {"Straightrightpunch", &EnemyScript::Straightrightpunch},
      {"Straightleftpunch", &EnemyScript::Straightleftpunch},
      {"combopunch", &EnemyScript::combopunch},
      {"rageleftgethit", &EnemyScript::rageleftgethit},
      {"resetEnemyAttacking", &EnemyScript::resetEnemyAttacking},
      {"blackfade", &EnemyScript::blackfade},
      {"refreecall", &EnemyScript::refreecall},
      {"MultiTrack", &EnemyScript::MultiTrack},
      {"ResetEnemy", &EnemyScript::ResetEnemy},
      {"ResetEnemyEnergy", &EnemyScript::ResetEnemyEnergy},
      {"ResetHalfEnemyEnergy", &EnemyScript::ResetHalfEnemyEnergy},
      {"ResetHalfmoreEnemyEnergy", &EnemyScript::ResetHalfmoreEnemyEnergy},
      {"ResetNotEnemyEnergy", &EnemyScript::ResetNotEnemyEnergy},
  });
  return table;
}

// ---------------------------------------------------------------- attack period

float EnemyScript::attackPeriod(int levelOrIndex, float current) {
  if (levelOrIndex < 0) return current;
  struct Step {
    int upTo;
    float period;
  };
  // Rows must stay in rising order, as the first upTo that holds the level wins: 12 passes 5 and
  // 10 and takes 1.9 s from the 15 row; 41 passes them all and gets 1.3 s.
  static constexpr Step kSteps[] = {
      {5, 3.0f}, {10, 2.0f}, {15, 1.9f}, {20, 1.8f}, {25, 1.7f}, {30, 1.6f}, {35, 1.5f}, {40, 1.4f},
  };
  for (const Step& s : kSteps)
    if (levelOrIndex <= s.upTo) return s.period;
  return 1.3f;
}

// ---------------------------------------------------------------- punches

struct EnemyScript::Impact {
  float cost;    // the opponent's own energy
  float rage;    // given to the player
  float damage;  // taken from the player
  const char* hitState;
  const char* knockoutState;  // null: this punch never knocks out
};

// The order is tied to the indices the four punch methods pass to land. The last row costs the
// opponent 0.3 energy and takes 0.2 health, four times the damage of the others.
const EnemyScript::Impact EnemyScript::kImpacts[] = {
    {0.1f, 0.1f, 0.05f, "Gethit", "straightknockout"},
    {0.1f, 0.1f, 0.05f, "Gethit", "straightknockout"},
    {0.1f, 0.1f, 0.05f, "Gethit2", nullptr},
    {0.3f, 0.3f, 0.2f, "rageleftgethit", "leftknockout"},
};

namespace {

struct Throw {
  const char* state;
  const char* impact;
  float delay;
};
// impact must be a name from operations(), because SelectedShot passes it to invoke. The row
// number is the random pick, so the count has to match the range drawn there.
constexpr Throw kThrows[] = {
    {"Straight right punch", "Straightrightpunch", 0.17f},
    {"StraightLeftPunch", "Straightleftpunch", 0.17f},
    {"combopunch", "combopunch", 0.17f},
    {"ragepunchleft", "rageleftgethit", 0.2f},
};

}  // namespace

GameManagerScript& EnemyScript::controller() const {
  return staticobject->require<GameManagerScript>();
}

// ---------------------------------------------------------------- frame

void EnemyScript::Start() {
  invoke("SelectedShot", 5);
  tempHealth = 1;
  regenHealth = 1;
  Health = 1;
}

void EnemyScript::Update() {
  if (GameManagerScript::Matchover) return;

  switch (GameManagerScript::gameplaytype) {
    case GameManagerScript::Gameplaytype::Carrier: {
      const int level = engine().store().getInt(keys::championship, 0);
      log(std::to_string(level));
      attackspeed = attackPeriod(level, attackspeed);
      break;
    }
    case GameManagerScript::Gameplaytype::Quickplay:
      attackspeed = attackPeriod(EnemySelectionScript::enemyindex, attackspeed);
      break;
    default:
      break;
  }

  const float dt = engine().deltaTime();
  regenHealth = fighterEase(regenHealth, 1, dt);
  Health = fighterEase(Health, tempHealth, dt);
  regenHealthdisp->fillAmount = regenHealth;
  Healthdisp->fillAmount = Health;

  faceLevel(transform(), *target);

  // Strictly below zero, so a health of exactly 0, as resetShared leaves it, does not count. The
  // flag stays up until a reset, even if Health rises again.
  if (Health < 0) finalpunch = true;
}

void EnemyScript::SelectedShot() {
  enemyattacking = true;
  // The periods in attackPeriod are 1.3 s or longer, so with them the flag drops before the next
  // choice raises it.
  invoke("resetEnemyAttacking", 1);
  i = engine().random().range(0, 4);
  // The next choice comes whatever this one decides: every chain keeps itself going.
  invoke("SelectedShot", attackspeed);
  // An attacking player with regenHealth at 0.5 or less is spared: the flag and the next choice
  // are already set, but no punch is thrown.
  if (PlayerScript::playerattacking && PlayerScript::regenHealth <= 0.5f) return;
  const Throw& t = kThrows[i];
  if (auto* a = gameObject().getComponent<engine::Animator>()) a->play(t.state);
  invoke(t.impact, t.delay);
}

void EnemyScript::stopAttacking() { cancelInvoke("SelectedShot"); }

void EnemyScript::land(const Impact& row) {
  // A punch still in the air when either fighter goes down must not hit anyone: that would
  // give a second knock-out and a second result.
  if (GameManagerScript::Matchover) return;
  // The guard is read when the punch lands, 0.17 or 0.2 s after the throw, so it can still be
  // raised in between. A guarded punch costs the opponent nothing.
  if (PlayerScript::defence || PlayerScript::block) {
    fightsource->clip = punchsound;
    fightsource->play();
    return;
  }
  regenHealth -= row.cost;
  PlayerScript::tempRage = PlayerScript::ragepower + row.rage;
  // Works from Health as it stands now, not from the earlier target: with Health at 0.98 on its
  // way to 0.95, a 0.05 hit sets 0.93.
  PlayerScript::tempHealth = PlayerScript::Health - row.damage;

  const engine::Transform& at = bloodposition->transform();
  engine().instantiate(blood, at.position(), at.rotation());
  fightsource->clip = punchsound;
  fightsource->play();
  gethitaudiosource->clip = gethitsound;
  gethitaudiosource->play();

  engine::Animator* player = target->getComponent<engine::Animator>();
  // A knock-out needs a punch that has such a state, a player already marked by finalpunch, and no
  // countdown running; otherwise the hit is a plain one.
  if (!row.knockoutState || !PlayerScript::finalpunch || PlayerScript::countdown) {
    if (player) player->play(row.hitState);
    return;
  }
  Timer->require<RoundTimer>().Timeup = true;
  if (player) player->play(row.knockoutState);
  stopAttacking();
  GameManagerScript::Matchover = true;
  invoke("blackfade", 6);
  invoke("refreecall", 11);
}

void EnemyScript::Straightrightpunch() { land(kImpacts[0]); }
void EnemyScript::Straightleftpunch() { land(kImpacts[1]); }
void EnemyScript::combopunch() { land(kImpacts[2]); }
void EnemyScript::rageleftgethit() { land(kImpacts[3]); }

void EnemyScript::resetEnemyAttacking() { enemyattacking = false; }

// ---------------------------------------------------------------- knock-out of the player

void EnemyScript::blackfade() {
  if (auto* a = blackfadeinout->getComponent<engine::Animator>()) a->play("fadeinfadeout");
  controller().playerdisable();
}

void EnemyScript::refreecall() {
  if (track) return;  // a second knock-out punch right after the first
  track = true;
  invoke("MultiTrack", 2);
  log("fromEnemyrefreecall");
  controller().refreecutscene();
}

void EnemyScript::MultiTrack() { track = false; }

// ---------------------------------------------------------------- resets

void EnemyScript::resetValues(float v, float firstChoiceDelay) {
  invoke("SelectedShot", firstChoiceDelay);
  finalpunch = false;
  // Health and its target are set alike, so that bar stands still at v, while regenHealth goes on
  // rising to 1 in Update.
  tempHealth = v;
  regenHealth = v;
  Health = v;
  GameManagerScript::Matchover = false;
  regenHealthdisp->fillAmount = v;
  Healthdisp->fillAmount = v;
  enemyattacking = false;
  ResetNotEnemyEnergy();
}

void EnemyScript::ResetEnemy() { resetValues(1, 5); }
void EnemyScript::ResetEnemyEnergy() { resetValues(1, 15); }
void EnemyScript::ResetHalfEnemyEnergy() { resetValues(0.5f, 15); }
void EnemyScript::ResetHalfmoreEnemyEnergy() { resetValues(0.7f, 5); }
void EnemyScript::ResetNotEnemyEnergy() {
  cancelInvoke("refreecall");
  cancelInvoke("blackfade");
}

}  // namespace game
