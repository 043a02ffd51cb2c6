// Menu screens and fight entry: the store, customisation, opponent selection, career and gym
// screens, both fight starts and the way back after a result.
#include <initializer_list>
#include <string>

#include "game/EnemyScript.h"
#include "game/EnemySelectionScript.h"
#include "game/GameManagerScript.h"
#include "game/LaterScreens.h"
#include "game/PlayerScript.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {

// The component a designer-set object must carry; a missing one is a scene fault, reported like
// an empty reference.
template <class T>
T& part(const Ptr<GameObject>& o, const char* what) {
  T* c = o->getComponent<T>();
  if (!c) throw engine::MissingReference(std::string(what) + " lacks a needed component");
  return *c;
}

// Objects are switched in the order listed.
void off(std::initializer_list<const Ptr<GameObject>*> objects) {
  for (const Ptr<GameObject>* o : objects) (*o)->setActive(false);
}
void on(std::initializer_list<const Ptr<GameObject>*> objects) {
  for (const Ptr<GameObject>* o : objects) (*o)->setActive(true);
}

}  // namespace

// ---------------------------------------------------------------- store

void GameManagerScript::StoreEnable() {
  fog();
  off({&characterSelectionmodel, &characterSelectionUI, &CSItems, &Carrer_UI, &Gym_UI, &Mirror,
       &Gym, &championshipUI, &weightliftui, &sandbagui});
  gameplaytype = Gameplaytype::MainMenu;
  off({&punchbagui, &OpponentSelection_UI, &Opponentselection});
  on({&Stadiumstage});
  off({&gymstage});
  TutorialReset();
  off({&winnerscene, &roundTimer, &TutorialUI, &Tutorial});
  Startfighting();
  music(MainMenuBGM, 1.0f);
  invoke("StoreEnabletest", 2.0f);
  Loadingon();
}

void GameManagerScript::StoreEnabletest() {
  Loadingoff();
  on({&MainMenu});
  off({&MainMenuUI});
  closeSettings();
  on({&StoreUI, &GameplayLights, &MainMenuplayer, &MainMenuEnemy});
}

// ---------------------------------------------------------------- character customisation

void GameManagerScript::characterCustomisation() { invoke("characterCustomisationtest", 0.8f); }

void GameManagerScript::characterCustomisationtest() {
  fog();
  off({&Carrer_UI, &Stadiumstage, &Gym_UI, &Mirror});
  gameplaytype = Gameplaytype::Quickplay;
  off({&Gym, &championshipUI, &weightliftui, &sandbagui, &punchbagui, &OpponentSelection_UI,
       &Opponentselection, &roundTimer, &LevelComplete, &crossads, &winnerscene});
  Stopfighting();
  music(charactercustomBGM, 1.0f);
  off({&MainMenuplayer, &MainMenuEnemy, &MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI, &GameplayLights});
  charactercustomizeduIEnable();
  on({&characterSelectionmodel, &characterSelectionUI, &SelectionLights, &CSItems, &gymstage});
}

void GameManagerScript::charactercustomizeduIEnable() { CSItems->setActive(true); }
void GameManagerScript::charactercustomizeduIDisable() { CSItems->setActive(false); }

// ---------------------------------------------------------------- opponent selection

void GameManagerScript::OpponentSelection() {
  fog();
  off({&Carrer_UI, &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui,
       &punchbagui});
  gameplaytype = Gameplaytype::Quickplay;
  off({&OpponentSelection_UI, &Opponentselection, &roundTimer, &LevelComplete, &crossads,
       &winnerscene});
  Stopfighting();
  music(charactercustomBGM, 1.0f);
  off({&MainMenuplayer, &MainMenuEnemy, &MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI, &GameplayLights});
  charactercustomizeduIDisable();
  off({&characterSelectionmodel, &characterSelectionUI});
  invoke("OpponentSelectiontest", 2.0f);
  Loadingon();
}

void GameManagerScript::OpponentSelectiontest() {
  Loadingoff();
  on({&GameplayLights});
  off({&SelectionLights, &CSItems});
  on({&OpponentSelection_UI, &Opponentselection});
}

// ---------------------------------------------------------------- quick play fight

void GameManagerScript::FightGameplay() {
  EnemyScript::enemywin = false;
  PlayerScript::playerwin = false;
  part<EnemySelectionScript>(opponentScript, "opponentScript").EnemySelection();
  copyEnemyLook();
  invoke("FightGamePlaytest", 2.0f);
  Loadingon();
  off({&Carrer_UI, &gymstage, &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui,
       &punchbagui, &enemyentrance});
  Stopfighting();
  music(charactercustomBGM, 0.8f);
  off({&MainMenuplayer, &MainMenuEnemy, &MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI});
  charactercustomizeduIDisable();
  off({&characterSelectionmodel, &characterSelectionUI, &SelectionLights, &CSItems, &TutorialLights,
       &GameplayLights});
}

