// The menu screens and both fight starts, run on the shipped main scene from the main menu.
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "game/store/CustomizationCameraMovement.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

using game::EnemySelectionScript;
using game::GameManagerScript;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::GameFixture;

// Puts the shipped scene on its main menu before each test, then drives it by calling
// GameManagerScript operations by name or by clicking buttons. Many operations work in two halves:
// the call acts at once, and the rest follows after a delay of game time, so tests check once
// right after the call or midway and again after the delay. Modes, win flags and the selected
// opponent are static members, and the settings live in the store, so a test that loops over cases
// sets these itself before each case.
class Screens : public GameFixture {
 protected:
  // A returning player's launch, run until the main menu is up.
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    // Long enough for a returning player's launch to reach the menu. If the assertion below fails,
    // GoogleTest skips the test body but still runs TearDown.
    runFor(6.5);
    ASSERT_TRUE(on("MainMenuUI")) << "the main menu did not come up";
  }
  // A behaviour that threw is logged by the engine and the rest of its operation skipped.
  void TearDown() override {
    // rfind with position 0 matches only at the start of the text, so it returns 0 for an entry
    // that begins with "error in " and npos for one that merely contains it. The log is read
    // before the base TearDown runs.
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  GameManagerScript& gm() { return *obj("GameManager").getComponent<GameManagerScript>(); }
  // call() reports whether the operation was found and run, so a misspelt name fails here. The
  // ASSERT leaves only this helper; the calling test carries on after it.
  void run(const char* op) { ASSERT_TRUE(gm().call(op)) << op; }
  EnemySelectionScript& roster() {
    return *obj("opponentScript").getComponent<EnemySelectionScript>();
  }
  engine::AudioSource& bgm() { return *obj("BGM").getComponent<engine::AudioSource>(); }
  // The last sound the music player started, or an empty record.
  engine::PlayedSound lastMusic() {
    // Walks the whole list and keeps overwriting, so the latest BGM entry wins and sounds of other
    // objects are passed over.
    engine::PlayedSound last;
    for (const auto& p : eng().playedSounds())
      if (p.object == "BGM") last = p;
    return last;
  }
  std::string labelText(const std::string& name) {
    return obj(name).getComponent<engine::Label>()->text;
  }
  // The looks lie in one flat table, eleven numbers per roster entry, in the column order of
  // LookKey. Entry 5, column 3 (skin) is at 5 * 11 + 3 = 58.
  int rosterLook(int entry, int column) { return roster().looks.at(entry * 11 + column); }
};

// The opponent look keys and the roster column each one comes from.
struct LookKey {
  const char* key;
  int column;  // hairstyle, beard, moustache, skin, trunks, back, shoulder, chest, shoes, gloves,
               // hair
};
// Pairs each of the eleven columns with its store key once. The fight tests use it both to spoil
// the stored look and to compare it afterwards, so a new look column needs a row here and a new
// stride in rosterLook.
const LookKey kLookKeys[] = {
    {game::keys::Enemyhairselected, 0},
    {game::keys::Enemybeardselected, 1},
    {game::keys::Enemymoustacheselected, 2},
    {game::keys::Enemyskinselected, 3},
    {game::keys::EnemyTrunkSelected, 4},
    {game::keys::EnemybackTatooSelected, 5},
    {game::keys::EnemyshoulderTatooSelected, 6},
    {game::keys::EnemychestTatooSelected, 7},
    {game::keys::Enemyshoesselected, 8},
    {game::keys::Enemygolvesselected, 9},
    {game::keys::Enemyhaircolor, 10},
};

// What one operation must leave behind once its second half has run. Objects in neither list are
// not checked.
struct ScreenCase {
  const char* op;
  double delay;  // seconds to the second half
  bool loading;  // the loading screen shows between the halves
  Mode mode;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
  const char* music;
};

