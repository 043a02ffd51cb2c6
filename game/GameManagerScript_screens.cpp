// Menu screens and fight entry: the store, customisation, opponent selection, career and gym screens,
// both fight starts and the way back after a result.
#include "game/GameManagerScript.h"

#include "platform/engine/Engine.h"

namespace game {

void GameManagerScript::StoreEnable() {}
void GameManagerScript::StoreEnabletest() {}
void GameManagerScript::characterCustomisation() {}
void GameManagerScript::characterCustomisationtest() {}
void GameManagerScript::charactercustomizeduIEnable() {}
void GameManagerScript::charactercustomizeduIDisable() {}
void GameManagerScript::OpponentSelection() {}
void GameManagerScript::OpponentSelectiontest() {}
void GameManagerScript::FightGameplay() {}
void GameManagerScript::FightGamePlaytest() {}
void GameManagerScript::Carrierenable() {}
void GameManagerScript::Carrierenabletest() {}
void GameManagerScript::CarrierFightenable() {}
void GameManagerScript::CarrierFightenabletest() {}
void GameManagerScript::careerfight() {}
void GameManagerScript::careerfightest() {}
void GameManagerScript::Gymenable() {}
void GameManagerScript::Gymenabletest() {}
void GameManagerScript::TimeUpUIdisable() {}
void GameManagerScript::continuegame() {}
void GameManagerScript::LevelcompleteInApp() {}
void GameManagerScript::LevelcompleteInAppRemove() {}
void GameManagerScript::clocksoundon() {}

}  // namespace game
