// Coins for watched videos: free coins and the double-coins offer after a win.
#include "game/GameManagerScript.h"

#include "platform/engine/Engine.h"

namespace game {

void GameManagerScript::WatchVideo() {}
void GameManagerScript::WatchVideoSuc() {}
void GameManagerScript::doublecash() {}
void GameManagerScript::DoubleCash() {}
void GameManagerScript::doublecashdisable() {}

}  // namespace game