// The screens with a loading screen take 2.0 s and the others 0.8 s; tests further down rely on
// these delays when they wait 2.1 or 0.9 s. The store row expects the mode to stay MainMenu, as
// the store is not a mode of its own.
const ScreenCase kScreens[] = {
    {"StoreEnable",
     2.0,
     true,
     Mode::MainMenu,
     {"MainMenu", "StoreUI", "MainMenuplayer", "MainMenuEnemy", "GameplayLights", "Stadiumstage"},
     {"MainMenuUI", "OpponentSelection_UI", "Opponentselection", "gymstage", "Carrer_UI"},
     "music_menu"},
    {"characterCustomisation",
     0.8,
     false,
     Mode::Quickplay,
     {"characterSelectionmodel", "characterSelectionUI", "CSItems", "SelectionLights", "gymstage"},
     {"MainMenu", "MainMenuUI", "MainMenuplayer", "MainMenuEnemy", "StoreUI", "GameplayLights",
      "Stadiumstage", "OpponentSelection_UI"},
     "music_custom"},
    {"OpponentSelection",
     2.0,
     true,
     Mode::Quickplay,
     {"OpponentSelection_UI", "Opponentselection", "GameplayLights"},
     {"MainMenu", "MainMenuUI", "MainMenuplayer", "MainMenuEnemy", "SelectionLights", "CSItems",
      "characterSelectionmodel", "characterSelectionUI", "StoreUI"},
     "music_custom"},
    {"Carrierenable",
     0.8,
     false,
     Mode::Carrier,
     {"Carrer_UI", "championshipUI", "champs_UI", "GameplayLights"},
     {"carrerfight_UI", "MainMenu", "MainMenuUI", "MainMenuplayer", "MainMenuEnemy",
      "Opponentselection", "Stadiumstage", "Gym_UI"},
     "music_menu"},
    {"CarrierFightenable",
     2.0,
     true,
     Mode::Carrier,
     {"Carrer_UI", "carrerfight_UI", "Opponentselection", "GameplayLights"},
     {"champs_UI", "MainMenu", "MainMenuUI", "MainMenuplayer", "MainMenuEnemy", "Stadiumstage",
      "OpponentSelection_UI"},
     "music_menu"},
    {"Gymenable",
     0.8,
     false,
     Mode::Gym,
     {"Gym_UI", "Mirror", "Gym", "gymstage", "GameplayLights"},
     {"MainMenu", "MainMenuUI", "MainMenuplayer", "MainMenuEnemy", "Stadiumstage", "dailyreward",
      "Carrer_UI", "Opponentselection"},
     "music_menu"},
};

TEST_F(Screens, EachScreenLeavesItsObjectsModeAndMusic) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.op);
    run("Close");  // back to the main menu between cases
    step();
    // Counted after Close, so that the later check proves this operation started a sound. Without
    // it, two neighbouring cases with the same clip, such as the two career screens, could pass on
    // the music of the earlier one.
    const size_t soundsBefore = eng().playedSounds().size();
    run(c.op);
    // Stops midway, at 1.0 s of 2.0 or 0.4 s of 0.8, where the first half has run and the second
    // has not.
    runFor(c.delay / 2);
    if (c.loading) {
      EXPECT_TRUE(on("LoadingScreen")) << "no loading screen between the halves";
    } else {
      EXPECT_FALSE(on("LoadingScreen"));
      EXPECT_TRUE(on("MainMenuUI")) << "the previous screen should stay up until the second half";
    }
    // Runs the other half plus 0.1 s of margin, so the total is 2.1 s or 0.9 s and the second half
    // has surely run.
    runFor(c.delay / 2 + 0.1);
    EXPECT_FALSE(on("LoadingScreen"));
    EXPECT_EQ(GameManagerScript::gameplaytype, c.mode);
    for (const char* name : c.shown) EXPECT_TRUE(on(name)) << name << " should be shown";
    for (const char* name : c.hidden) EXPECT_FALSE(on(name)) << name << " should be hidden";
    ASSERT_GT(eng().playedSounds().size(), soundsBefore);
    EXPECT_EQ(lastMusic().clip, c.music);
    // Must be an ASSERT, because the next line dereferences the clip.
    ASSERT_TRUE(bgm().clip);
    EXPECT_EQ(bgm().clip->name, c.music);
    EXPECT_FLOAT_EQ(bgm().volume, 1.0f);
  }
}

