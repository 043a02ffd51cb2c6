// The scene controller's start-up, main menu, back key, title, loading screen, tier flags and
// developer setters, run on the shipped main scene.
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "game/tutorial/PlayerScriptTutorial.h"
#include "platform/engine/Animator.h"
#include "publisher/sdk/PelanSdk.h"
#include "tests/support/Fixture.h"

namespace {

using game::GameManagerScript;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::GameFixture;
using testing_support::kFrame;

// The log entry that stands for a quit request; the back key tests count it.
constexpr const char* kQuitLine = "PelanSdk.Instance.OnQuitGame()";

// Helpers shared by the tests below. Start-up runs in the first frame, so a test that needs a
// certain store value or object state must set it before that frame.
class MainMenu : public GameFixture {
 protected:
  // Loads the main scene and runs its first frame (the controller's start-up).
  void launch() {
    loadScene("MainMenu");
    step();
  }
  // A launch over a store that has seen the tutorial.
  void returningLaunch() {
    // Has to be stored before the launch: start-up reads it, and a launch that finds 0 goes to the
    // tutorial.
    store().setInt(game::keys::FirstTimeUser, 1);
    launch();
  }
  // Looks the controller up on each call, so it stays right after a relaunch or a scene reload
  // replaces the object.
  GameManagerScript& gm() {
    auto* c = obj("GameManager").getComponent<GameManagerScript>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Reads the object's own switch. A parent that is off does not change the answer, so true does
  // not mean the object can be seen.
  bool self(const std::string& name) { return obj(name).activeSelf(); }
  // Game times of the log entries equal to `text`.
  std::vector<double> timesOf(const std::string& text) {
    std::vector<double> t;
    for (const auto& e : eng().log().entries())
      if (e.text == text) t.push_back(e.time);
    return t;
  }
  // Counts from the start of the engine's record, so a test compares the numbers before and after
  // an action.
  int menuMusicPlays() {
    int n = 0;
    for (const auto& p : eng().playedSounds())
      if (p.object == "BGM" && p.clip == "music_menu") ++n;
    return n;
  }
  // A key that was never written reads as 0, the same as a stored 0.
  int stored(const char* key) { return store().getInt(key, 0); }
};

// Objects that every launch switches off first, whatever their state in the scene.
const char* const kOffAtStart[] = {
    "LevelComplete", "crossads",       "RefreeCutscene",  "RefreeCutScene2", "hearbeataudiosource",
    "Roundgirl",     "rightknockout",  "beepaudiosource", "leftknockout",    "roundTimer",
    "Carrer_UI",     "carrerfight_UI", "champs_UI",       "Gym_UI",          "Gym",
    "championshipUI"};

TEST_F(MainMenu, EveryLaunchStartsWithTheMatchObjectsOff) {
  // Covers both ways through start-up, the tutorial and the menu, as the objects must go off on
  // either.
  for (bool returning : {false, true}) {
    SCOPED_TRACE(returning ? "returning" : "first");
    if (returning) store().setInt(game::keys::FirstTimeUser, 1);
    loadScene("MainMenu");
    // Switched on between loading and the first frame, so that finding them off afterwards is the
    // work of start-up and not of the scene file.
    for (const char* name : kOffAtStart) obj(name).setActive(true);
    step();
    for (const char* name : kOffAtStart) EXPECT_FALSE(self(name)) << name;
    // The two static ways to reach the controller must agree, and on the second pass they must
    // have moved to the new one.
    EXPECT_EQ(GameManagerScript::Instance(), &gm());
    EXPECT_EQ(GameManagerScript::gm.get(), &gm());
    relaunch();
  }
}

TEST_F(MainMenu, FirstLaunchEntersTheTutorial) {
  loadScene("MainMenu");
  // A settings panel left open with time stopped is closed by the tutorial's start.
  obj("SettingsPanel").setActive(true);
  // Time is stopped on purpose, so that the check for 1 below shows the tutorial's start setting
  // it running again.
  eng().setTimeScale(0);
  step();

  // The flag is written when the tutorial starts, not when it is completed.
  EXPECT_EQ(stored(game::keys::FirstTimeUser), 1);
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::Tutorial);
  for (const char* name : {"Tutorial", "TutorialUI", "TutorialLights"})
    EXPECT_TRUE(self(name)) << name;
  for (const char* name : {"Gameplay", "MainMenu", "MainMenuUI", "StoreUI", "OpponentSelection_UI",
                           "Opponentselection", "SettingsPanel"})
    EXPECT_FALSE(self(name)) << name;
  // Outside the main menu's mode, closing the panel puts the time scale back to 1.
  // MainMenuEnableLeavesEveryOtherScreen shows the other case, where 0.5 stays.
  EXPECT_EQ(eng().timeScale(), 1.0f);

