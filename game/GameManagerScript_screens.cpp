// Menu screens and fight entry: the store, customisation, opponent selection, career and gym
// screens, both fight starts and the way back after a result.
#include <initializer_list>
#include <string>

#include "game/GameManagerScript.h"
#include "game/Switches.h"
#include "game/career/CarrierScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/store/CustomizationCameraMovement.h"
#include "platform/engine/Engine.h"

namespace game {

// ---------------------------------------------------------------- store

void GameManagerScript::StoreEnable() {
  // Works in two steps, as the other screens with a loading view do: this one clears the old
  // screen and puts the loading view up, and StoreEnabletest shows the new one 2 seconds later.
  fog();
  switchObjects({&characterSelectionmodel, &characterSelectionUI, &CSItems, &Carrer_UI, &Gym_UI,
                 &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui},
                false);
  // continuegame has no case for MainMenu, so with this value it would take the default way to
  // customisation.
  gameplaytype = Gameplaytype::MainMenu;
  switchObjects({&punchbagui, &OpponentSelection_UI, &Opponentselection}, false);
  switchObjects({&Stadiumstage}, true);
  switchObjects({&gymstage}, false);
  TutorialReset();
  switchObjects({&winnerscene, &roundTimer, &TutorialUI, &Tutorial}, false);
  Startfighting();
  music(MainMenuBGM, 1.0f);
  invoke("StoreEnabletest", 2.0f);
  Loadingon();
}

void GameManagerScript::StoreEnabletest() {
  Loadingoff();
  // The store stands on the main menu's stage: MainMenu comes on while its MainMenuUI stays off.
  switchObjects({&MainMenu}, true);
  switchObjects({&MainMenuUI}, false);
  closeSettings();
  switchObjects({&StoreUI, &GameplayLights, &MainMenuplayer, &MainMenuEnemy}, true);
}

// ---------------------------------------------------------------- character customisation

void GameManagerScript::characterCustomisation() { invoke("characterCustomisationtest", 0.8f); }

// Builds the customisation screen in one go, 0.8 seconds after the request and with no loading
// view. It is also where continuegame leads after a quick play fight.
void GameManagerScript::characterCustomisationtest() {
  fog();
  switchObjects({&Carrer_UI, &Stadiumstage, &Gym_UI, &Mirror}, false);
  // PlayerwinScene reads this: a Quickplay win pays 300 coins but does not raise the championship
  // level, as a Carrier win does.
  gameplaytype = Gameplaytype::Quickplay;
  switchObjects(
      {&Gym, &championshipUI, &weightliftui, &sandbagui, &punchbagui, &OpponentSelection_UI,
       &Opponentselection, &roundTimer, &LevelComplete, &crossads, &winnerscene},
      false);
  leaveMainMenu(1.0f);
  switchObjects({&StoreUI, &GameplayLights}, false);
  charactercustomizeduIEnable();
  switchObjects(
      {&characterSelectionmodel, &characterSelectionUI, &SelectionLights, &CSItems, &gymstage},
      true);
}

// This pair switches CSItems alone. The selection models, their panel and lights are separate
// objects that callers must switch themselves.
void GameManagerScript::charactercustomizeduIEnable() { CSItems->setActive(true); }
void GameManagerScript::charactercustomizeduIDisable() { CSItems->setActive(false); }

// ---------------------------------------------------------------- opponent selection

// Off the main menu and its sparring pair, to the selection music at `volume`.
void GameManagerScript::leaveMainMenu(float volume) {
  // StoreUI and GameplayLights are not covered here, so each caller switches them off itself. The
  // screens pass 1.0 for the volume and the quick play fight passes 0.8.
  Stopfighting();
  music(charactercustomBGM, volume);
  switchObjects({&MainMenuplayer, &MainMenuEnemy, &MainMenu, &MainMenuUI}, false);
  closeSettings();
}

// Clears the previous screen behind the loading view. Both selection objects go off here even when
// already open, and come on again in OpponentSelectiontest.
void GameManagerScript::OpponentSelection() {
  fog();
  switchObjects(
      {&Carrer_UI, &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui, &punchbagui},
      false);
  gameplaytype = Gameplaytype::Quickplay;
  switchObjects({&OpponentSelection_UI, &Opponentselection, &roundTimer, &LevelComplete, &crossads,
                 &winnerscene},
                false);
  leaveMainMenu(1.0f);
  switchObjects({&StoreUI, &GameplayLights}, false);
  charactercustomizeduIDisable();
  switchObjects({&characterSelectionmodel, &characterSelectionUI}, false);
  invoke("OpponentSelectiontest", 2.0f);
  Loadingon();
}

void GameManagerScript::OpponentSelectiontest() {
  Loadingoff();
  // OpponentSelection put these lights out for the loading time. SelectionLights and CSItems
  // belong to customisation and go off in their place.
  switchObjects({&GameplayLights}, true);
  switchObjects({&SelectionLights, &CSItems}, false);
  switchObjects({&OpponentSelection_UI, &Opponentselection}, true);
}

// ---------------------------------------------------------------- quick play fight

void GameManagerScript::FightGameplay() {
  EnemyScript::enemywin = false;
  PlayerScript::playerwin = false;
  // EnemySelection runs before copyEnemyLook here and in careerfight; keep that order, so that the
  // look is copied after the choice has been applied.
  opponentScript->require<EnemySelectionScript>().EnemySelection();
  copyEnemyLook();
  // The order of scheduling and switching does not matter here, since the delayed call comes only
  // after this method has returned.
  invoke("FightGamePlaytest", 2.0f);
  Loadingon();
  switchObjects({&Carrer_UI, &gymstage, &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui,
                 &sandbagui, &punchbagui, &enemyentrance},
                false);
  leaveMainMenu(0.8f);
  switchObjects({&StoreUI}, false);
  charactercustomizeduIDisable();
  switchObjects({&characterSelectionmodel, &characterSelectionUI, &SelectionLights, &CSItems,
                 &TutorialLights, &GameplayLights},
                false);
}

void GameManagerScript::FightGamePlaytest() {
  Loadingoff();
  // The walk-in begins 2 seconds after FightGameplay and PlayGame follows 16 seconds later, so the
  // first bell rings about 18 seconds after the start.
  PlayerEntrance();
}

// ---------------------------------------------------------------- career

void GameManagerScript::enterCareer() {
  // Common part of the career list and the career fight screen. It calls Startfighting, so a
  // caller that wants the fighting stopped must call Stopfighting afterwards, as both do: one at
  // once, the other in its delayed step.
  TutorialReset();
  // Stays set through the fight, where it makes a win raise the championship level and sends
  // continuegame back to the career list.
  gameplaytype = Gameplaytype::Carrier;
  switchObjects({&TutorialUI, &Tutorial, &winnerscene, &roundTimer}, false);
  Startfighting();
  music(MainMenuBGM, 1.0f);
  switchObjects({&MainMenu, &MainMenuUI}, false);
  closeSettings();
}

void GameManagerScript::Carrierenable() { invoke("Carrierenabletest", 0.8f); }

void GameManagerScript::Carrierenabletest() {
  fog();
  switchObjects({&carrerfight_UI, &LevelComplete, &crossads, &winnerscene}, false);
  CustomizationCameraMovement::ut = CustomizationCameraMovement::upgradeType::Carrier;
  switchObjects({&Gym_UI, &Mirror, &Gym, &weightliftui, &sandbagui, &punchbagui, &Stadiumstage,
                 &gymstage, &OpponentSelection_UI, &Opponentselection},
                false);
  enterCareer();
  switchObjects({&StoreUI, &MainMenuplayer, &MainMenuEnemy}, false);
  // Must come after enterCareer, whose Startfighting would otherwise have the last word.
  Stopfighting();
  switchObjects({&Carrer_UI, &GameplayLights, &championshipUI, &champs_UI}, true);
  // The career script is reset last, once the career panels are switched on.
  Carrierscriptref->require<CarrierScript>().resetcarrier();
}

// Moves from the career list to the fight screen: champs_UI and championshipUI go off here, and
// carrerfight_UI comes on in the delayed step.
void GameManagerScript::CarrierFightenable() {
  fog();
  switchObjects({&champs_UI}, false);
  CustomizationCameraMovement::ut = CustomizationCameraMovement::upgradeType::Carrier;
  switchObjects(
      {&LevelComplete, &crossads, &winnerscene, &Gym_UI, &Mirror, &Gym, &championshipUI,
       &weightliftui, &sandbagui, &punchbagui, &Stadiumstage, &gymstage, &OpponentSelection_UI},
      false);
  enterCareer();
  switchObjects({&StoreUI}, false);
  EnemySelectionScript::Enemyselect();
  invoke("CarrierFightenabletest", 2.0f);
  Loadingon();
}

void GameManagerScript::CarrierFightenabletest() {
  Loadingoff();
  switchObjects({&GameplayLights}, true);
  switchObjects({&MainMenuplayer, &MainMenuEnemy}, false);
  // Only Opponentselection comes on. OpponentSelection_UI, the quick play panel, was switched off
  // in CarrierFightenable and stays off, with carrerfight_UI shown instead.
  switchObjects({&Opponentselection}, true);
  Stopfighting();
  switchObjects({&Carrer_UI, &carrerfight_UI}, true);
  opponentScript->require<EnemySelectionScript>().EnemySelection();
}

// The career start leaves the win flags alone; the match start clears them.
void GameManagerScript::careerfight() {
  // Hides no screens itself, unlike FightGameplay. Carrer_UI stays on behind the loading view
  // until PlayerEntrance switches it off 2 seconds later.
  Loadingon();
  opponentScript->require<EnemySelectionScript>().EnemySelection();
  copyEnemyLook();
  invoke("careerfightest", 2.0f);
}

void GameManagerScript::careerfightest() {
  Loadingoff();
  PlayerEntrance();
}

// ---------------------------------------------------------------- gym

void GameManagerScript::Gymenable() { invoke("Gymenabletest", 0.8f); }

// Puts the gym back to its starting state: workout panels and used-up notices off, then the hall,
// its panel and the mirror on. GymWeightliftingdone restores the same three after a workout.
void GameManagerScript::Gymenabletest() {
  switchObjects({&LevelComplete}, false);
  fog();
  TimeUpUIdisable();
  switchObjects({&Carrer_UI, &carrerfight_UI, &champs_UI, &championshipUI, &weightliftui,
                 &sandbagui, &punchbagui, &Stadiumstage, &OpponentSelection_UI, &Opponentselection},
                false);
  TutorialReset();
  // With this value continuegame leads back to the gym.
  gameplaytype = Gameplaytype::Gym;
  switchObjects({&TutorialUI, &Tutorial, &winnerscene, &roundTimer}, false);
  Startfighting();
  music(MainMenuBGM, 1.0f);
  switchObjects({&MainMenu, &MainMenuUI}, false);
  closeSettings();
  switchObjects({&StoreUI, &dailyreward, &MainMenuplayer, &MainMenuEnemy}, false);
  // Follows Startfighting above for the same reason as in the career list: the later call decides.
  Stopfighting();
  switchObjects({&GameplayLights, &Gym_UI, &Mirror, &Gym, &gymstage}, true);
}

// Clears the notices of all three workouts at once, so starting or finishing one leaves no notice
// of another on screen.
void GameManagerScript::TimeUpUIdisable() {
  switchObjects({&timupsand, &timeuppunch, &timeupweight}, false);
}

// ---------------------------------------------------------------- after a result

void GameManagerScript::continuegame() {
  // The result's panel would otherwise come back at its 5 s mark over the screen opened here.
  cancelInvoke("LevelcompleteInApp");
  // The type was set by the screen the fight was started from. Each branch only schedules its
  // screen, so the result stays up for another 0.8 seconds. Quickplay and MainMenu both take the
  // default.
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

// announceResult schedules this at 5 seconds, but judgeresult3 brings the continue button at 3. A
// tap in between is why continuegame cancels the call.
void GameManagerScript::LevelcompleteInApp() { switchObjects({&LevelComplete, &crossads}, true); }
void GameManagerScript::LevelcompleteInAppRemove() {
  switchObjects({&LevelComplete, &crossads}, true);
}

// Stays on until clocksoundoff, which both result scenes call so that the sound does not run on
// under the result.
void GameManagerScript::clocksoundon() { Clocksound->setActive(true); }

}  // namespace game