TEST_F(Screens, CareerScreensSetTheCareerStoreCategory) {
  for (const char* op : {"Carrierenable", "CarrierFightenable"}) {
    SCOPED_TRACE(op);
    // The category is static, so it is put back on each pass. Otherwise the second operation would
    // find Carrier left by the first and pass without setting it.
    game::CustomizationCameraMovement::ut =
        game::CustomizationCameraMovement::upgradeType::hairstyle;
    run(op);
    // Covers the longer of the two delays, 2.0 s for CarrierFightenable; Carrierenable is done
    // after 0.8 s.
    runFor(2.1);
    EXPECT_EQ(game::CustomizationCameraMovement::ut,
              game::CustomizationCameraMovement::upgradeType::Carrier);
  }
}

TEST_F(Screens, QuickPlayStartClearsBothWinFlagsAndCopiesTheLook) {
  // Entries 0 and 39 are the two ends of the roster, the others lie between.
  for (int entry : {0, 5, 13, 27, 39}) {
    SCOPED_TRACE(entry);
    EnemySelectionScript::enemyindex = entry;
    game::PlayerScript::playerwin = true;
    game::EnemyScript::enemywin = true;
    // No roster look is expected to be -1, so a key the start fails to write shows up. The reads
    // below default to -2, which tells a missing key from one still holding -1.
    for (const LookKey& k : kLookKeys) store().setInt(k.key, -1);
    run("FightGameplay");
    // From here to the next runFor no time is run, so these results must come from the call itself
    // and not from its delayed half.
    EXPECT_FALSE(game::PlayerScript::playerwin);
    EXPECT_FALSE(game::EnemyScript::enemywin);
    for (const LookKey& k : kLookKeys)
      EXPECT_EQ(store().getInt(k.key, -2), rosterLook(entry, k.column)) << k.key;
    EXPECT_EQ(store().getString(game::keys::EnemyName), roster().names.at(entry));
    EXPECT_TRUE(on("LoadingScreen"));
    EXPECT_EQ(lastMusic().clip, "music_custom");
    // The fight start plays the same clip as the selection screen but at 0.8, where the screens
    // above expect full volume.
    EXPECT_FLOAT_EQ(bgm().volume, 0.8f);
    // activeSelf reads the object's own switch, so each of these must be turned off itself; being
    // hidden by a parent is not enough.
    for (const char* name : {"MainMenu", "MainMenuUI", "characterSelectionUI", "GameplayLights",
                             "enemyentrance", "gymstage"})
      EXPECT_FALSE(obj(name).activeSelf()) << name;
    runFor(2.1);
    EXPECT_FALSE(on("LoadingScreen"));
  }
}

TEST_F(Screens, CareerFightScreenAndStartUseTheEntryOfTheCareerLevel) {
  for (int level : {0, 17, 39}) {
    SCOPED_TRACE(level);
    // Gives 7, 24 and 6 for levels 0, 17 and 39, never the level itself, so the index check below
    // cannot pass on a leftover value.
    EnemySelectionScript::enemyindex = (level + 7) % 40;  // some other entry selected before
    store().setInt(game::keys::championship, level);
    run("CarrierFightenable");
    // The index moves to the career level at once, while the look, the stored name and the label
    // are checked after the delay.
    EXPECT_EQ(EnemySelectionScript::enemyindex, level);
    runFor(2.1);
    EXPECT_EQ(EnemySelectionScript::enemyhairstyleselected, rosterLook(level, 0));
    EXPECT_EQ(EnemySelectionScript::haircolorselected, rosterLook(level, 10));
    EXPECT_EQ(store().getString(game::keys::EnemyName), roster().names.at(level));
    EXPECT_EQ(labelText("CareerOpponentName"), roster().names.at(level));

    // The career start leaves the win flags alone.
    game::PlayerScript::playerwin = true;
    // Both flags are raised first because only a true flag can show that it was not cleared.
    // FightGameplay, by contrast, clears both.
    game::EnemyScript::enemywin = true;
    // Spoils the look that opening the screen may have stored, so the comparison after careerfight
    // tests the start on its own.
    for (const LookKey& k : kLookKeys) store().setInt(k.key, -1);
    run("careerfight");
    EXPECT_TRUE(game::PlayerScript::playerwin);
    EXPECT_TRUE(game::EnemyScript::enemywin);
    EXPECT_TRUE(on("LoadingScreen"));
    for (const LookKey& k : kLookKeys)
      EXPECT_EQ(store().getInt(k.key, -2), rosterLook(level, k.column)) << k.key;
    runFor(2.1);
    EXPECT_FALSE(on("LoadingScreen"));
    // Back to the main menu, so the next level opens the career fight screen from the same place.
    run("Close");
    step();
  }
}

