/*
 * Starts the scene controller, brings up the main menu or the tutorial, and gives developers a way
 * to set the championship level. Start publishes the instance and runs StartGame, which reads the
 * FirstTimeUser key: a first launch enters the tutorial at once, a later one queues the menu and
 * its title by name. Screens change by turning groups of objects on and off, so each way into the
 * menu first turns the other screens off and cancels the tutorial's delayed calls. The mode and
 * instance references are static and shared with other screens, while progress and the enemy's
 * look go through the engine's store.
 */
#include "game/GameManagerScript.h"

#include <initializer_list>

#include "game/Switches.h"
#include "game/menus/EnemyScriptMenu.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/menus/PlayerScriptMenu.h"
#include "game/menus/SoundSystem.h"
#include "game/save/Keys.h"
#include "game/tutorial/EnemyScriptTutorial.h"
#include "game/tutorial/PlayerScriptTutorial.h"
#include "game/tutorial/RefreeCameraScript.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "publisher/sdk/PelanSdk.h"

namespace game {

// Both statics refer to the same controller but are set at different points: _instnace in Start,
// gm on each run of StartGame. Instance() returns the first.
Ptr<GameManagerScript> GameManagerScript::_instnace;
Ptr<GameManagerScript> GameManagerScript::gm;
// A fresh process starts in Tutorial mode. For a returning player it stays so until MainMenuEnable
// runs and resetToMenuStage changes it to MainMenu.
GameManagerScript::Gameplaytype GameManagerScript::gameplaytype =
    GameManagerScript::Gameplaytype::Tutorial;
bool GameManagerScript::Matchover = false;

// Statics survive a scene load, so they are put back by hand. The values must match the
// initialisers above.
void GameManagerScript::resetShared() {
  _instnace = nullptr;
  gm = nullptr;
  gameplaytype = Gameplaytype::Tutorial;
  Matchover = false;
}

// fightingRound, timercount and resultShown_ are left out because they are run-time state that
// starts from the defaults in the header.
void GameManagerScript::describe(engine::Fields& f) {
  FIELD(crossads);
  FIELD(doublecash_UI);
  FIELD(RateUI);
  FIELD(discountonupgrades);
  FIELD(LoadingScreen);
  FIELD(FlareTitle);
  FIELD(Titlemainmenu);
  FIELD(StoreUI);
  FIELD(Mirror);
  FIELD(OpponentSelection_UI);
  FIELD(Opponentselection);
  FIELD(LevelComplete);
  FIELD(winningCamera);
  FIELD(winnerscene);
  FIELD(winnerplayer);
  FIELD(winnerEnemy);
  FIELD(winnerplayerreference);
  FIELD(winnerenemyreference);
  FIELD(eyesclose);
  FIELD(playerentrance);
  FIELD(enemyentrance);
  FIELD(eyerange);
  FIELD(Roundgirl);
  FIELD(Cameraround);
  FIELD(girlwalk);
  FIELD(rightknockout);
  FIELD(leftknockout);
  FIELD(RefreeCutscene);
  FIELD(RefreeCutScene2);
  FIELD(Match);
  FIELD(Player);
  FIELD(Enemy);
  FIELD(MainMenu);
  FIELD(characterSelectionmodel);
  FIELD(characterSelectionUI);
  FIELD(MainMenuplayer);
  FIELD(MainMenuEnemy);
  FIELD(PlayerReadytoFight);
  FIELD(readyfightplayer);
  FIELD(EnemyReadytoFight);
  FIELD(ReadyFight);
  FIELD(CSItems);
  FIELD(SelectionLights);
  FIELD(SpinnerUI);
  FIELD(dailyreward);
  FIELD(Carrer_UI);
  FIELD(carrerfight_UI);
  FIELD(champs_UI);
  FIELD(Gym_UI);
  FIELD(Gym);
  FIELD(championshipUI);
  FIELD(timupsand);
  FIELD(timeuppunch);
  FIELD(timeupweight);
  FIELD(weightliftdisplay);
  FIELD(sandbagdisplay);
  FIELD(punchbagdisplay);
  FIELD(weightliftui);
  FIELD(sandbagui);
  FIELD(punchbagui);
  FIELD(weightlifttimer);
  FIELD(sanbagtimer);
  FIELD(punchbagtimer);
  FIELD(Carrierscriptref);
  FIELD(MainMenuUI);
  FIELD(hearbeataudiosource);
  FIELD(beepaudiosource);
  FIELD(PlayerwinText);
  FIELD(EnemywinText);
  FIELD(Stadiumstage);
  FIELD(gymstage);
  FIELD(gymmodels);
  FIELD(weightliftplayer);
  FIELD(sandbagplayer);
  FIELD(sandbag);
  FIELD(punchbag);
  FIELD(punchbagplayer);
  FIELD(Tutorial);
  FIELD(TutorialUI);
  FIELD(TutorialLights);
  FIELD(Gameplay);
  FIELD(GameplayLights);
  FIELD(GameplayUI);
  FIELD(GameplayEyes_UI);
  FIELD(Entrance);
  FIELD(Entrancewalkstart);
  FIELD(flameparticle);
  FIELD(roundTimer);
  FIELD(refreecameraheadshake);
  FIELD(hairstyleprice);
  FIELD(Beardprice);
  FIELD(mustacheprice);
  FIELD(chestTatooprice);
  FIELD(shoulderTatooprice);
  FIELD(backTatooprice);
  FIELD(glovesprice);
  FIELD(Beltprice);
  FIELD(groinprotectorprice);
  FIELD(shoesprice);
  FIELD(Trunkprice);
  FIELD(HairColorprice);
  FIELD(skincolorprice);
  FIELD(BGM);
  FIELD(fightingAudiosource);
  FIELD(MainMenuBGM);
  FIELD(RoundSounds);
  FIELD(fightsound);
  FIELD(charactercustomBGM);
  FIELD(bellsoundstart);
  FIELD(bellsoundend);
  FIELD(countDown);
  FIELD(judge1player);
  FIELD(judge2player);
  FIELD(judge3player);
  FIELD(judge1enemy);
  FIELD(judge2enemy);
  FIELD(judge3enemy);
  FIELD(judge1playertotalscore);
  FIELD(judge2playertotalscore);
  FIELD(judge3playertotalscore);
  FIELD(judge1enemytotalscore);
  FIELD(judge2enemytotalscore);
  FIELD(judge3enemytotalscore);
  FIELD(eyes);
  FIELD(Tutorialdelete);
  FIELD(Refree);
  FIELD(circlescript);
  FIELD(RefreeCamScript);
  FIELD(Clocksound);
  FIELD(InAppLevelcomplete);
  FIELD(Tutorialplayer);
  FIELD(tutorialEnemy);
  FIELD(judge1);
  FIELD(judge2);
  FIELD(judge3);
  FIELD(result);
  FIELD(continuebutton);
  FIELD(doublePoint);
  FIELD(opponentScript);
}

// Covers the operations of the whole class, including those the header places in other files.
// Delayed calls name their target by string, such as "dailytitle" in MainMenuTitle, so the
// compiler does not notice when a renamed method and its string drift apart. The table is built
// once, on the first call.
const engine::OpTable& GameManagerScript::operations() const {
  static const auto table = engine::OpTable::of<GameManagerScript>({
      {"StartGame", &GameManagerScript::StartGame},
      {"MainMenuEnable", &GameManagerScript::MainMenuEnable},
      {"MainMenuTitle", &GameManagerScript::MainMenuTitle},
      {"dailytitle", &GameManagerScript::dailytitle},
      {"Close", &GameManagerScript::Close},
      {"Cancel", &GameManagerScript::Cancel},
      {"Loadingon", &GameManagerScript::Loadingon},
      {"Loadingoff", &GameManagerScript::Loadingoff},
      {"backbuttontest", &GameManagerScript::backbuttontest},
      {"TutorialReset", &GameManagerScript::TutorialReset},
      {"Startfighting", &GameManagerScript::Startfighting},
      {"Stopfighting", &GameManagerScript::Stopfighting},
      {"LevelUp", &GameManagerScript::LevelUp},
      {"LevelDown", &GameManagerScript::LevelDown},
      {"test1", &GameManagerScript::test1},
      {"test2", &GameManagerScript::test2},
      {"test3", &GameManagerScript::test3},
      {"test4", &GameManagerScript::test4},
      {"moreGames", &GameManagerScript::moreGames},
      {"StoreEnable", &GameManagerScript::StoreEnable},
      {"StoreEnabletest", &GameManagerScript::StoreEnabletest},
      {"characterCustomisation", &GameManagerScript::characterCustomisation},
      {"characterCustomisationtest", &GameManagerScript::characterCustomisationtest},
      {"charactercustomizeduIEnable", &GameManagerScript::charactercustomizeduIEnable},
      {"charactercustomizeduIDisable", &GameManagerScript::charactercustomizeduIDisable},
      {"OpponentSelection", &GameManagerScript::OpponentSelection},
      {"OpponentSelectiontest", &GameManagerScript::OpponentSelectiontest},
      {"FightGameplay", &GameManagerScript::FightGameplay},
      {"FightGamePlaytest", &GameManagerScript::FightGamePlaytest},
      {"Carrierenable", &GameManagerScript::Carrierenable},
      {"Carrierenabletest", &GameManagerScript::Carrierenabletest},
      {"CarrierFightenable", &GameManagerScript::CarrierFightenable},
      {"CarrierFightenabletest", &GameManagerScript::CarrierFightenabletest},
      {"careerfight", &GameManagerScript::careerfight},
      {"careerfightest", &GameManagerScript::careerfightest},
      {"Gymenable", &GameManagerScript::Gymenable},
      {"Gymenabletest", &GameManagerScript::Gymenabletest},
      {"TimeUpUIdisable", &GameManagerScript::TimeUpUIdisable},
      {"continuegame", &GameManagerScript::continuegame},
      {"LevelcompleteInApp", &GameManagerScript::LevelcompleteInApp},
      {"LevelcompleteInAppRemove", &GameManagerScript::LevelcompleteInAppRemove},
      {"clocksoundon", &GameManagerScript::clocksoundon},
      {"WatchVideo", &GameManagerScript::WatchVideo},
      {"WatchVideoSuc", &GameManagerScript::WatchVideoSuc},
      {"doublecash", &GameManagerScript::doublecash},
      {"DoubleCash", &GameManagerScript::DoubleCash},
      {"doublecashdisable", &GameManagerScript::doublecashdisable},
      {"dailyrewards", &GameManagerScript::dailyrewards},
      {"dailyrewardenable", &GameManagerScript::dailyrewardenable},
      {"SpinnerEnable", &GameManagerScript::SpinnerEnable},
      {"spinnerenabletest", &GameManagerScript::spinnerenabletest},
      {"spinnerclose", &GameManagerScript::spinnerclose},
      {"Rate", &GameManagerScript::Rate},
      {"thankyou", &GameManagerScript::thankyou},
      {"RateButtonEnable", &GameManagerScript::RateButtonEnable},
      {"GymWeighlifting", &GameManagerScript::GymWeighlifting},
      {"GymWeighliftingtest", &GameManagerScript::GymWeighliftingtest},
      {"GymWeightliftingdone", &GameManagerScript::GymWeightliftingdone},
      {"sandbaghit", &GameManagerScript::sandbaghit},
      {"sandbaghittest", &GameManagerScript::sandbaghittest},
      {"sandbagdone", &GameManagerScript::sandbagdone},
      {"punchbaghit", &GameManagerScript::punchbaghit},
      {"punchbaghittest", &GameManagerScript::punchbaghittest},
      {"punchbagdone", &GameManagerScript::punchbagdone},
      {"backbutton", &GameManagerScript::backbutton},
      {"PlayerEntrance", &GameManagerScript::PlayerEntrance},
      {"Playerready", &GameManagerScript::Playerready},
      {"EnemyEntrance", &GameManagerScript::EnemyEntrance},
      {"Enemyready", &GameManagerScript::Enemyready},
      {"PlayGame", &GameManagerScript::PlayGame},
      {"RoundAudio", &GameManagerScript::RoundAudio},
      {"Roundnum", &GameManagerScript::Roundnum},
      {"Fight", &GameManagerScript::Fight},
      {"roundfinish", &GameManagerScript::roundfinish},
      {"regainFullEnergy", &GameManagerScript::regainFullEnergy},
      {"reattacking", &GameManagerScript::reattacking},
      {"playerdisable", &GameManagerScript::playerdisable},
      {"rematch", &GameManagerScript::rematch},
      {"timerstop", &GameManagerScript::timerstop},
      {"timerrestart", &GameManagerScript::timerrestart},
      {"clocksoundoff", &GameManagerScript::clocksoundoff},
      {"refreecutscene", &GameManagerScript::refreecutscene},
      {"resetCountDown", &GameManagerScript::resetCountDown},
      {"CountDown", &GameManagerScript::CountDown},
      {"countdown2", &GameManagerScript::countdown2},
      {"countdownAudio", &GameManagerScript::countdownAudio},
      {"cancelcountdown", &GameManagerScript::cancelcountdown},
      {"beepsoundon", &GameManagerScript::beepsoundon},
      {"beepaudio", &GameManagerScript::beepaudio},
      {"EnemyGetupEnergy", &GameManagerScript::EnemyGetupEnergy},
      {"EnemyNotGetupEnergy", &GameManagerScript::EnemyNotGetupEnergy},
      {"refreesecondcutscene", &GameManagerScript::refreesecondcutscene},
      {"regainEnergy", &GameManagerScript::regainEnergy},
      {"eyesclosescene", &GameManagerScript::eyesclosescene},
      {"EnemywinScene", &GameManagerScript::EnemywinScene},
      {"PlayerwinScene", &GameManagerScript::PlayerwinScene},
      {"enemywinscore", &GameManagerScript::enemywinscore},
      {"Playerwinscore", &GameManagerScript::Playerwinscore},
      {"judgeresult1", &GameManagerScript::judgeresult1},
      {"judgeresult2", &GameManagerScript::judgeresult2},
      {"judgeresult3", &GameManagerScript::judgeresult3},
  });
  return table;
}

namespace {

// A missing SDK object is a broken scene: report it through the engine's boundary
// like any other missing reference instead of following a null pointer.
publisher::PelanSdk& sdk() {
  publisher::PelanSdk* s = publisher::PelanSdk::Instance();
  if (!s) throw engine::MissingReference("no PelanSdk object in the scene");
  return *s;
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void GameManagerScript::fog() { engine().renderSettings().fogDensity = 0.05f; }

// The clip goes in before play so that the new track is the one that starts. There is one BGM
// source, so each call replaces the track before it, and the volume stays in force until the next
// call.
void GameManagerScript::music(const ClipRef& clip, float volume) {
  BGM->clip = clip;
  BGM->play();
  BGM->setVolume(volume);
}

// SoundSystem is looked up on the controller's own game object, so the two components have to sit
// together.
void GameManagerScript::closeSettings() { gameObject().require<SoundSystem>().SoundClose(); }

// Saves the eleven parts of the selected look, for example shoesselected 3 becomes 3 under
// Enemyshoesselected. enemyindex is not part of the look and is not copied. A new part needs a
// static, a reset in resetShared and a line here.
void GameManagerScript::copyEnemyLook() {
  using E = EnemySelectionScript;
  auto& s = engine().store();
  s.setInt(keys::Enemybeardselected, E::enemybeardselected);
  s.setInt(keys::Enemyhairselected, E::enemyhairstyleselected);
  s.setInt(keys::Enemymoustacheselected, E::enemymustacheselected);
  s.setInt(keys::Enemygolvesselected, E::gloveselected);
  s.setInt(keys::Enemyskinselected, E::skincolorSelected);
  s.setInt(keys::Enemyshoesselected, E::shoesselected);
  s.setInt(keys::EnemyTrunkSelected, E::trunkselected);
  s.setInt(keys::EnemybackTatooSelected, E::backtatooselected);
  s.setInt(keys::EnemyshoulderTatooSelected, E::shouldertatooselected);
  s.setInt(keys::EnemychestTatooSelected, E::chesttatooselected);
  s.setInt(keys::Enemyhaircolor, E::haircolorselected);
}

// Having no object with the tag is a normal case and does nothing. Each call destroys at most one
// overlay.
void GameManagerScript::destroyEyesOverlay() {
  if (GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
}

// ---------------------------------------------------------------- start-up and main menu

void GameManagerScript::Start() {
  // Set before StartGame, so whatever that sets off can already reach the controller through
  // Instance().
  _instnace = Ptr<GameManagerScript>(this);
  StartGame();
}

// Can also be run by name, not just from Start, so it clears the state of an earlier run before it
// picks a branch.
void GameManagerScript::StartGame() {
  timercount = 0;
  Matchover = false;
  gm = Ptr<GameManagerScript>(this);
  // Goes before the branch because both launches need the result, knock-down, career and gym
  // objects off.
  switchObjects({&LevelComplete, &crossads, &RefreeCutscene, &RefreeCutScene2, &hearbeataudiosource,
                 &Roundgirl, &rightknockout, &beepaudiosource, &leftknockout, &roundTimer,
                 &Carrer_UI, &carrerfight_UI, &champs_UI, &Gym_UI, &Gym, &championshipUI},
                false);

  auto& s = engine().store();
  // The default 0 makes a store without the key count as a first launch. Any other value means the
  // player has been here before.
  if (s.getInt(keys::FirstTimeUser, 0) != 0) {
    // Returning player: the menu comes up after the intro pause; the mode stays as it is.
    TutorialReset();
    // Comes after TutorialReset, which has by then cancelled the delayed calls that could act on
    // these objects.
    switchObjects({&TutorialUI, &Tutorial, &OpponentSelection_UI, &Opponentselection}, false);
    // The title has to follow the menu, because MainMenuEnable turns FlareTitle off on its way
    // through resetToMenuStage. With delays of 5 and 6 the title shows one unit after the menu,
    // and dailytitle, queued 2 later, hides it at 8.
    invoke("MainMenuEnable", 5);
    invoke("MainMenuTitle", 6);
    return;
  }

  // First launch: straight into the tutorial. The flag is written now, so leaving the tutorial
  // unfinished still makes the next launch a returning one.
  gameplaytype = Gameplaytype::Tutorial;
  s.setInt(keys::FirstTimeUser, 1);
  switchObjects({&Tutorial, &TutorialUI}, true);
  Gameplay->setActive(false);
  TutorialLights->setActive(true);
  // No delayed menu call is queued in this branch, so the menu stays off until some operation asks
  // for it.
  switchObjects({&MainMenu, &MainMenuUI}, false);
  closeSettings();
  switchObjects({&StoreUI, &OpponentSelection_UI, &Opponentselection}, false);
}

// Escape counts as quit only while the main menu panel is on; on other screens this method ignores
// it.
void GameManagerScript::Update() {
  if (MainMenuUI->activeSelf() && engine().input().keyDown(engine::Key::Escape)) {
    // The SDK object is looked up only at this moment, so its absence shows up on the key press
    // and not at start-up. The exception then leaves Update before the tiers below are written.
    sdk().OnQuitGame();
    log("PelanSdk.Instance.OnQuitGame()");
  }

  // Runs on each update, whether or not Escape was pressed. The level setters further down write
  // just the championship key and make no such call themselves.
  keys::writeChampionshipTiers(engine().store());
}

// Turns off the selection, career and gym screens and sets the mode. It does not turn the menu
// itself on; the caller does that afterwards, so that no other screen is left showing over it.
void GameManagerScript::resetToMenuStage() {
  switchObjects({&characterSelectionmodel, &characterSelectionUI, &CSItems, &FlareTitle, &Carrer_UI,
                 &Gym_UI, &Mirror, &Gym, &championshipUI, &weightliftui, &sandbagui},
                false);
  // This is where a returning player's mode leaves its start value, or the value of the last
  // activity.
  gameplaytype = Gameplaytype::MainMenu;
  switchObjects({&punchbagui, &OpponentSelection_UI, &Opponentselection}, false);
  // The two stages are switched as a pair, so a visit to the gym does not leave both showing.
  Stadiumstage->setActive(true);
  gymstage->setActive(false);
  // Needed even when the tutorial was not finished: a step still waiting on a delay would
  // otherwise fire while the menu is up.
  TutorialReset();
}

// The full way into the menu: other screens off, then music, then the menu on. It leaves the title
// off, so callers that want it run MainMenuTitle afterwards.
void GameManagerScript::MainMenuEnable() {
  fog();
  dailyreward->setActive(true);
  resetToMenuStage();
  // These belong to the match, its result and the tutorial, and resetToMenuStage does not cover
  // them.
  switchObjects({&LevelComplete, &crossads, &winnerscene, &roundTimer, &TutorialUI, &Tutorial},
                false);
  Startfighting();
  music(MainMenuBGM, 1);
  // Turning MainMenuUI on also makes Update start to react to Escape.
  switchObjects({&MainMenu, &MainMenuUI}, true);
  closeSettings();
  StoreUI->setActive(false);
  switchObjects({&GameplayLights, &MainMenuplayer, &MainMenuEnemy}, true);
}

// Run it after MainMenuEnable, never before, since that call hides FlareTitle. The flare is shown
// for 2 and then taken down by dailytitle.
void GameManagerScript::MainMenuTitle() {
  log("yes");
  FlareTitle->setActive(true);
  Titlemainmenu->require<engine::Animator>().play("Title");
  invoke("dailytitle", 2);
}

void GameManagerScript::dailytitle() { FlareTitle->setActive(false); }

// Opens the menu at once, without the waits StartGame uses. Swapping the two calls would hide the
// title within the same call that showed it.
void GameManagerScript::Close() {
  MainMenuEnable();
  MainMenuTitle();
}

// Works like Close, but first hides the discount panel, which MainMenuEnable does not touch.
void GameManagerScript::Cancel() {
  discountonupgrades->setActive(false);
  MainMenuEnable();
  MainMenuTitle();
}

// The loading screen stays up until Loadingoff runs; MainMenuEnable does not take it down.
void GameManagerScript::Loadingon() { LoadingScreen->setActive(true); }
void GameManagerScript::Loadingoff() { LoadingScreen->setActive(false); }

// Returns to the menu without the title: MainMenuTitle is not called, and FlareTitle is turned off
// by resetToMenuStage. The loading screen is lifted first because the menu code leaves it alone.
void GameManagerScript::backbuttontest() {
  Loadingoff();
  MainMenuEnable();
}

// Brings the tutorial back to its first step and silences it. It runs for returning players and on
// each return to the menu, so the tutorial references must be set in the scene even when no
// tutorial is played.
void GameManagerScript::TutorialReset() {
  auto& trainee = Tutorialplayer->require<PlayerScriptTutorial>();
  trainee.cancelInvoke();
  // The step number is static and would carry over into the next tutorial, even after a scene
  // load. The counters below belong to this one trainee.
  PlayerScriptTutorial::tutno = 0;
  // The counters too: a tutorial started again would otherwise wait for a third jab forever.
  trainee.jabcount = 0;
  trainee.leftslidecount = 0;
  trainee.rightslidecount = 0;
  trainee.upslidecount = 0;
  // Delayed calls are held per component, so the trainee, the referee camera, the tutorial enemy
  // and the manager each have to be cancelled. One left out could still move the tutorial on after
  // the reset.
  RefreeCamScript->require<RefreeCameraScript>().cancelInvoke();
  tutorialEnemy->require<EnemyScriptTutorial>().cancelInvoke();
  Tutorial->require<TutorialManager>().cancelInvoke();
  // The objects are switched off, not destroyed, despite the list's name, so a later tutorial can
  // turn them on again. An empty list is fine.
  for (const Ptr<GameObject>& o : Tutorialdelete) o->setActive(false);
}

// Sets both menu fighters going together. Each needs its own menu script, and Stopfighting must
// name the same pair.
void GameManagerScript::Startfighting() {
  MainMenuplayer->require<PlayerScriptMenu>().startAttacking();
  MainMenuEnemy->require<EnemyScriptMenu>().startAttacking();
}

void GameManagerScript::Stopfighting() {
  MainMenuplayer->require<PlayerScriptMenu>().stopAttacking();
  MainMenuEnemy->require<EnemyScriptMenu>().stopAttacking();
}

// ---------------------------------------------------------------- developer setters

namespace {
// Levels run in tens: 0 to 9 is the first championship and 30 to 39 the fourth. The limit 40 is
// one step past the last fight, so LevelUp can go from 39 to 40 but no further.
constexpr int kTopLevel = 40;

// Writes the level as given, without a range check. LevelUp and LevelDown do their own checks, and
// the test setters pass fixed values inside the range.
void setLevel(engine::Engine& e, int level) { e.store().setInt(keys::championship, level); }
}  // namespace

// A missing key reads as 0, so the first call stores 1. At 40 nothing is written.
void GameManagerScript::LevelUp() {
  int level = engine().store().getInt(keys::championship, 0);
  if (level < kTopLevel) setLevel(engine(), level + 1);
}

// Stops at 0, so the stored level cannot be stepped below zero: 1 becomes 0, and another call
// writes nothing. A missing key also reads as 0 and stays missing.
void GameManagerScript::LevelDown() {
  int level = engine().store().getInt(keys::championship, 0);
  if (level > 0) setLevel(engine(), level - 1);
}

// The last fight of each championship.
void GameManagerScript::test1() { setLevel(engine(), 9); }
// Levels count from 0, so 19 is the tenth fight of the second championship, which spans 10 to 19.
// One LevelUp from here gives 20, the first fight of the third, which makes these setters handy
// for trying the step between championships.
void GameManagerScript::test2() { setLevel(engine(), 19); }
void GameManagerScript::test3() { setLevel(engine(), 29); }
void GameManagerScript::test4() { setLevel(engine(), 39); }

// The platform decides what an address opens; an empty one opens nothing.
void GameManagerScript::moreGames() { engine().openUrl(""); }

}  // namespace game
