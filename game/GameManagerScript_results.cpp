// Knock-downs, the referee's count and the two result scenes with the judges' cards.
#include <algorithm>
#include <limits>
#include <string>

#include "game/GameManagerScript.h"
#include "game/Switches.h"
#include "game/match/Cameras.h"
#include "game/match/EnemyScript.h"
#include "game/match/KnockdownView.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "publisher/sdk/PelanSdk.h"

namespace game {

namespace {

void setText(const Ptr<GameObject>& o, const std::string& text) {
  if (auto* label = o->getComponent<engine::Label>()) label->text = text;
}

// A score cell that the list may not have: a short list leaves the missing rows unwritten.
void setCell(const std::vector<Ptr<GameObject>>& cells, size_t i, const std::string& text) {
  if (i < cells.size()) setText(cells[i], text);
}

void askForInterstitial() {
  if (auto* sdk = publisher::PelanSdk::Instance()) sdk->ShowInterstitial();
}

}  // namespace

void GameManagerScript::refreecutscene() {
  if (resultShown_) return;
  log("from here");
  engine().instantiate(GameplayEyes_UI);
  eyerange->setActive(true);
  RefreeCutscene->setActive(true);

  timercount = 0;
  invoke("CountDown", 1);

  refreecameraheadshake->transform().setPosition({0.23f, 0.77f, -1.35f});
  refreecameraheadshake->require<RefreeCameraGameplayScript>().resetblur();

  hearbeataudiosource->setActive(true);
  roundTimer->require<RoundTimer>().Timeup = true;
}

void GameManagerScript::resetCountDown() { timercount = 0; }

// One step of the referee's count. CountDown and countdown2 are the same step under two names,
// each scheduling the other, so that cancelling both ends the count wherever it stands.
namespace {
void countStep(GameManagerScript& gm, bool logCount, const char* next) {
  if (gm.timercount <= 9) {
    if (logCount) gm.log("count" + std::to_string(gm.timercount));
    gm.countdownAudio();
    ++gm.timercount;
    gm.invoke(next, 2);
    return;
  }
  // Ten numbers spoken. Over a downed opponent that stayed down the count just ends.
  if (PlayerScript::playerwin) return;
  gm.log("Timeup");
  EnemyScript::enemywin = true;
  playState(gm.refreecameraheadshake, "Death");
  gm.log("EnemyWins");
  gm.invoke("eyesclosescene", 1);
}
}  // namespace

void GameManagerScript::CountDown() {
  if (resultShown_) return;
  countStep(*this, true, "countdown2");
}

void GameManagerScript::countdown2() {
  if (resultShown_) return;
  countStep(*this, false, "CountDown");
}

void GameManagerScript::countdownAudio() {
  GameObject* o = engine().find("gethitaudiosource");
  if (!o) return;
  auto* source = o->getComponent<engine::AudioSource>();
  // A count past the spoken numbers stays silent rather than reading past the list.
  if (!source || timercount < 0 || static_cast<size_t>(timercount) >= countDown.size()) return;
  source->setVolume(1);
  source->clip = countDown[static_cast<size_t>(timercount)];
  source->play();
}

void GameManagerScript::cancelcountdown() {
  EnemyScript::enemyattacking = false;
  playState(Refree, "idle");
  cancelInvoke("countdown2");
  cancelInvoke("CountDown");
  timercount = 0;
}

void GameManagerScript::beepsoundon() { invoke("beepaudio", 2); }

void GameManagerScript::beepaudio() { beepaudiosource->setActive(true); }

// The referee's scenes, their sounds and the eye overlay of a knock-down, all gone.
void GameManagerScript::endKnockdownView() {
  switchObjects({&RefreeCutscene, &RefreeCutScene2, &hearbeataudiosource, &rightknockout,
                 &beepaudiosource, &leftknockout},
                false);
  destroyEyesOverlay();
}

void GameManagerScript::EnemyGetupEnergy() {
  if (resultShown_) return;
  playState(Refree, "counting");
  endKnockdownView();

  Player->setActive(true);
  Player->require<PlayerScript>().ResethalfmorePlayerEnergy();
  Enemy->setActive(true);
  auto& enemy = Enemy->require<EnemyScript>();
  enemy.ResetHalfEnemyEnergy();
  Match->setActive(true);
  enemy.ResetHalfEnemyEnergy();

  playState(Enemy, "standup");
  invoke("cancelcountdown", 10);
  EnemyScript::enemyattacking = true;  // the player's punches wait until cancelcountdown
}

void GameManagerScript::EnemyNotGetupEnergy() {
  if (resultShown_) return;
  playState(Refree, "counting");
  endKnockdownView();

  Player->setActive(true);
  auto& player = Player->require<PlayerScript>();
  player.ResethalfmorePlayerEnergy();
  player.ResethalfmorePlayerEnergy();
  Enemy->setActive(true);
  EnemyScript::enemyattacking = true;
  Match->setActive(true);
  Enemy->require<EnemyScript>().ResetNotEnemyEnergy();

  playState(Enemy, "Downstandup");
  invoke("PlayerwinScene", 20);
}

void GameManagerScript::refreesecondcutscene() {
  if (resultShown_) return;
  if (!roundTimer->require<RoundTimer>().Timeup) return;
  destroyEyesOverlay();
  RefreeCutscene->setActive(false);
  RefreeCutScene2->setActive(true);
  hearbeataudiosource->setActive(false);
  invoke("regainEnergy", 4);
}

void GameManagerScript::regainEnergy() { backInTheRing(false); }

void GameManagerScript::eyesclosescene() {
  if (resultShown_) return;
  eyesclose->setActive(true);
  playState(eyesclose, "eyescloseanim");
  invoke("EnemywinScene", 1);
}

// A match shows and pays one result; from here on no punch lands.
bool GameManagerScript::claimResult() {
  if (resultShown_) return false;
  resultShown_ = true;
  Matchover = true;
  return true;
}

// The result panel with its judges hidden until their cards come in.
void GameManagerScript::openResultPanel() {
  LevelComplete->setActive(true);
  crossads->setActive(true);
  switchObjects({&judge1, &judge2, &judge3}, false);
  result->setActive(true);
}

// The interstitial request, then the judges' cards one after another and the closing panel.
void GameManagerScript::announceResult(const char* line) {
  log(line);
  askForInterstitial();
  invoke("judgeresult1", 1);
  invoke("LevelcompleteInApp", 5);
}

void GameManagerScript::EnemywinScene() {
  if (!claimResult()) return;
  clocksoundoff();
  enemywinscore();
  fightingRound = 0;
  GameplayUI->setActive(false);

  PlayerScript::playerwin = false;
  EnemyScript::enemywin = true;
  cancelcountdown();

  roundTimer->require<RoundTimer>().Timeup = true;
  roundTimer->setActive(false);

  openResultPanel();
  switchObjects({&continuebutton, &doublePoint, &PlayerwinText}, false);
  EnemywinText->setActive(true);

  endKnockdownView();
  switchObjects({&eyesclose, &Match}, false);

  winnerscene->setActive(true);
  winningCamera->require<CameraMovement>().target = winnerenemyreference;
  playState(winnerplayer, "Defeat");
  playState(winnerEnemy, "Victory");

  announceResult("game fail,PelanSdk.Instance.ShowInterstitial();");
}

void GameManagerScript::PlayerwinScene() {
  if (!claimResult()) return;
  clocksoundoff();
  Playerwinscore();
  fightingRound = 0;

  auto& store = engine().store();
  if (gameplaytype == Gameplaytype::Carrier) {
    keys::addCoins(store, 300);
    int level = store.getInt(keys::championship, 0);
    if (level < std::numeric_limits<int>::max()) store.setInt(keys::championship, level + 1);
  } else if (gameplaytype == Gameplaytype::Quickplay) {
    keys::addCoins(store, 300);
  }

  GameplayUI->setActive(false);
  PlayerScript::playerwin = true;
  EnemyScript::enemywin = false;
  openResultPanel();

  announceResult("game win,PelanSdk.Instance.ShowInterstitial();");

  PlayerwinText->setActive(true);
  EnemywinText->setActive(false);
  roundTimer->require<RoundTimer>().Timeup = true;
  roundTimer->setActive(false);
  cancelcountdown();
  Match->setActive(false);

  winnerscene->setActive(true);
  winningCamera->require<CameraMovement>().target = winnerplayerreference;
  playState(winnerplayer, "Victory");
  playState(winnerEnemy, "Defeat");
}

// All three judges give the same card: 10 to the winner and 9 to the loser for every round
// fought, 0 for the rounds not fought. After a decision the clock has already moved the round
// index past the twelfth round.
namespace {
struct Card {
  const std::vector<Ptr<GameObject>>* winner[3];
  const std::vector<Ptr<GameObject>>* loser[3];
  const Ptr<GameObject>* winnerTotal[3];
  const Ptr<GameObject>* loserTotal[3];
};

void fillCard(const Card& c, size_t rows, int fightingRound) {
  const int last = std::min(fightingRound, 11);
  const int fought = last + 1;
  for (int j = 0; j < 3; ++j) {
    setText(*c.winnerTotal[j], std::to_string(10 * fought));
    setText(*c.loserTotal[j], std::to_string(9 * fought));
  }
  for (size_t i = 0; i < rows; ++i) {
    const bool foughtRow = static_cast<int>(i) <= last;
    for (int j = 0; j < 3; ++j) {
      setCell(*c.winner[j], i, foughtRow ? "10" : "0");
      setCell(*c.loser[j], i, foughtRow ? "9" : "0");
    }
  }
}
}  // namespace

void GameManagerScript::enemywinscore() {
  fillCard({{&judge1enemy, &judge2enemy, &judge3enemy},
            {&judge1player, &judge2player, &judge3player},
            {&judge1enemytotalscore, &judge2enemytotalscore, &judge3enemytotalscore},
            {&judge1playertotalscore, &judge2playertotalscore, &judge3playertotalscore}},
           judge1player.size(), fightingRound);
}

void GameManagerScript::Playerwinscore() {
  fillCard({{&judge1player, &judge2player, &judge3player},
            {&judge1enemy, &judge2enemy, &judge3enemy},
            {&judge1playertotalscore, &judge2playertotalscore, &judge3playertotalscore},
            {&judge1enemytotalscore, &judge2enemytotalscore, &judge3enemytotalscore}},
           judge1player.size(), fightingRound);
}

void GameManagerScript::judgeresult1() {
  judge1->setActive(true);
  result->setActive(true);
  continuebutton->setActive(false);
  doublePoint->setActive(false);
  invoke("judgeresult2", 1);
}

void GameManagerScript::judgeresult2() {
  judge2->setActive(true);
  result->setActive(true);
  continuebutton->setActive(false);
  doublePoint->setActive(false);
  invoke("judgeresult3", 1);
}

void GameManagerScript::judgeresult3() {
  judge3->setActive(true);
  result->setActive(true);
  continuebutton->setActive(true);
  if (PlayerScript::playerwin) doublePoint->setActive(true);
}

}  // namespace game
