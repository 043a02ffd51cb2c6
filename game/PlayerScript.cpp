/*
 * Holds the player's fight state and describes the player component to the engine. The state comes
 * in two kinds: static flags and amounts, which any code can read without an instance and which
 * resetShared restores, and per-object members, which describe lists by name. The operations table
 * maps text names to methods, so that callers holding only a string can start a punch, a move or a
 * reset. A new static needs a definition, an initial value and a line in resetShared, while a new
 * operation needs an entry in the table.
 */
#include "game/PlayerScript.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- PlayerScript
bool PlayerScript::powershot = false;
bool PlayerScript::defence = false;
bool PlayerScript::block = false;
bool PlayerScript::Ragepunch = false;
bool PlayerScript::finalpunch = false;
bool PlayerScript::playerattacking = false;
// The amounts are floats shared by the whole program, not one set per player object, so a second
// PlayerScript would read and write the same health and rage.
float PlayerScript::regenHealth = 0;
float PlayerScript::Health = 0;
float PlayerScript::tempHealth = 0;
float PlayerScript::ragepower = 0;
float PlayerScript::tempRage = 0;
bool PlayerScript::countdown = false;
bool PlayerScript::playerwin = false;

// All thirteen statics are set here to the same values as their initialisers above. One left out
// would carry over from one run to the next, for example a playerwin still true when a new fight
// begins.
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

// Only per-object members appear here. The static fight values are left out, so they are not part
// of what this list tells the engine about an object.
void PlayerScript::describe(engine::Fields& f) {
  FIELD(target);
  FIELD(i);
  FIELD(Timer);
  FIELD(Lefthook);
  FIELD(Righthook);
  FIELD(leftjab);
  FIELD(rightjab);
  FIELD(uppercut);
  // This member differs from the static flag Ragepunch only in the case of its first letter, so a
  // slip in typing still names something that exists.
  FIELD(ragepunch);
  FIELD(fadeinout);
  FIELD(blackfadeinout);
  FIELD(staticobject);
  FIELD(blood);
  FIELD(bloodposition);
  FIELD(ragepunchtext);
  FIELD(speed);
  // regenHealthdisp, Healthdisp and ragepowerdisp are members separate from the statics
  // regenHealth, Health and ragepower, so writing one of a pair does not change the other.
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
  FIELD(startPos);
  FIELD(knockedout);
  FIELD(sshot);
  FIELD(bshot);
  FIELD(regen);
  FIELD(swiped);
}

const engine::OpTable& PlayerScript::operations() const {
  // Each key is spelled like its method, but nothing ties the two together: after a method is
  // renamed the old key still works, and a caller's string must match the key rather than the
  // method. Being a function-local static, the table is built once, on the first call.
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

void PlayerScript::Start() {}
void PlayerScript::Update() {}
void PlayerScript::defend() {}
void PlayerScript::blockpunch() {}
void PlayerScript::Ragepowershot() {}
void PlayerScript::Jump() {}
void PlayerScript::MoveRight() {}
void PlayerScript::MoveLeft() {}
void PlayerScript::swipeenable() {}
void PlayerScript::Straightrightpunch() {}
void PlayerScript::Straightleftpunch() {}
void PlayerScript::combopunch() {}
void PlayerScript::ragepunchstraighthookgethit() {}
void PlayerScript::rageleftgethit() {}
void PlayerScript::ragerightgethit() {}
void PlayerScript::ragerightnewgethit() {}
void PlayerScript::attackingreset() {}
void PlayerScript::defencestatus() {}
void PlayerScript::blockstatus() {}
void PlayerScript::powershotstatus() {}
void PlayerScript::recorrectspeed() {}
void PlayerScript::blackfade() {}
void PlayerScript::refreecall() {}
void PlayerScript::refreecall2() {}
void PlayerScript::hitsound() {}
void PlayerScript::recoverknockout() {}
void PlayerScript::TimerRestart() {}
void PlayerScript::ResetPlayer() {}
void PlayerScript::ResetPlayerEnergy() {}
void PlayerScript::ResethalfPlayerEnergy() {}
void PlayerScript::ResethalfmorePlayerEnergy() {}

}  // namespace game