  // The main menu is never scheduled on this path.
  EXPECT_FALSE(gm().isInvoking("MainMenuEnable"));
  EXPECT_FALSE(gm().isInvoking("MainMenuTitle"));
  // Long enough to pass both the menu's call at 5 s and the title's at 6 s, had they been
  // scheduled.
  runFor(8);
  EXPECT_FALSE(self("MainMenuUI"));
  EXPECT_FALSE(self("dailyreward"));
  EXPECT_FALSE(logged("yes"));
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::Tutorial);
}

// The test on the flag is "not zero" rather than "equal to 1", so 2 and -1 also lead to the menu.
TEST_F(MainMenu, AnyStoredFlagButZeroIsAReturningPlayer) {
  struct Case {
    int flag;
    bool returning;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.flag);
    // Written on each pass, because the launch before it may have changed the stored value.
    store().setInt(game::keys::FirstTimeUser, c.flag);
    launch();
    EXPECT_EQ(gm().isInvoking("MainMenuEnable"), c.returning);
    EXPECT_EQ(self("Tutorial"), !c.returning);
    EXPECT_EQ(self("TutorialUI"), !c.returning);
    // A returning launch leaves the value as it is, so 2 stays 2, while 0 becomes 1.
    EXPECT_EQ(stored(game::keys::FirstTimeUser), c.returning ? c.flag : 1);
    relaunch();
  }
}

// Relies on relaunch keeping the store: the 1 written by the first launch is what sends the second
// one to the menu.
TEST_F(MainMenu, SecondLaunchIsAReturningOneEvenWithTheTutorialUnfinished) {
  launch();
  ASSERT_EQ(stored(game::keys::FirstTimeUser), 1);
  relaunch();
  launch();
  EXPECT_FALSE(self("Tutorial"));
  EXPECT_TRUE(gm().isInvoking("MainMenuEnable"));
}

TEST_F(MainMenu, ReturningLaunchShowsTheMenuAfterFiveSeconds) {
  returningLaunch();
  for (const char* name : {"TutorialUI", "Tutorial", "OpponentSelection_UI", "Opponentselection"})
    EXPECT_FALSE(self(name)) << name;

  // Nothing of the menu during the first five seconds, and the mode keeps its start value.
  while (eng().time() < 5 - kFrame / 2) {
    ASSERT_FALSE(self("MainMenuUI")) << "at " << eng().time();
    ASSERT_FALSE(self("dailyreward")) << "at " << eng().time();
    ASSERT_FALSE(self("FlareTitle")) << "at " << eng().time();
    // The mode still says Tutorial although no tutorial is showing, so until the menu appears it
    // does not tell which path was taken.
    ASSERT_EQ(GameManagerScript::gameplaytype, Mode::Tutorial) << "at " << eng().time();
    step();
  }
  EXPECT_FALSE(logged("yes"));
  // Two frames carry the clock past 5 s whichever side of it the loop ended on.
  step(2);
  EXPECT_TRUE(self("MainMenuUI"));
  EXPECT_TRUE(self("MainMenu"));
  EXPECT_TRUE(self("dailyreward"));
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::MainMenu);

  // The title's own call comes at 6 s and its flare goes off 2 s later.
  runUntil(6 + 2 * kFrame);
  std::vector<double> yes = timesOf("yes");
  ASSERT_FALSE(yes.empty());
  bool atSix = false;
  // Looks for one entry within two frames of 6 s instead of checking a fixed position, since the
  // list may hold other entries.
  for (double t : yes) atSix = atSix || (t > 6 - 2 * kFrame && t < 6 + 2 * kFrame);
  EXPECT_TRUE(atSix);
  EXPECT_TRUE(self("FlareTitle"));
  EXPECT_GE(obj("Titlemainmenu").getComponent<engine::Animator>()->playCount("Title"), 1);
  // The flare that came on at 6 s is off 2 s later; two more frames allow for rounding.
  runUntil(8 + 2 * kFrame);
  EXPECT_FALSE(self("FlareTitle"));
}

