// Knock-downs, the referee's count and the two result scenes with the judges' cards.
#include "game/GameManagerScript.h"

#include "platform/engine/Engine.h"

namespace game {

void GameManagerScript::refreecutscene() {}
void GameManagerScript::resetCountDown() {}
void GameManagerScript::CountDown() {}
void GameManagerScript::countdown2() {}
void GameManagerScript::countdownAudio() {}
void GameManagerScript::cancelcountdown() {}
void GameManagerScript::beepsoundon() {}
void GameManagerScript::beepaudio() {}
void GameManagerScript::EnemyGetupEnergy() {}
void GameManagerScript::EnemyNotGetupEnergy() {}
void GameManagerScript::refreesecondcutscene() {}
void GameManagerScript::regainEnergy() {}
void GameManagerScript::eyesclosescene() {}
void GameManagerScript::EnemywinScene() {}
void GameManagerScript::PlayerwinScene() {}
void GameManagerScript::enemywinscore() {}
void GameManagerScript::Playerwinscore() {}
void GameManagerScript::judgeresult1() {}
void GameManagerScript::judgeresult2() {}
void GameManagerScript::judgeresult3() {}

}  // namespace game
