// The match as a chain of delayed calls: walk-ins, ready poses, rounds, breaks, the decision.
#include <string>

#include "game/GameManagerScript.h"
#include "game/Switches.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {

// Winds the clock to 0 minutes and 60 seconds. Timeup is left alone, so winding does not start the
// clock: PlayGame follows with timerrestart, while roundfinish leaves it stopped until the
// fighters return.
void freshRound(RoundTimer& clock) {
  clock.Minutes = 0;
  clock.seconds = 60;
  clock.Milli = 0;
}

}  // namespace

void GameManagerScript::PlayerEntrance() {
  // Every fight starts undecided, whichever screen it came from: a win flag left over from the
  // last fight would end the next count silently and hang the match.
  PlayerScript::playerwin = false;
  EnemyScript::enemywin = false;
  // While this is set, claimResult refuses another result, and the count, the get-up scenes and
  // backInTheRing return at once. Without clearing it here the next fight could never be decided.
  resultShown_ = false;

  Carrer_UI->setActive(false);
  // DoubleCash pays only while this key is 1 and then writes 0, so each walk-in allows one more
  // payment.
  engine().store().setInt(keys::doubledhamaka, 1);
  for (auto* o : {&gymstage, &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui,
                  &punchbagui, &enemyentrance})
    (*o)->setActive(false);
  Stopfighting();
  music(charactercustomBGM, 0.8f);
  MainMenuplayer->setActive(false);
  MainMenuEnemy->setActive(false);
  MainMenu->setActive(false);
  MainMenuUI->setActive(false);
  closeSettings();
  StoreUI->setActive(false);
  charactercustomizeduIDisable();
  for (auto* o : {&characterSelectionmodel, &characterSelectionUI, &SelectionLights, &CSItems,
                  &TutorialLights, &GameplayLights})
    (*o)->setActive(false);
  // Both walk-ins share Entrance and differ in which of playerentrance and enemyentrance is on.
  // The opponent's was switched off above.
  playerentrance->setActive(true);
  Stadiumstage->setActive(true);
  destroyEyesOverlay();
  Entrance->setActive(true);
  OpponentSelection_UI->setActive(false);
  playState(Entrancewalkstart, "playermovement");
  engine().instantiate(flameparticle);
  // Each link schedules the next one 4 seconds on. Counted from here, Playerready comes at 4,
  // EnemyEntrance at 8, Enemyready at 12 and PlayGame at 16.
  invoke("Playerready", 4);
}

void GameManagerScript::Playerready() {
  ReadyFight->setActive(true);
  readyfightplayer->transform().setPosition({-2.412279f, -0.7f, -2.676764f});
  PlayerReadytoFight->setActive(true);
  Entrance->setActive(false);
  EnemyReadytoFight->setActive(false);
  invoke("EnemyEntrance", 4);
}

// Mirrors the player's walk-in: the ready pose goes off, Entrance comes back with the opponent's
// side, and the same walk state is played from its start object.
void GameManagerScript::EnemyEntrance() {
  playerentrance->setActive(false);
  enemyentrance->setActive(true);
  ReadyFight->setActive(false);
  PlayerReadytoFight->setActive(false);
  TutorialLights->setActive(true);
  Entrance->setActive(true);
  OpponentSelection_UI->setActive(false);
  playState(Entrancewalkstart, "playermovement");
  engine().instantiate(flameparticle);
  invoke("Enemyready", 4);
}

void GameManagerScript::Enemyready() {
  ReadyFight->setActive(true);
  PlayerReadytoFight->setActive(false);
  TutorialLights->setActive(true);
  Entrance->setActive(false);
  EnemyReadytoFight->setActive(true);
  invoke("PlayGame", 4);
}

// Opens the first round with both fighters fully reset. Later rounds do not pass through here;
// roundfinish brings them back by way of backInTheRing.
void GameManagerScript::PlayGame() {
  // Both flags are static and outlive a fight, so a value left by the previous match has to be
  // cleared.
  EnemyScript::enemyattacking = false;
  PlayerScript::playerattacking = false;
  TutorialLights->setActive(false);

  // The result scenes leave the clock object inactive with Timeup set. Both must be undone here,
  // and the time is wound before timerrestart lets it run.
  roundTimer->setActive(true);
  freshRound(roundTimer->require<RoundTimer>());
  timerrestart();

  ReadyFight->setActive(false);
  Player->setActive(true);
  Player->require<PlayerScript>().ResetPlayer();
  Enemy->setActive(true);
  Enemy->require<EnemyScript>().ResetEnemy();

  GameplayUI->setActive(true);
  Entrance->setActive(false);
  roundTimer->setActive(true);

  fightingAudiosource->clip = bellsoundstart;
  fightingAudiosource->play();
  // Leaves the bell 2 seconds alone. The announcements then follow at 2, 3 and 4 seconds:
  // RoundAudio, Roundnum and Fight.
  invoke("RoundAudio", 2);
  BGM->setVolume(0.4f);

  GameplayLights->setActive(true);
  TutorialUI->setActive(false);
  Tutorial->setActive(false);
  Gameplay->setActive(true);
  playState(Player, "walkfront");
  playState(Enemy, "walkfront");

  OpponentSelection_UI->setActive(false);
  Opponentselection->setActive(false);
}

