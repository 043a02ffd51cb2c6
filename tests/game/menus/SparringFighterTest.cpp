// The sparring fighters on the shipped main scene: the two boxers behind the main menu and the
// tutorial's opponent, one design with a table of differences.
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/PlayerScript.h"
#include "game/menus/EnemyScriptMenu.h"
#include "game/menus/PlayerScriptMenu.h"
#include "game/tutorial/EnemyScriptTutorial.h"
#include "platform/engine/Animator.h"
#include "tests/support/Fixture.h"

namespace {

using game::EnemyScriptMenu;
using game::EnemyScriptTutorial;
using game::GameManagerScript;
using game::PlayerScript;
using game::PlayerScriptMenu;
using testing_support::GameFixture;

class Sparring : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    step();  // the fighters' start-up
  }

 public:  // the tables of cases reach the fighters
  GameManagerScript& gm() { return *obj("GameManager").getComponent<GameManagerScript>(); }
  PlayerScriptMenu& player() { return *obj("MainMenuplayer").getComponent<PlayerScriptMenu>(); }
  EnemyScriptMenu& enemy() { return *obj("MainMenuEnemy").getComponent<EnemyScriptMenu>(); }
  EnemyScriptTutorial& tutorialEnemy() {
    return *obj("tutorialEnemy").getComponent<EnemyScriptTutorial>();
  }
  engine::Animator& anim(const char* o) { return *obj(o).getComponent<engine::Animator>(); }

 protected:
  // Game times at which each side made a punch choice (its flag went up), over `seconds`.
  struct Choices {
    std::vector<double> player, enemy;
  };
  Choices watch(double seconds) {
    Choices c;
    bool p = PlayerScriptMenu::enemyattacking, e = EnemyScriptMenu::enemyattacking;
    const double until = eng().time() + seconds;
    while (eng().time() < until) {
      step();
      if (PlayerScriptMenu::enemyattacking && !p) c.player.push_back(eng().time());
      if (EnemyScriptMenu::enemyattacking && !e) c.enemy.push_back(eng().time());
      p = PlayerScriptMenu::enemyattacking;
      e = EnemyScriptMenu::enemyattacking;
    }
    return c;
  }
  // How many punch chains a fighter runs: its pending choices, which stopping it removes.
  size_t chains(engine::Behaviour& fighter) {
    const size_t before = eng().pendingCallCount();
    fighter.cancelInvoke("SelectedShot");
    return before - eng().pendingCallCount();
  }
  int punchesThrown(const char* o) {
    int n = 0;
    for (const char* s : {"Straight right punch", "StraightLeftPunch", "combopunch", "ragepunchleft"})
      n += anim(o).playCount(s);
    return n;
  }
  int reactions(const char* o) {
    int n = 0;
    for (const char* s : {"Gethit", "Gethit2", "rageleftgethit", "ragerightgethit"})
      n += anim(o).playCount(s);
    return n;
  }
  int soundsFrom(const std::string& object) {
    int n = 0;
    for (const auto& s : eng().playedSounds())
      if (s.object == object) ++n;
    return n;
  }
  int bloodDrops() {
    int n = 0;
    for (const auto& r : eng().roots())
      if (r->name() == "blood") ++n;
    return n;
  }
};

// The first choice of each side comes one period after its start-up, with no start from the
// menu; from then on one choice per period.
TEST_F(Sparring, EachSideChoosesOnItsOwnPeriodFromStartUp) {
  const Choices c = watch(16);
  ASSERT_GE(c.player.size(), 4u);
  ASSERT_GE(c.enemy.size(), 2u);
  EXPECT_NEAR(c.player[0], 3, 0.1);
  EXPECT_NEAR(c.enemy[0], 5, 0.1);
  for (size_t i = 1; i < c.player.size(); ++i) EXPECT_NEAR(c.player[i] - c.player[i - 1], 3, 0.05);
  for (size_t i = 1; i < c.enemy.size(); ++i) EXPECT_NEAR(c.enemy[i] - c.enemy[i - 1], 5, 0.05);
}

// The menu starts the sparring on every visit; trips to other screens and back must not add
// chains of punches.
TEST_F(Sparring, SeveralMenuVisitsKeepOneChainEach) {
  runFor(6);  // the main menu is up
  for (int visit = 0; visit < 4; ++visit) {
    gm().StoreEnable();
    runFor(1);
    gm().MainMenuEnable();
    gm().Startfighting();
    runFor(1);
  }
  runFor(10);
  EXPECT_EQ(chains(player()), 1u);
  EXPECT_EQ(chains(enemy()), 1u);
}

