#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::ClipRef;
using engine::GameObject;
using engine::Ptr;
using engine::TemplateRef;

// The scene controller of "MainMenu": holds every panel, stage, camera, fighter and sound of the
// game, the game mode, and the operations that switch between screens and run the match. Its
// operations live in several files by topic: menus (GameManagerScript.cpp), screens and fight
// entry (GameManagerScript_screens.cpp), coin rewards (GameManagerScript_rewards.cpp), the match
// sequence (GameManagerScript_match.cpp), knock-downs and results
// (GameManagerScript_results.cpp) and the gym (GameManagerScript_gym.cpp). They all stay here,
// beside this header, rather than in the screens' folders: they are one class, and every screen
// reaches the controller through this one place.
class GameManagerScript : public engine::Behaviour {
 public:
  enum class Gameplaytype : int32_t {
    Tutorial = 0,
    Carrier = 1,
    Quickplay = 2,
    Gym = 3,
    MainMenu = 4
  };

  // ---- shared fields (live for the process, across scene loads) ----
  static Ptr<GameManagerScript> _instnace;
  static Ptr<GameManagerScript> gm;
  static Gameplaytype gameplaytype;
  static bool Matchover;
  static GameManagerScript* Instance() { return _instnace.get(); }
  static void resetShared();

  // ---- designer-set fields, in declaration order ----
  Ptr<GameObject> crossads;
  Ptr<GameObject> doublecash_UI;
  Ptr<GameObject> RateUI;
  Ptr<GameObject> discountonupgrades;
  Ptr<GameObject> LoadingScreen;
  Ptr<GameObject> FlareTitle;
  Ptr<GameObject> Titlemainmenu;
  Ptr<GameObject> StoreUI;
  Ptr<GameObject> Mirror;
  Ptr<GameObject> OpponentSelection_UI;
  Ptr<GameObject> Opponentselection;
  Ptr<GameObject> LevelComplete;
  Ptr<GameObject> winningCamera;
  Ptr<GameObject> winnerscene;
  Ptr<GameObject> winnerplayer;
  Ptr<GameObject> winnerEnemy;
  Ptr<GameObject> winnerplayerreference;
  Ptr<GameObject> winnerenemyreference;
  Ptr<GameObject> eyesclose;
  Ptr<GameObject> playerentrance;
  Ptr<GameObject> enemyentrance;
  Ptr<GameObject> eyerange;
  Ptr<GameObject> Roundgirl;
  Ptr<GameObject> Cameraround;
  Ptr<GameObject> girlwalk;
  Ptr<GameObject> rightknockout;
  Ptr<GameObject> leftknockout;
  Ptr<GameObject> RefreeCutscene;
  Ptr<GameObject> RefreeCutScene2;
  Ptr<GameObject> Match;
  Ptr<GameObject> Player;
  Ptr<GameObject> Enemy;
  Ptr<GameObject> MainMenu;
  Ptr<GameObject> characterSelectionmodel;
  Ptr<GameObject> characterSelectionUI;
  Ptr<GameObject> MainMenuplayer;
  Ptr<GameObject> MainMenuEnemy;
  Ptr<GameObject> PlayerReadytoFight;
  Ptr<GameObject> readyfightplayer;
  Ptr<GameObject> EnemyReadytoFight;
  Ptr<GameObject> ReadyFight;
  Ptr<GameObject> CSItems;
  Ptr<GameObject> SelectionLights;
  Ptr<GameObject> SpinnerUI;
  Ptr<GameObject> dailyreward;
  Ptr<GameObject> Carrer_UI;
  Ptr<GameObject> carrerfight_UI;
  Ptr<GameObject> champs_UI;
  Ptr<GameObject> Gym_UI;
  Ptr<GameObject> Gym;
  Ptr<GameObject> championshipUI;
  Ptr<GameObject> timupsand;
  Ptr<GameObject> timeuppunch;
  Ptr<GameObject> timeupweight;
  Ptr<GameObject> weightliftdisplay;
  Ptr<GameObject> sandbagdisplay;
  Ptr<GameObject> punchbagdisplay;
  Ptr<GameObject> weightliftui;
  Ptr<GameObject> sandbagui;
  Ptr<GameObject> punchbagui;
  Ptr<GameObject> weightlifttimer;
  Ptr<GameObject> sanbagtimer;
  Ptr<GameObject> punchbagtimer;
  Ptr<GameObject> Carrierscriptref;
  Ptr<GameObject> MainMenuUI;
  Ptr<GameObject> hearbeataudiosource;
  Ptr<GameObject> beepaudiosource;
  Ptr<GameObject> PlayerwinText;
  Ptr<GameObject> EnemywinText;
  Ptr<GameObject> Stadiumstage;
  Ptr<GameObject> gymstage;
  Ptr<GameObject> gymmodels;
  Ptr<GameObject> weightliftplayer;
  Ptr<GameObject> sandbagplayer;
  Ptr<GameObject> sandbag;
  Ptr<GameObject> punchbag;
  Ptr<GameObject> punchbagplayer;
  Ptr<GameObject> Tutorial;
  Ptr<GameObject> TutorialUI;
  Ptr<GameObject> TutorialLights;
  Ptr<GameObject> Gameplay;
  Ptr<GameObject> GameplayLights;
  Ptr<GameObject> GameplayUI;
  TemplateRef GameplayEyes_UI;
  Ptr<GameObject> Entrance;
  Ptr<GameObject> Entrancewalkstart;
  TemplateRef flameparticle;
  Ptr<GameObject> roundTimer;
  Ptr<GameObject> refreecameraheadshake;
  std::vector<int> hairstyleprice;
  std::vector<int> Beardprice;
  std::vector<int> mustacheprice;
  std::vector<int> chestTatooprice;
  std::vector<int> shoulderTatooprice;
  std::vector<int> backTatooprice;
  std::vector<int> glovesprice;
  std::vector<int> Beltprice;
  std::vector<int> groinprotectorprice;
  std::vector<int> shoesprice;
  std::vector<int> Trunkprice;
  std::vector<int> HairColorprice;
  std::vector<int> skincolorprice;
  Ptr<engine::AudioSource> BGM;
  Ptr<engine::AudioSource> fightingAudiosource;
  ClipRef MainMenuBGM;
  ClipRef RoundSounds;
  ClipRef fightsound;
  ClipRef charactercustomBGM;
  ClipRef bellsoundstart;
  ClipRef bellsoundend;
  std::vector<ClipRef> countDown;
  std::string spinnerTriggerName;
  int32_t fightingRound = 0;
  std::vector<Ptr<GameObject>> judge1player, judge2player, judge3player;
  std::vector<Ptr<GameObject>> judge1enemy, judge2enemy, judge3enemy;
  Ptr<GameObject> judge1playertotalscore, judge2playertotalscore, judge3playertotalscore;
  Ptr<GameObject> judge1enemytotalscore, judge2enemytotalscore, judge3enemytotalscore;
  std::vector<Ptr<GameObject>> eyes;
  std::vector<Ptr<GameObject>> Tutorialdelete;
  Ptr<GameObject> Refree;
  Ptr<GameObject> circlescript;
  Ptr<GameObject> RefreeCamScript;
  Ptr<GameObject> Clocksound;
  Ptr<GameObject> InAppLevelcomplete;
  Ptr<GameObject> Tutorialplayer;
  Ptr<GameObject> tutorialEnemy;
  Ptr<GameObject> judge1, judge2, judge3;
  Ptr<GameObject> result;
  Ptr<GameObject> continuebutton;
  Ptr<GameObject> doublePoint;
  Ptr<GameObject> opponentScript;
  int32_t timercount = 0;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;

