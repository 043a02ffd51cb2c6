// Coins for watched videos: free coins and the double-coins offer after a win.
#include "game/GameManagerScript.h"
#include "game/Switches.h"
#include "game/rewards/Daily_Reward.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "publisher/sdk/PelanSdk.h"

namespace game {

namespace {

// The video's completion callback, bound to this controller: a controller gone by the time the
// video ends pays nothing.
template <void (GameManagerScript::*Op)()>
std::function<void()> bound(GameManagerScript* self) {
  return [target = Ptr<GameManagerScript>(self)] {
    if (GameManagerScript* gm = target.get()) (gm->*Op)();
  };
}

}  // namespace

void GameManagerScript::WatchVideo() {
  log("watch video");
  publisher::PelanSdk::PlayVideo(bound<&GameManagerScript::WatchVideoSuc>(this));
}

void GameManagerScript::WatchVideoSuc() { keys::addCoins(engine().store(), 100); }

void GameManagerScript::doublecash() {
  log("GOLD X2");
  publisher::PelanSdk::PlayVideo(bound<&GameManagerScript::DoubleCash>(this));
}

void GameManagerScript::DoubleCash() {
  // The offer is open once per fight: the walk-in opens it, the first payment closes it.
  auto& store = engine().store();
  if (store.getInt(keys::doubledhamaka, 0) == 1) {
    keys::addCoins(store, 300);
    store.setInt(keys::doubledhamaka, 0);
  }
  // A watched double video spends the fight's offer: a second one would pay nothing.
  doublePoint->setActive(false);
  invoke("doublecashdisable", 3);
}

void GameManagerScript::doublecashdisable() { doublecash_UI->setActive(false); }

}  // namespace game

// ---------------------------------------------------------------- daily reward

namespace game {

void GameManagerScript::dailyrewards() {
  Daily_Reward& daily = dailyreward->require<Daily_Reward>();
  daily.claimbuttonenable();
  // The stage makes way for a claim panel; with today's reward taken there is none, and a menu
  // over an empty stage would look broken.
  const int step = daily.currentStep();
  if (step >= 0 && daily.Claims[static_cast<size_t>(step)]->activeSelf())
    MainMenu->setActive(false);
}

void GameManagerScript::dailyrewardenable() { dailyreward->setActive(true); }

// ---------------------------------------------------------------- spinner backdrop

// The main-menu stage without its buttons, behind the wheel.
void GameManagerScript::SpinnerEnable() {
  LevelComplete->setActive(false);
  fog();
  switchObjects({&Carrer_UI, &carrerfight_UI, &champs_UI, &Gym_UI, &Gym, &championshipUI,
                 &weightliftui, &sandbagui, &punchbagui},
                false);
  Stadiumstage->setActive(true);
  switchObjects({&gymstage, &OpponentSelection_UI, &Opponentselection}, false);
  TutorialReset();
  switchObjects({&TutorialUI, &Tutorial, &winnerscene, &roundTimer}, false);
  Loadingon();
  invoke("spinnerenabletest", 2);
}

void GameManagerScript::spinnerenabletest() {
  fog();
  Loadingoff();
  Startfighting();
  music(MainMenuBGM, 1);
  MainMenu->setActive(true);
  MainMenuUI->setActive(false);
  closeSettings();
  StoreUI->setActive(false);
  invoke("dailyrewardenable", 5);
  switchObjects({&GameplayLights, &MainMenuplayer, &MainMenuEnemy}, true);
}

void GameManagerScript::spinnerclose() { SpinnerEnable(); }

// ---------------------------------------------------------------- rate panel

void GameManagerScript::Rate() { RateUI->setActive(true); }

void GameManagerScript::thankyou() { RateUI->setActive(false); }

void GameManagerScript::RateButtonEnable() {
  RateUI->setActive(false);
  // The page the quit dialog's RATE US opens, from the one setting the platform was given,
  // rather than a second copy in the scene that can drift to another game's page.
  const std::string& page = engine().ownStorePage;
  if (!page.empty()) engine().openUrl(page);
}

}  // namespace game