TEST_F(Screens, CareerLevelPastTheRosterKeepsThePreviousOpponent) {
  EnemySelectionScript::enemyindex = 4;
  // Selecting entry 4 in full fills the static look as well as the index, which gives the career
  // screen something to keep.
  roster().EnemySelection();
  // The roster's entries run from 0 to 39, so 40 is the first level without an opponent. The index
  // still follows the level to 40, but the look and the name stay those of entry 4.
  store().setInt(game::keys::championship, 40);
  store().setString(game::keys::EnemyName, "");
  run("CarrierFightenable");
  runFor(2.1);
  EXPECT_EQ(EnemySelectionScript::enemyindex, 40);
  EXPECT_EQ(EnemySelectionScript::enemyhairstyleselected, rosterLook(4, 0));
  EXPECT_EQ(store().getString(game::keys::EnemyName), roster().names.at(4));
}

// Carrier and Gym return to their own screens and keep their mode. Tutorial, Quickplay and
// MainMenu all lead to the character selection and end in Quickplay.
TEST_F(Screens, ContinueAfterAResultGoesBackByMode) {
  struct Case {
    Mode before;
    const char* screen;
    Mode after;
  } cases[] = {
      {Mode::Tutorial, "characterSelectionUI", Mode::Quickplay},
      {Mode::Quickplay, "characterSelectionUI", Mode::Quickplay},
      {Mode::MainMenu, "characterSelectionUI", Mode::Quickplay},
      {Mode::Carrier, "Carrer_UI", Mode::Carrier},
      {Mode::Gym, "Gym_UI", Mode::Gym},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    run("Close");
    step();
    obj("LevelComplete").setActive(true);
    // Set after Close and straight before the call, so continuegame starts from exactly the mode
    // of the case.
    GameManagerScript::gameplaytype = c.before;
    run("continuegame");
    // The three screens reached here open without a loading screen, 0.8 s after the call.
    runFor(0.9);
    EXPECT_TRUE(on(c.screen));
    EXPECT_EQ(GameManagerScript::gameplaytype, c.after);
    EXPECT_FALSE(on("LevelComplete"));
  }
}