  void Start() override;
  void Update() override;

  // ---- start-up, main menu, back key (GameManagerScript.cpp) ----
  void StartGame();
  void MainMenuEnable();
  void MainMenuTitle();
  void dailytitle();
  void Close();
  void Cancel();
  void Loadingon();
  void Loadingoff();
  void backbuttontest();
  void TutorialReset();
  void Startfighting();
  void Stopfighting();
  void LevelUp();
  void LevelDown();
  void test1();
  void test2();
  void test3();
  void test4();
  void moreGames();

  // ---- menu screens and fight entry (GameManagerScript_screens.cpp) ----
  void StoreEnable();
  void StoreEnabletest();
  void characterCustomisation();
  void characterCustomisationtest();
  void charactercustomizeduIEnable();
  void charactercustomizeduIDisable();
  void OpponentSelection();
  void OpponentSelectiontest();
  void FightGameplay();
  void FightGamePlaytest();
  void Carrierenable();
  void Carrierenabletest();
  void CarrierFightenable();
  void CarrierFightenabletest();
  void careerfight();
  void careerfightest();
  void Gymenable();
  void Gymenabletest();
  void TimeUpUIdisable();
  void continuegame();
  void LevelcompleteInApp();
  void LevelcompleteInAppRemove();
  void clocksoundon();

