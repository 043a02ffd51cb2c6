// The match as a chain of delayed calls: walk-ins, ready poses, rounds, breaks, the decision.
#include "game/GameManagerScript.h"

#include "platform/engine/Engine.h"

namespace game {

void GameManagerScript::PlayerEntrance() {}
void GameManagerScript::Playerready() {}
void GameManagerScript::EnemyEntrance() {}
void GameManagerScript::Enemyready() {}
void GameManagerScript::PlayGame() {}
void GameManagerScript::RoundAudio() {}
void GameManagerScript::Roundnum() {}
void GameManagerScript::Fight() {}
void GameManagerScript::roundfinish() {}
void GameManagerScript::regainFullEnergy() {}
void GameManagerScript::reattacking() {}
void GameManagerScript::playerdisable() {}
void GameManagerScript::rematch() {}
void GameManagerScript::timerstop() {}
void GameManagerScript::timerrestart() {}
void GameManagerScript::clocksoundoff() {}

}  // namespace game