TEST_F(MainMenu, MainMenuEnableLeavesEveryOtherScreen) {
  launch();  // the tutorial is showing
  const char* const turnedOff[] = {"characterSelectionmodel",
                                   "characterSelectionUI",
                                   "CSItems",
                                   "FlareTitle",
                                   "Carrer_UI",
                                   "Gym_UI",
                                   "Mirror",
                                   "Gym",
                                   "championshipUI",
                                   "weightliftui",
                                   "sandbagui",
                                   "punchbagui",
                                   "OpponentSelection_UI",
                                   "Opponentselection",
                                   "gymstage",
                                   "LevelComplete",
                                   "crossads",
                                   "winnerscene",
                                   "roundTimer",
                                   "TutorialUI",
                                   "Tutorial",
                                   "StoreUI",
                                   "SettingsPanel"};
  const char* const turnedOn[] = {"dailyreward",    "Stadiumstage",   "MainMenu",     "MainMenuUI",
                                  "GameplayLights", "MainMenuplayer", "MainMenuEnemy"};
  // Both lists are set to the opposite of what is expected, so an object that the call forgets
  // fails its check.
  for (const char* name : turnedOff) obj(name).setActive(true);
  for (const char* name : turnedOn) obj(name).setActive(false);
  // This counter, the fog and the time scale get values that differ from the usual ones, so it
  // shows whether the call writes them.
  game::PlayerScriptTutorial::tutno = 6;
  eng().renderSettings().fogDensity = 0;
  eng().setTimeScale(0.5f);

  // Called directly with no frame after it, so all the checks below are on its immediate effects.
  gm().MainMenuEnable();

  for (const char* name : turnedOff) EXPECT_FALSE(self(name)) << name;
  for (const char* name : turnedOn) EXPECT_TRUE(self(name)) << name;
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::MainMenu);
  EXPECT_EQ(game::PlayerScriptTutorial::tutno, 0);
  EXPECT_FLOAT_EQ(eng().renderSettings().fogDensity, 0.05f);
  // The panel closes in the main menu's mode, so the time scale is left alone.
  EXPECT_EQ(eng().timeScale(), 0.5f);
  // Guards the back() calls, which need a list that is not empty.
  ASSERT_FALSE(eng().playedSounds().empty());
  EXPECT_EQ(eng().playedSounds().back().clip, "music_menu");
  EXPECT_EQ(eng().playedSounds().back().object, "BGM");
}

TEST_F(MainMenu, CloseOnTheShownMenuRestartsMusicAndTitle) {
  returningLaunch();
  // The flare that came on at 6 s is off by 8 s, so at 9 s the menu is up and the flare dark; a
  // lit flare after Close is then a new one.
  runUntil(9);
  ASSERT_TRUE(self("MainMenuUI"));
  ASSERT_FALSE(self("FlareTitle"));
  auto* title = obj("Titlemainmenu").getComponent<engine::Animator>();
  int titles = title->playCount("Title");
  int plays = menuMusicPlays();
  double now = eng().time();

  gm().call("Close");

  EXPECT_EQ(menuMusicPlays(), plays + 1);
  // No frame runs between reading the clock and the call, so the times must match exactly.
  EXPECT_DOUBLE_EQ(eng().playedSounds().back().time, now);
  EXPECT_TRUE(self("FlareTitle"));
  EXPECT_EQ(title->playCount("Title"), titles + 1);
  EXPECT_TRUE(self("MainMenuUI"));
  // A little over the flare's 2 s, counted from Close.
  runFor(2.1);
  EXPECT_FALSE(self("FlareTitle"));
}