void GameManagerScript::FightGamePlaytest() {
  Loadingoff();
  PlayerEntrance();
}

// ---------------------------------------------------------------- career

void GameManagerScript::Carrierenable() { invoke("Carrierenabletest", 0.8f); }

void GameManagerScript::Carrierenabletest() {
  fog();
  off({&carrerfight_UI, &LevelComplete, &crossads, &winnerscene});
  CustomizationCameraMovement::ut = CustomizationCameraMovement::upgradeType::Carrier;
  off({&Gym_UI, &Mirror, &Gym, &weightliftui, &sandbagui, &punchbagui, &Stadiumstage, &gymstage,
       &OpponentSelection_UI, &Opponentselection});
  TutorialReset();
  gameplaytype = Gameplaytype::Carrier;
  off({&TutorialUI, &Tutorial, &winnerscene, &roundTimer});
  Startfighting();
  music(MainMenuBGM, 1.0f);
  off({&MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI, &MainMenuplayer, &MainMenuEnemy});
  Stopfighting();
  on({&Carrer_UI, &GameplayLights, &championshipUI, &champs_UI});
  part<CarrierScript>(Carrierscriptref, "Carrierscriptref").resetcarrier();
}

void GameManagerScript::CarrierFightenable() {
  fog();
  off({&champs_UI});
  CustomizationCameraMovement::ut = CustomizationCameraMovement::upgradeType::Carrier;
  off({&LevelComplete, &crossads, &winnerscene, &Gym_UI, &Mirror, &Gym, &championshipUI,
       &weightliftui, &sandbagui, &punchbagui, &Stadiumstage, &gymstage, &OpponentSelection_UI});
  TutorialReset();
  gameplaytype = Gameplaytype::Carrier;
  off({&TutorialUI, &Tutorial, &winnerscene, &roundTimer});
  Startfighting();
  music(MainMenuBGM, 1.0f);
  off({&MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI});
  EnemySelectionScript::Enemyselect();
  invoke("CarrierFightenabletest", 2.0f);
  Loadingon();
}

void GameManagerScript::CarrierFightenabletest() {
  Loadingoff();
  on({&GameplayLights});
  off({&MainMenuplayer, &MainMenuEnemy});
  on({&Opponentselection});
  Stopfighting();
  on({&Carrer_UI, &carrerfight_UI});
  part<EnemySelectionScript>(opponentScript, "opponentScript").EnemySelection();
}

// The career start leaves the win flags alone; the match start clears them.
void GameManagerScript::careerfight() {
  Loadingon();
  part<EnemySelectionScript>(opponentScript, "opponentScript").EnemySelection();
  copyEnemyLook();
  invoke("careerfightest", 2.0f);
}

void GameManagerScript::careerfightest() {
  Loadingoff();
  PlayerEntrance();
}

// ---------------------------------------------------------------- gym

void GameManagerScript::Gymenable() { invoke("Gymenabletest", 0.8f); }

void GameManagerScript::Gymenabletest() {
  off({&LevelComplete});
  fog();
  TimeUpUIdisable();
  off({&Carrer_UI, &carrerfight_UI, &champs_UI, &championshipUI, &weightliftui, &sandbagui,
       &punchbagui, &Stadiumstage, &OpponentSelection_UI, &Opponentselection});
  TutorialReset();
  gameplaytype = Gameplaytype::Gym;
  off({&TutorialUI, &Tutorial, &winnerscene, &roundTimer});
  Startfighting();
  music(MainMenuBGM, 1.0f);
  off({&MainMenu, &MainMenuUI});
  closeSettings();
  off({&StoreUI, &dailyreward, &MainMenuplayer, &MainMenuEnemy});
  Stopfighting();
  on({&GameplayLights, &Gym_UI, &Mirror, &Gym, &gymstage});
}

void GameManagerScript::TimeUpUIdisable() { off({&timupsand, &timeuppunch, &timeupweight}); }

// ---------------------------------------------------------------- after a result

void GameManagerScript::continuegame() {
  switch (gameplaytype) {
    case Gameplaytype::Carrier:
      Carrierenable();
      break;
    case Gameplaytype::Gym:
      Gymenable();
      break;
    default:
      characterCustomisation();
      break;
  }
}

void GameManagerScript::LevelcompleteInApp() { on({&LevelComplete, &crossads}); }
void GameManagerScript::LevelcompleteInAppRemove() { on({&LevelComplete, &crossads}); }

void GameManagerScript::clocksoundon() { Clocksound->setActive(true); }

}  // namespace game
