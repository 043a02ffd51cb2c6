// Coins for watched videos: free coins and the double-coins offer after a win.
#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "publisher/PelanSdk.h"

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
  invoke("doublecashdisable", 3);
}

void GameManagerScript::doublecashdisable() { doublecash_UI->setActive(false); }

}  // namespace game