// Cancel is called after the first frame, long before 5 s, so the menu can be up just because
// Cancel opened it.
TEST_F(MainMenu, CancelAlsoHidesTheDiscountPanel) {
  returningLaunch();
  obj("discountonupgrades").setActive(true);
  gm().call("Cancel");
  EXPECT_FALSE(self("discountonupgrades"));
  EXPECT_TRUE(self("MainMenuUI"));
  EXPECT_TRUE(self("FlareTitle"));
}

TEST_F(MainMenu, LoadingScreenAndTheWayBack) {
  returningLaunch();
  gm().call("Loadingon");
  EXPECT_TRUE(self("LoadingScreen"));
  gm().call("Loadingoff");
  EXPECT_FALSE(self("LoadingScreen"));

  gm().call("Loadingon");
  // Called while the menu is still hidden and the mode is still Tutorial, so this one call must
  // both close the loading screen and bring up the menu.
  gm().call("backbuttontest");
  EXPECT_FALSE(self("LoadingScreen"));
  EXPECT_TRUE(self("MainMenuUI"));
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::MainMenu);
}

TEST_F(MainMenu, TutorialResetHidesTheTutorialObjects) {
  launch();
  ASSERT_TRUE(self("TutorialUI"));
  game::PlayerScriptTutorial::tutno = 4;
  gm().call("TutorialReset");
  EXPECT_EQ(game::PlayerScriptTutorial::tutno, 0);
  for (const auto& o : gm().Tutorialdelete) EXPECT_FALSE(o->activeSelf()) << o->name();
  // With an empty list the loop above would pass without checking an object.
  EXPECT_FALSE(gm().Tutorialdelete.empty());
}

TEST_F(MainMenu, BackKeyOnTheMenuAsksToQuit) {
  returningLaunch();
  // Before the menu shows, and over the tutorial, the key does nothing here.
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(logged(kQuitLine));

  // Just past 5 s, when the menu has come up by its own timer.
  runUntil(5.2);
  ASSERT_TRUE(self("MainMenuUI"));
  pressKey(engine::Key::Escape);
  EXPECT_EQ(eng().log().count(kQuitLine), 1);
  // Runs more frames without a new press, which would show a request repeated while nothing is
  // pressed.
  step(3);  // one press, one request
  EXPECT_EQ(eng().log().count(kQuitLine), 1);

  // The panel's own switch counts, not its parents'.
  obj("MainMenuUI").parent()->setActive(false);
  pressKey(engine::Key::Escape);
  EXPECT_EQ(eng().log().count(kQuitLine), 2);
  obj("MainMenuUI").parent()->setActive(true);

  // With the parent back on and the panel itself off, the count must stay at 2.
  obj("MainMenuUI").setActive(false);
  pressKey(engine::Key::Escape);
  EXPECT_EQ(eng().log().count(kQuitLine), 2);
}

TEST_F(MainMenu, BackKeyDoesNothingDuringTheTutorial) {
  launch();
  pressKey(engine::Key::Escape);
  // Gives a late request a second to appear in the log.
  runFor(1);
  EXPECT_FALSE(logged(kQuitLine));
}

// The line is written after the SDK call and not before it, so without an SDK object there is no
// entry.
TEST_F(MainMenu, QuitLineIsWrittenOnlyOnceTheSdkWasReached) {
  returningLaunch();
  runUntil(5.2);
  eng().destroy(obj("PelanSdk"));
  // Lets a frame pass so that the destroyed object is gone before the key is pressed.
  step();
  ASSERT_EQ(publisher::PelanSdk::Instance(), nullptr);
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(logged(kQuitLine));
  step();  // the frame goes on
  // The missing SDK must not upset the menu or the frames that follow.
  EXPECT_TRUE(self("MainMenuUI"));
}