  // ---- coin rewards (GameManagerScript_rewards.cpp) ----
  void WatchVideo();
  void WatchVideoSuc();
  void doublecash();
  void DoubleCash();
  void doublecashdisable();

  // ---- daily reward, spinner and rate panel (GameManagerScript_rewards.cpp) ----
  void dailyrewards();
  void dailyrewardenable();
  void SpinnerEnable();
  void spinnerenabletest();
  void spinnerclose();
  void Rate();
  void thankyou();
  void RateButtonEnable();

  // ---- gym and the way back to the main menu (GameManagerScript_gym.cpp) ----
  void GymWeighlifting();
  void GymWeighliftingtest();
  void GymWeightliftingdone();
  void sandbaghit();
  void sandbaghittest();
  void sandbagdone();
  void punchbaghit();
  void punchbaghittest();
  void punchbagdone();
  void backbutton();

  // ---- match sequence (GameManagerScript_match.cpp) ----
  void PlayerEntrance();
  void Playerready();
  void EnemyEntrance();
  void Enemyready();
  void PlayGame();
  void RoundAudio();
  void Roundnum();
  void Fight();
  void roundfinish();
  void regainFullEnergy();
  void reattacking();
  void playerdisable();
  void rematch();
  void timerstop();
  void timerrestart();
  void clocksoundoff();

  // ---- knock-downs, count and results (GameManagerScript_results.cpp) ----
  void refreecutscene();
  void resetCountDown();
  void CountDown();
  void countdown2();
  void countdownAudio();
  void cancelcountdown();
  void beepsoundon();
  void beepaudio();
  void EnemyGetupEnergy();
  void EnemyNotGetupEnergy();
  void refreesecondcutscene();
  void regainEnergy();
  void eyesclosescene();
  void EnemywinScene();
  void PlayerwinScene();
  void enemywinscore();
  void Playerwinscore();
  void judgeresult1();
  void judgeresult2();
  void judgeresult3();

 private:
  // Shared steps of the screen operations.
  void fog();
  void music(const ClipRef& clip, float volume);
  void closeSettings();
  void copyEnemyLook();
  void destroyEyesOverlay();
  // Ends a knock-down or round-break scene: the fighters back on with `full` or half energy.
  void backInTheRing(bool full);
  // Steps of both result scenes; claimResult is false once this match has a result.
  bool claimResult();
  void openResultPanel();
  void announceResult(const char* line);
  // The career's way in from the menus, shared by its two screens.
  void enterCareer();
  void leaveMainMenu(float volume);
  // The other screens off and the stadium stage back, as both ways to the main menu begin.
  void resetToMenuStage();
  void endKnockdownView();
  // Starts a workout unless its key says it is used today.
  bool workoutAvailable(const char* key);

  // Set once this match has shown and paid its result; the knock-down steps that would bring
  // the fighters back, and a second result, then do nothing. Cleared when a match begins.
  bool resultShown_ = false;
};

}  // namespace game