// These operations take effect inside the call, so no step is run before the checks.
// LevelcompleteInAppRemove turns the same two objects on as LevelcompleteInApp, whatever its name
// suggests.
TEST_F(Screens, SmallSwitches) {
  struct Case {
    const char* op;
    std::vector<const char*> turnedOn;
    std::vector<const char*> turnedOff;
  } cases[] = {
      {"LevelcompleteInApp", {"LevelComplete", "crossads"}, {}},
      {"LevelcompleteInAppRemove", {"LevelComplete", "crossads"}, {}},
      {"clocksoundon", {"Clocksound"}, {}},
      {"charactercustomizeduIEnable", {"CSItems"}, {}},
      {"charactercustomizeduIDisable", {}, {"CSItems"}},
      {"TimeUpUIdisable", {}, {"timupsand", "timeuppunch", "timeupweight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Each object starts in the opposite state, so a check passes only if the operation really
    // switched it.
    for (const char* n : c.turnedOn) obj(n).setActive(false);
    for (const char* n : c.turnedOff) obj(n).setActive(true);
    run(c.op);
    for (const char* n : c.turnedOn) EXPECT_TRUE(obj(n).activeSelf()) << n;
    for (const char* n : c.turnedOff) EXPECT_FALSE(obj(n).activeSelf()) << n;
  }
}

TEST_F(Screens, TheGymClosesTheDailyRewardButTheStoreAndCareerLeaveIt) {
  struct Case {
    const char* op;
    bool dailyAfter;
  } cases[] = {{"StoreEnable", true}, {"Carrierenable", true}, {"Gymenable", false}};
  // There is no Close between the cases: each screen opens from the one before. The reward is
  // switched on again each time, so no result carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    obj("dailyreward").setActive(true);
    run(c.op);
    runFor(2.1);
    EXPECT_EQ(obj("dailyreward").activeSelf(), c.dailyAfter);
  }
}

TEST_F(Screens, SecondHalvesWaitWhileTimeIsStopped) {
  run("OpponentSelection");
  // Stopped right after the first half, so none of the 2.0 s delay has passed yet. The 3 s below
  // would be more than enough if the delay ran on real time.
  eng().setTimeScale(0);
  runFor(3);
  EXPECT_TRUE(on("LoadingScreen"));
  EXPECT_FALSE(on("OpponentSelection_UI"));
  eng().setTimeScale(1);
  // The delay still has its full length to run once time moves again, hence 2.1 s and not less.
  runFor(2.1);
  EXPECT_TRUE(on("OpponentSelection_UI"));
}

// A first-time player finds every screen through the buttons on screen.
TEST_F(Screens, ButtonsLeadThroughTheScreens) {
  struct Case {
    std::vector<const char*> clicks;  // each click followed by the screen's delay
    const char* shown;
    Mode mode;
  } cases[] = {
      {{"QuickPlayButton"}, "OpponentSelection_UI", Mode::Quickplay},
      {{"CareerButton"}, "champs_UI", Mode::Carrier},
      {{"StoreButton"}, "StoreUI", Mode::MainMenu},
      {{"GymButton"}, "Gym_UI", Mode::Gym},
      {{"CareerButton", "Championship1"}, "carrerfight_UI", Mode::Carrier},
      {{"StoreButton", "StoreBackButton"}, "MainMenuUI", Mode::MainMenu},
      {{"GymButton", "GymBackButton"}, "MainMenuUI", Mode::MainMenu},
      {{"CareerButton", "CareerBackButton"}, "MainMenuUI", Mode::MainMenu},
      {{"QuickPlayButton", "OpponentSelectionBackButton"}, "MainMenuUI", Mode::MainMenu},
  };
  for (const Case& c : cases) {
    // The trace names the last button, so every case needs at least one click.
    SCOPED_TRACE(c.clicks.back());
    run("Close");
    step();
    for (const char* b : c.clicks) {
      // Checked before each click, which proves that the screen opened by the previous button
      // really offers the next one.
      ASSERT_TRUE(on(b)) << b << " is not on screen";
      click(b);
      // One wait for all the buttons: longer than the 2.0 s of the loading screens and than the
      // 0.8 s of the others.
      runFor(2.1);
    }
    EXPECT_TRUE(on(c.shown));
    EXPECT_EQ(GameManagerScript::gameplaytype, c.mode);
  }
}

TEST_F(Screens, CustomisationButtonOpensTheOpponentSelection) {
  run("characterCustomisation");
  // The customisation screen needs 0.8 s, and its button is usable only after that; the opponent
  // selection then takes the long delay.
  runFor(0.9);
  click("CustomiseFightButton");
  runFor(2.1);
  EXPECT_TRUE(on("OpponentSelection_UI"));
  EXPECT_FALSE(on("characterSelectionUI"));
}

TEST_F(Screens, FightButtonsStartTheFight) {
  for (const char* screen : {"OpponentSelection", "CarrierFightenable"}) {
    SCOPED_TRACE(screen);
    run("Close");
    step();
    run(screen);
    runFor(2.1);
    const char* button =
        std::string(screen) == "OpponentSelection" ? "FightButton" : "CareerFightButton";
    ASSERT_TRUE(on(button));
    store().setString(game::keys::EnemyName, "");
    click(button);
    EXPECT_TRUE(on("LoadingScreen"));
    // Compares with whatever index the screen left selected, so the same check serves the quick
    // fight and the career fight.
    EXPECT_EQ(store().getString(game::keys::EnemyName),
              roster().names.at(EnemySelectionScript::enemyindex));
  }
}

}  // namespace