// The announcer speaks through whatever source is named "gethitaudiosource" at the time; without
// one the call is skipped and the announcement chain goes on.
namespace {
void announce(engine::Engine& e, const ClipRef& clip) {
  GameObject* o = e.find("gethitaudiosource");
  if (!o) return;
  auto* source = o->getComponent<engine::AudioSource>();
  if (!source) return;
  source->setVolume(1);
  source->clip = clip;
  source->play();
}
}  // namespace

void GameManagerScript::RoundAudio() {
  announce(engine(), RoundSounds);
  invoke("Roundnum", 1);
}

// fightingRound counts from 0, so the first round speaks countDown[0], the same clip that opens
// the referee's count.
void GameManagerScript::Roundnum() {
  // A round without a spoken number stays silent rather than reading past the list.
  if (fightingRound >= 0 && static_cast<size_t>(fightingRound) < countDown.size())
    announce(engine(), countDown[static_cast<size_t>(fightingRound)]);
  invoke("Fight", 1);
}

void GameManagerScript::Fight() { announce(engine(), fightsound); }

// Ends a round with either the decision or a break. The break runs on delays from this call:
// announcements at 2, 3 and 4 seconds, fighters back at 10, the opponent's SelectedShot at 12.
void GameManagerScript::roundfinish() {
  eyerange->setActive(false);
  RefreeCutscene->setActive(false);
  hearbeataudiosource->setActive(false);
  playerdisable();
  Enemy->require<EnemyScript>().stopAttacking();

  // Indexes 0 to 11 are the twelve rounds, so 12 means all are over. fillCard caps the index at
  // 11, giving totals of 120 to 108. Returning here keeps the break's calls from being scheduled
  // behind the result.
  if (fightingRound > 11) {  // twelve rounds fought: the opponent wins on points
    EnemywinScene();
    return;
  }

  Roundgirl->setActive(true);
  girlwalk->transform().setPosition({0.52f, -0.61f, -1.11f});
  girlwalk->transform().setRotation(engine::Quat{});
  playState(girlwalk, "Take 001");
  playState(Cameraround, "cheergirlCamera");

  invoke("RoundAudio", 2);
  fightingAudiosource->clip = bellsoundend;
  fightingAudiosource->play();
  invoke("regainFullEnergy", 10);

  // The clock stopped itself at 0:0; regainFullEnergy lets it run again.
  freshRound(roundTimer->require<RoundTimer>());
  invoke("reattacking", 12);
}

void GameManagerScript::regainFullEnergy() { backInTheRing(true); }

// Ends both kinds of pause: regainFullEnergy passes true after a round break, regainEnergy passes
// false after the referee's second scene. The flag only picks how much energy the fighters get;
// the rest is the same.
void GameManagerScript::backInTheRing(bool full) {
  if (resultShown_) return;  // a late round break must not wake the fighters over a result
  Roundgirl->setActive(false);
  // Timeup was set by the clock running out or by refreecutscene, and the round time would stand
  // still if it stayed set.
  roundTimer->require<RoundTimer>().Timeup = false;
  RefreeCutscene->setActive(false);
  RefreeCutScene2->setActive(false);
  destroyEyesOverlay();
  auto& player = Player->require<PlayerScript>();
  auto resetPlayer = [&] { full ? player.ResetPlayerEnergy() : player.ResethalfPlayerEnergy(); };
  Player->setActive(true);
  resetPlayer();
  Enemy->setActive(true);
  auto& enemy = Enemy->require<EnemyScript>();
  full ? enemy.ResetEnemyEnergy() : enemy.ResetHalfmoreEnemyEnergy();
  Match->setActive(true);
  resetPlayer();
}

void GameManagerScript::reattacking() { Enemy->require<EnemyScript>().SelectedShot(); }

// Switches off the fighters and Match together; backInTheRing and rematch switch the same three on
// again.
void GameManagerScript::playerdisable() {
  Player->setActive(false);
  Enemy->setActive(false);
  Match->setActive(false);
}

// Resets the fighters but leaves the round index, the time on the clock and Timeup as they are.
void GameManagerScript::rematch() {
  RefreeCutscene->setActive(false);
  hearbeataudiosource->setActive(false);
  destroyEyesOverlay();
  Player->setActive(true);
  Player->require<PlayerScript>().ResetPlayer();
  Enemy->setActive(true);
  Enemy->require<EnemyScript>().ResetEnemy();
  Match->setActive(true);
  roundTimer->setActive(true);
}

// Timeup is more than a pause: refreesecondcutscene goes ahead only while it is set.
void GameManagerScript::timerstop() { roundTimer->require<RoundTimer>().Timeup = true; }

// Clears the flag without rewinding, so the clock goes on from the time it holds; freshRound does
// the winding.
void GameManagerScript::timerrestart() { roundTimer->require<RoundTimer>().Timeup = false; }

void GameManagerScript::clocksoundoff() { Clocksound->setActive(false); }

}  // namespace game
