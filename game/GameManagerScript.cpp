#include "game/GameManagerScript.h"

#include "game/EnemySelectionScript.h"
#include "game/LaterScreens.h"
#include "game/SoundSystem.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "publisher/PelanSdk.h"

namespace game {

Ptr<GameManagerScript> GameManagerScript::_instnace;
Ptr<GameManagerScript> GameManagerScript::gm;
GameManagerScript::Gameplaytype GameManagerScript::gameplaytype =
    GameManagerScript::Gameplaytype::Tutorial;
bool GameManagerScript::Matchover = false;

void GameManagerScript::resetShared() {
  _instnace = nullptr;
  gm = nullptr;
  gameplaytype = Gameplaytype::Tutorial;
  Matchover = false;
}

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

// ---------------------------------------------------------------- shared steps

void GameManagerScript::fog() { engine().renderSettings().fogDensity = 0.05f; }

void GameManagerScript::music(const ClipRef& clip, float volume) {
  BGM->clip = clip;
  BGM->play();
  BGM->setVolume(volume);
}

void GameManagerScript::closeSettings() { gameObject().getComponent<SoundSystem>()->SoundClose(); }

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

void GameManagerScript::destroyEyesOverlay() {
  if (GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
}

// ---------------------------------------------------------------- start-up and main menu

void GameManagerScript::Start() {}
void GameManagerScript::Update() {}
void GameManagerScript::StartGame() {}
void GameManagerScript::MainMenuEnable() {}
void GameManagerScript::MainMenuTitle() {}
void GameManagerScript::dailytitle() {}
void GameManagerScript::Close() {}
void GameManagerScript::Cancel() {}
void GameManagerScript::Loadingon() {}
void GameManagerScript::Loadingoff() {}
void GameManagerScript::backbuttontest() {}
void GameManagerScript::TutorialReset() {}
void GameManagerScript::Startfighting() {}
void GameManagerScript::Stopfighting() {}
void GameManagerScript::LevelUp() {}
void GameManagerScript::LevelDown() {}
void GameManagerScript::test1() {}
void GameManagerScript::test2() {}
void GameManagerScript::test3() {}
void GameManagerScript::test4() {}
void GameManagerScript::moreGames() {}

}  // namespace game