TEST_F(Sparring, StopEndsTheSparringAndStartBringsBackOneChain) {
  runFor(6);
  gm().Stopfighting();
  Choices c = watch(12);
  EXPECT_TRUE(c.player.empty());
  EXPECT_TRUE(c.enemy.empty());
  gm().Startfighting();
  gm().Startfighting();
  c = watch(15.05);
  EXPECT_EQ(c.player.size(), 5u);
  EXPECT_EQ(c.enemy.size(), 3u);
  EXPECT_EQ(chains(player()), 1u);
  EXPECT_EQ(chains(enemy()), 1u);
}

// Of two choices within 2 s of each other only the first throws; the second only raises its flag.
TEST_F(Sparring, AChoiceWhileThePartnerIsInAPunchThrowsNothing) {
  struct Case {
    const char* self;
    bool* partnerFlag;
    void (*choose)(Sparring&);
  };
  const Case cases[] = {
      {"MainMenuplayer", &EnemyScriptMenu::enemyattacking,
       [](Sparring& t) { t.player().SelectedShot(); }},
      {"MainMenuEnemy", &PlayerScriptMenu::enemyattacking,
       [](Sparring& t) { t.enemy().SelectedShot(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.self);
    gm().Stopfighting();
    *c.partnerFlag = true;
    int before = punchesThrown(c.self);
    c.choose(*this);
    EXPECT_EQ(punchesThrown(c.self), before);
    *c.partnerFlag = false;
    c.choose(*this);
    EXPECT_EQ(punchesThrown(c.self), before + 1);
  }
}

// The table of differences: the player side's punches do nothing while the match player
// guards; the opponent side's land; a menu punch makes one sound, the tutorial's none.
TEST_F(Sparring, LandedPunchesByTheRulesOfEachSide) {
  struct Case {
    const char* self;
    const char* target;
    const char* sound;  // empty: silent
    bool guardStops;
    void (*punch)(Sparring&);
  };
  const Case cases[] = {
      {"MainMenuplayer", "MainMenuEnemy", "MainMenuplayerSound", true,
       [](Sparring& t) { t.player().Straightrightpunch(); }},
      {"MainMenuEnemy", "MainMenuplayer", "MainMenuEnemySound", false,
       [](Sparring& t) { t.enemy().combopunch(); }},
      {"tutorialEnemy", "Tutorialplayer", "", true,
       [](Sparring& t) { t.tutorialEnemy().rageleftgethit(); }},
  };
  for (const Case& c : cases) {
    for (bool guarded : {false, true}) {
      SCOPED_TRACE(std::string(c.self) + (guarded ? " guarded" : ""));
      PlayerScript::defence = guarded;
      PlayerScript::block = false;
      const int r = reactions(c.target), drops = bloodDrops();
      const int sounds = c.sound[0] ? soundsFrom(c.sound) : 0;
      const size_t all = eng().playedSounds().size();
      c.punch(*this);
      const bool lands = !(guarded && c.guardStops);
      EXPECT_EQ(reactions(c.target), r + (lands ? 1 : 0));
      EXPECT_EQ(bloodDrops(), drops + (lands ? 1 : 0));
      if (c.sound[0]) {
        EXPECT_EQ(soundsFrom(c.sound), sounds + (lands ? 1 : 0));
      } else {
        EXPECT_EQ(eng().playedSounds().size(), all);
      }
    }
  }
  PlayerScript::defence = false;
}

TEST_F(Sparring, StopLeavesAPunchInTheAirToLand) {
  gm().Stopfighting();
  EnemyScriptMenu::enemyattacking = false;
  const int r = reactions("MainMenuEnemy");
  player().SelectedShot();
  player().stopAttacking();
  runFor(0.3);
  EXPECT_EQ(reactions("MainMenuEnemy"), r + 1);
  EXPECT_FALSE(player().isInvoking("SelectedShot"));
}

// The tutorial's opponent throws nothing unless the scene starts its loop; once started it
// chooses every 5 s until stopped.
TEST_F(Sparring, TutorialOpponentPunchesOnlyWhenItsLoopIsStarted) {
  relaunch();
  loadScene("MainMenu");  // a first launch: the tutorial is on
  step();
  runFor(20);
  EXPECT_EQ(punchesThrown("tutorialEnemy"), 0);
  EXPECT_FALSE(EnemyScriptTutorial::enemyattacking);
  tutorialEnemy().SelectedShot();
  EXPECT_TRUE(EnemyScriptTutorial::enemyattacking);
  runFor(2.05);
  EXPECT_FALSE(EnemyScriptTutorial::enemyattacking) << "held 2 s";
  runFor(8);
  EXPECT_EQ(punchesThrown("tutorialEnemy"), 3) << "at 0, 5 and 10 s";
  tutorialEnemy().stopAttacking();
  runFor(12);
  EXPECT_EQ(punchesThrown("tutorialEnemy"), 3);
}

}  // namespace