TEST_F(MainMenu, ReloadingTheSceneKeepsTheFirstSdk) {
  returningLaunch();
  publisher::PelanSdk* first = publisher::PelanSdk::Instance();
  ASSERT_NE(first, nullptr);
  // Reloads within the same engine, unlike relaunch, so the SDK object of the first load is still
  // there when the scene brings another.
  eng().loadScene("MainMenu");
  step(2);
  EXPECT_EQ(publisher::PelanSdk::Instance(), first);
  int sdkObjects = 0;
  // The kept SDK sits among the root objects; a second one here would mean that the newcomer had
  // not been removed.
  for (auto& r : eng().roots()) sdkObjects += r->name() == "PelanSdk" ? 1 : 0;
  EXPECT_EQ(sdkObjects, 1);
  // The new controller reaches the kept SDK.
  runUntil(eng().time() + 5.2);
  // The new controller starts its five seconds at the reload, hence the wait counted from the
  // current time.
  pressKey(engine::Key::Escape);
  EXPECT_TRUE(logged(kQuitLine));
}

// The flags add up as the level rises: -1 sets none, 0 the first, 10 the first two, 25 three and
// 30 all four. The rows at 9 and 29 sit just below a step.
TEST_F(MainMenu, ChampionshipTierFlagsFollowTheCareerLevel) {
  struct Case {
    int level;
    int first, second, third, fourth;
  };
  const Case cases[] = {{-1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},  {9, 1, 0, 0, 0},  {10, 1, 1, 0, 0},
                        {25, 1, 1, 1, 0}, {29, 1, 1, 1, 0}, {30, 1, 1, 1, 1}, {39, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    store().setInt(game::keys::championship, c.level);
    launch();
    EXPECT_EQ(stored(game::keys::firstchampionship), c.first);
    EXPECT_EQ(stored(game::keys::secondchampionship), c.second);
    EXPECT_EQ(stored(game::keys::thirdchampionship), c.third);
    EXPECT_EQ(stored(game::keys::fourthchampionship), c.fourth);
    EXPECT_EQ(stored(game::keys::championship), c.level);
    relaunch();
    // Start-up sets these flags but does not clear them, and the store outlives the relaunch, so
    // without this the next row would see old ones.
    for (const char* k : {game::keys::firstchampionship, game::keys::secondchampionship,
                          game::keys::thirdchampionship, game::keys::fourthchampionship})
      store().setInt(k, 0);
  }
}

TEST_F(MainMenu, TierFlagsAreNeverCleared) {
  store().setInt(game::keys::championship, 35);
  launch();
  // At -1 a fresh store would get no flags, as the test above shows, yet the four already set must
  // stay.
  store().setInt(game::keys::championship, -1);
  step(3);
  for (const char* k : {game::keys::firstchampionship, game::keys::secondchampionship,
                        game::keys::thirdchampionship, game::keys::fourthchampionship})
    EXPECT_EQ(stored(k), 1) << k;
}

TEST_F(MainMenu, DeveloperSettersOfTheCareerLevel) {
  struct Case {
    const char* op;
    int before;
    int after;
  };
  // LevelUp stops at 40 and LevelDown at 0, and values already beyond those ends are left alone:
  // 55 stays 55 and -3 stays -3. The test setters write 9, 19, 29 and 39 whatever was stored
  // before.
  const Case cases[] = {
      {"LevelUp", 0, 1},   {"LevelUp", 39, 40}, {"LevelUp", 40, 40},   {"LevelUp", 55, 55},
      {"LevelDown", 1, 0}, {"LevelDown", 0, 0}, {"LevelDown", -3, -3}, {"LevelDown", 40, 39},
      {"test1", 25, 9},    {"test2", 0, 19},    {"test3", 40, 29},     {"test4", 0, 39},
      {"test4", 39, 39},   {"test4", -5, 39},
  };
  launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " from " + std::to_string(c.before));
    // One launch serves all rows, since the setters work on the value stored at the time of the
    // call.
    store().setInt(game::keys::championship, c.before);
    ASSERT_TRUE(gm().call(c.op));
    EXPECT_EQ(stored(game::keys::championship), c.after);
  }
}

TEST_F(MainMenu, MoreGamesPassesAnEmptyAddress) {
  std::vector<std::string> opened;
  // Records the addresses that the engine is asked to open, so the test can count the requests.
  eng().onOpenUrl = [&](const std::string& url) { opened.push_back(url); };
  launch();
  gm().call("moreGames");
  // Exactly one request must come from one call; stopping here also guards the index below.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "");
}

}  // namespace
