// Knock-downs, the referee's count and the results: the count over the downed player, the get-up,
// the opponent staying down or getting up, the judges' cards, the coins of a win and the reveal.
#include <functional>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/Cameras.h"
#include "game/match/EnemyScript.h"
#include "game/match/KnockdownView.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Render.h"
#include "tests/support/Fixture.h"

namespace {

using game::EnemyScript;
using game::GameManagerScript;
using game::PlayerScript;
using Mode = game::GameManagerScript::Gameplaytype;
using testing_support::GameFixture;
using testing_support::kFrame;

// Plays fights in the launched game on simulated time and checks what knock-downs, counts and
// results leave on screen, in the log, in the sound history and in the save. A test brings the
// fight to a chosen state, by script calls or by a real tap, and fixes the moment t0. The time
// helpers then run the game to an offset from t0 or turn logged times into such offsets. The
// fighters' health and the win flags are static members shared by the scripts, so tests set and
// read them without an object.
class Results : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launch();
  }
  // A returning player's launch, up to the main menu.
  void launch() {
    launchReturning();
    runFor(10);
    // Looked up again at each launch, because tests that call relaunch() come through here
    // afterwards and must not keep the pointer of the earlier run.
    gm = obj("GameManager").getComponent<GameManagerScript>();
    ASSERT_NE(gm, nullptr);
  }

  // The walk-in, the first bell and its announcements, as a fight entry starts them; the
  // opponent's first punch is still to come.
  void startFight(Mode mode) {
    // The mode is static and is set before the walk-in, so the entrance already runs under it. The
    // wait adds up to 20.5 s of game time.
    GameManagerScript::gameplaytype = mode;
    gm->PlayerEntrance();
    runFor(16 + 4.5);
    ASSERT_TRUE(obj("Player").activeInHierarchy());
  }

  // What the opponent's knock-out of the player leaves behind when its cut-scene call comes:
  // the opponent's attacks ended, both fighters frozen and faded out, the clock stopped.
  void playerKnockedOut() {
    // Sets up by hand what a real knock-out would leave, so a test can call refreecutscene() at a
    // moment of its choosing. OpponentsKnockOutLeadsToTheCountOverThePlayer goes the real way
    // instead.
    gm->Enemy->getComponent<EnemyScript>()->stopAttacking();
    GameManagerScript::Matchover = true;
    clock().Timeup = true;
    gm->playerdisable();
  }

  // The opponent is out on its feet and the player's tap lands: returns the game time of the
  // knock-out punch's impact.
  double knockOutOpponentByTap() {
    // Both health values go below zero together. The step that follows lets the scripts notice it
    // and raise finalpunch, which has to be up before the tap for the punch to be the knock-out.
    EnemyScript::tempHealth = EnemyScript::Health = -0.2f;
    step();
    EXPECT_TRUE(EnemyScript::finalpunch);
    tap(360, 640);
    for (int i = 0; i < 60; ++i) {
      // Taken before the step, since the impact belongs to the frame that starts here. Read after
      // the step, the time would be one frame late and the offsets checked against t0 would shift
      // with it.
      double frameStart = eng().time();
      step();
      if (GameManagerScript::Matchover) return frameStart;
    }
    // A function that returns a value cannot use the ASSERT macros, which return without one, so
    // the failure is recorded and some time is still handed back.
    ADD_FAILURE() << "the tap did not knock the opponent out";
    return eng().time();
  }

  void begin(void (GameManagerScript::*op)()) {
    // Read before the call, so whatever the operation logs or plays at once gets offset 0.
    t0 = eng().time();
    (gm->*op)();
  }
  // Together with justAfter() this brackets an event: half a frame before s it must not have
  // happened yet, half a frame after s it must have. Half a frame keeps rounding of the clock from
  // deciding the outcome.
  void justBefore(double s) { runUntil(t0 + s - kFrame / 2); }
  void justAfter(double s) { runUntil(t0 + s + kFrame / 2); }

  std::vector<double> playTimes(const std::string& clip) {
    std::vector<double> out;
    for (const auto& p : eng().playedSounds())
      if (p.clip == clip && p.object == "gethitaudiosource" && p.time >= t0 - 1e-9)
        out.push_back(p.time - t0);
    return out;
  }
  // Times of the count's spoken numbers, in order.
  std::vector<double> countTimes() {
    std::vector<double> out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The 1e-9 keeps a sound played at t0 itself in spite of rounding, while sounds from
    // before t0 are dropped.
    for (const auto& p : eng().playedSounds())
      if (p.object == "gethitaudiosource" && p.clip.rfind("count_", 0) == 0 && p.time >= t0 - 1e-9)
        out.push_back(p.time - t0);
    return out;
  }
  std::vector<std::string> countClips() {
    std::vector<std::string> out;
    // The same filter as in countTimes(), so entry i here is the clip played at entry i there.
    for (const auto& p : eng().playedSounds())
      if (p.object == "gethitaudiosource" && p.clip.rfind("count_", 0) == 0 && p.time >= t0 - 1e-9)
        out.push_back(p.clip);
    return out;
  }
  int logCount(const std::string& text) { return eng().log().count(text); }
  // Seconds after t0, and negative for a line logged before it.
  double logTime(const std::string& text) { return loggedAt(text) - t0; }

  std::string state(const std::string& name) {
    auto* a = obj(name).getComponent<engine::Animator>();
    // An object without an animator gives a readable marker, so a comparison fails with the cause
    // in its message instead of reading through a null pointer.
    return a ? a->currentState() : "<no animator>";
  }
  std::string text(const std::string& name) {
    auto* l = obj(name).getComponent<engine::Label>();
    return l ? l->text : "<no label>";
  }
  // Needs the roundTimer object to carry its component. The object is found while inactive too, so
  // the clock can still be read on the result screen, where it is switched off.
  game::RoundTimer& clock() { return *obj("roundTimer").getComponent<game::RoundTimer>(); }
  int coins() { return store().getInt(game::keys::TotalCoins, 0); }

  // Borrowed from the scene's GameManager object; the fixture does not own it.
  GameManagerScript* gm = nullptr;
  // The zero point of the time helpers. A test sets it through begin(), or directly when the game
  // itself starts the sequence, before using any of them.
  double t0 = 0;
};

// For example, first 21 and n 10 give 21, 23 and so on up to 39. With n 0 the list is empty, which
// stands for a count that says nothing.
std::vector<double> everyTwoSeconds(double first, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(first + 2 * i);
  return v;
}

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& what) {
  SCOPED_TRACE(what);
  // Sizes are settled first, so the loop cannot index past the shorter list. This ASSERT leaves
  // only the helper; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << i;
}

// A seed whose first draw of 0..9 is odd (the opponent stays down) or even (it gets up).
uint64_t seedForDraw(bool odd) {
  // Tries seeds 1, 2, 3 and so on with a generator of its own, so the engine's is not advanced.
  // The result steers the game only if the draw to be steered is the first one after seeding.
  for (uint64_t s = 1;; ++s) {
    engine::Random r(s);
    if ((r.range(0, 10) % 2 == 1) == odd) return s;
  }
}

// ---------------------------------------------------------------- the player down

TEST_F(Results, PlayerNotGettingUpIsCountedOutAndLoses) {
  startFight(Mode::Quickplay);
  playerKnockedOut();
  // Cleared beforehand, so the 0.404 expected below can only have been set by the cut-scene and
  // not be a leftover.
  obj("Cameraheadshake").getComponent<engine::DistortionEffect>()->intensity = 0;
  begin(&GameManagerScript::refreecutscene);

  EXPECT_TRUE(logged("from here"));
  EXPECT_NE(eng().findWithTag("eyesUI"), nullptr) << "the eye overlay of the get-up game";
  for (const char* name : {"eyerange", "RefreeCutscene", "hearbeataudiosource"})
    EXPECT_TRUE(obj(name).activeSelf()) << name;
  EXPECT_TRUE(clock().Timeup);
  engine::Vec3 view = obj("Cameraheadshake").transform().position();
  EXPECT_NEAR(view.x, 0.23f, 1e-4);
  EXPECT_NEAR(view.y, 0.77f, 1e-4);
  EXPECT_NEAR(view.z, -1.35f, 1e-4);
  EXPECT_NEAR(obj("Cameraheadshake").getComponent<engine::DistortionEffect>()->intensity, 0.404f,
              1e-5)
      << "the blurred view starts over";

  // Ten numbers at 1, 3 and so on up to 19 s have been spoken by now. The step due at 21 s would
  // be the eleventh and ends the count instead.
  justBefore(21);
  expectTimes(countTimes(), everyTwoSeconds(1, 10), "ten numbers");
  std::vector<std::string> expectedClips;
  for (int n = 1; n <= 10; ++n) expectedClips.push_back("count_" + std::to_string(n));
  EXPECT_EQ(countClips(), expectedClips);
  // Only one of the two alternating steps writes the count to the log.
  for (int n = 0; n <= 9; ++n) {
    // The logged number is how many were spoken before that step: count0 comes at 1 s with clip
    // count_1, and count2 at 1 + 2 * 2 = 5 s with count_3.
    if (n % 2 == 0)
      EXPECT_NEAR(logTime("count" + std::to_string(n)), 1 + 2 * n, 1e-3) << n;
    else
      EXPECT_FALSE(logged("count" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(EnemyScript::enemywin);
  EXPECT_FALSE(logged("Timeup"));

  justAfter(21);
  // The end runs as a chain of one-second steps: the count is lost at 21 s, the eyes close at 22 s
  // and the result panel replaces them at 23 s.
  EXPECT_NEAR(logTime("Timeup"), 21, 1e-3);
  EXPECT_NEAR(logTime("EnemyWins"), 21, 1e-3);
  EXPECT_TRUE(EnemyScript::enemywin);
  EXPECT_EQ(state("Cameraheadshake"), "Death");
  EXPECT_EQ(countTimes().size(), 10u) << "no eleventh number";

  justBefore(22);
  EXPECT_FALSE(obj("eyesclose").activeSelf());
  justAfter(22);
  EXPECT_TRUE(obj("eyesclose").activeSelf());
  EXPECT_EQ(state("eyesclose"), "eyescloseanim");

  justBefore(23);
  EXPECT_FALSE(obj("LevelComplete").activeSelf());
  justAfter(23);
  EXPECT_TRUE(obj("LevelComplete").activeSelf());
  EXPECT_TRUE(obj("EnemywinText").activeSelf());
  EXPECT_FALSE(obj("eyesclose").activeSelf());
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr);
  EXPECT_NEAR(logTime("game fail,PelanSdk.Instance.ShowInterstitial();"), 23, 1e-3);
}

// Missing number clips or a missing announcer source silence the count, never shorten it.
TEST_F(Results, CountRunsItsFullLengthWhenItCannotSpeak) {
  struct Case {
    const char* what;
    size_t clips;
    bool sourceOn;
    int spoken;
  };
  // Speech can fail for two reasons, too few clips or a source that is off. The last case has more
  // clips than the ten numbers need, so there only the source can cause the silence.
  const Case kCases[] = {
      {"four number clips", 4, true, 4},
      {"no number clips", 0, true, 0},
      {"no announcer source", 12, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The previous case cut the clip list or switched the source off, so each one begins with a
    // new launch.
    relaunch();
    launch();
    startFight(Mode::Quickplay);
    playerKnockedOut();
    // Keeping four clips leaves the numbers at 1, 3, 5 and 7 s. The later steps still have to pass
    // in silence, with the loss at 21 s as usual.
    gm->countDown.resize(c.clips);
    obj("gethitaudiosource").setActive(c.sourceOn);
    begin(&GameManagerScript::refreecutscene);
    justAfter(23);
    expectTimes(countTimes(), everyTwoSeconds(1, c.spoken), "spoken numbers");
    EXPECT_NEAR(logTime("Timeup"), 21, 1e-3);
    EXPECT_TRUE(obj("EnemywinText").activeSelf());
  }
}

TEST_F(Results, OpponentsKnockOutLeadsToTheCountOverThePlayer) {
  startFight(Mode::Quickplay);
  PlayerScript::tempHealth = PlayerScript::Health = -0.1f;  // out on its feet
  while (!logged("from here")) {
    step();
    // The limit is in game time. Without it, a knock-out that never comes would keep the loop
    // running for ever.
    ASSERT_LT(eng().time(), 120) << "the opponent never knocked the player out";
  }
  // The opponent's script starts the cut-scene here, not begin(), so the zero point is taken from
  // the line the cut-scene logs.
  t0 = loggedAt("from here");
  EXPECT_NEAR(loggedAt("fromEnemyrefreecall"), t0, 1e-6);
  justAfter(23);
  expectTimes(countTimes(), everyTwoSeconds(1, 10), "the count");
  EXPECT_TRUE(obj("EnemywinText").activeSelf());
  EXPECT_NEAR(logTime("game fail,PelanSdk.Instance.ShowInterstitial();"), 23, 1e-3);
}

TEST_F(Results, GetUpEndsTheCountAndTheFightGoesOn) {
  startFight(Mode::Quickplay);
  playerKnockedOut();
  begin(&GameManagerScript::refreecutscene);
  // At this point the numbers at 1, 3 and 5 s have been spoken and the next is due at 7 s, so a
  // count that was not cancelled would show itself soon.
  justBefore(6);
  // The fourth eye alignment: the mini-game ends the count and the view gets up.
  gm->cancelcountdown();
  obj("Cameraheadshake").getComponent<game::RefreeCameraGameplayScript>()->getup();
  EXPECT_EQ(state("Refree"), "idle");
  EXPECT_EQ(gm->timercount, 0);
  EXPECT_FALSE(EnemyScript::enemyattacking);

  // The second cut-scene takes over 2 s after the get-up, at 8 s, and lasts 4 s. The fighters stay
  // hidden and the clock stopped until it ends at 12 s.
  justBefore(8);
  EXPECT_TRUE(obj("RefreeCutscene").activeSelf());
  EXPECT_FALSE(obj("RefreeCutScene2").activeSelf());
  justAfter(8);
  EXPECT_FALSE(obj("RefreeCutscene").activeSelf());
  EXPECT_TRUE(obj("RefreeCutScene2").activeSelf());
  EXPECT_FALSE(obj("hearbeataudiosource").activeSelf());
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr);
  EXPECT_TRUE(clock().Timeup);

  justBefore(12);
  EXPECT_TRUE(obj("RefreeCutScene2").activeSelf());
  EXPECT_FALSE(obj("Player").activeSelf());
  justAfter(12);
  EXPECT_FALSE(obj("RefreeCutScene2").activeSelf());
  EXPECT_FALSE(clock().Timeup) << "the round goes on";
  for (const char* name : {"Player", "Enemy", "Match"}) EXPECT_TRUE(obj(name).activeSelf()) << name;
  // The one who was down comes back with less: 0.5 against 0.7. After the opponent's knock-down
  // the two values are the other way round.
  EXPECT_FLOAT_EQ(PlayerScript::Health, 0.5f);
  EXPECT_FLOAT_EQ(EnemyScript::Health, 0.7f);

  // Runs well past 21 and 23 s, the moments at which a count still alive would have ended the
  // fight and shown the result.
  justAfter(30);
  expectTimes(countTimes(), everyTwoSeconds(1, 3), "the count stopped at the get-up");
  EXPECT_FALSE(logged("Timeup"));
  EXPECT_FALSE(obj("LevelComplete").activeSelf());
}

// A stopped clock marks a knock-down still in progress. With the clock running, the call must
// leave both cut-scenes as they are and schedule nothing, or a late call would break into a fight
// that has resumed.
TEST_F(Results, SecondGetUpCutSceneOnlyWhileTheClockIsStopped) {
  for (bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "clock stopped" : "clock running");
    // Both panels are put back on each pass, because the pass with the stopped clock has swapped
    // them.
    gm->RefreeCutScene2->setActive(false);
    gm->RefreeCutscene->setActive(true);
    clock().Timeup = stopped;
    gm->refreesecondcutscene();
    EXPECT_EQ(obj("RefreeCutScene2").activeSelf(), stopped);
    EXPECT_EQ(obj("RefreeCutscene").activeSelf(), !stopped);
    EXPECT_EQ(gm->isInvoking("regainEnergy"), stopped);
    // The call scheduled in the first pass would otherwise still be pending and make isInvoking()
    // true in the second.
    gm->cancelInvoke("regainEnergy");
  }
}

// ---------------------------------------------------------------- the opponent down

// A real knock-out by a tap; the draw 21 s later is steered both ways.
TEST_F(Results, OpponentKnockedOutStaysDownOrGetsUp) {
  for (bool staysDown : {true, false}) {
    SCOPED_TRACE(staysDown ? "stays down" : "gets up");
    relaunch();
    launch();
    startFight(Mode::Quickplay);
    // Read after the fight has started, so the later comparison shows only what the result pays.
    const int coins0 = coins();
    t0 = knockOutOpponentByTap();

    justAfter(6);
    for (const char* name : {"Player", "Enemy", "Match"})
      EXPECT_FALSE(obj(name).activeSelf()) << name;
    justAfter(11);
    EXPECT_NEAR(logTime("fromplayerrefreecall2"), 11, 1e-3);
    EXPECT_TRUE(obj("rightknockout").activeSelf());
    justBefore(13);
    EXPECT_FALSE(obj("beepaudiosource").activeSelf());
    justAfter(13);
    EXPECT_TRUE(obj("beepaudiosource").activeSelf()) << "beep 2 s into the cut-scene";

    // Seeding half a frame before the draw leaves no time for other code to use up the first
    // number, which is the one seedForDraw() has chosen.
    justBefore(21);
    eng().random().seed(seedForDraw(staysDown));
    justAfter(21);
    // The draw alone sets the win flag, at 21 s, long before the count has run. The result screen
    // and the coins still wait until 41 s.
    EXPECT_EQ(PlayerScript::playerwin, staysDown);
    EXPECT_EQ(state("Refree"), "counting");
    EXPECT_EQ(state("Enemy"), staysDown ? "Downstandup" : "standup");
    for (const char* name : {"rightknockout", "leftknockout", "beepaudiosource"})
      EXPECT_FALSE(obj(name).activeSelf()) << name;
    for (const char* name : {"Player", "Enemy", "Match"})
      EXPECT_TRUE(obj(name).activeSelf()) << name;
    EXPECT_FLOAT_EQ(PlayerScript::Health, 0.7f);
    EXPECT_TRUE(EnemyScript::enemyattacking) << "the player's punches wait";

    if (staysDown) {
      // The numbers fall at 21 to 39 s, and the step at 41 s brings the result. Unlike the count
      // over the player, it ends without the Timeup line.
      justBefore(41);
      expectTimes(countTimes(), everyTwoSeconds(21, 10), "the count over the opponent");
      EXPECT_FALSE(logged("Timeup")) << "the count ends silently";
      EXPECT_FALSE(obj("LevelComplete").activeSelf());
      justAfter(41);
      EXPECT_TRUE(obj("LevelComplete").activeSelf());
      EXPECT_TRUE(obj("PlayerwinText").activeSelf());
      EXPECT_EQ(coins(), coins0 + 300);
      EXPECT_NEAR(logTime("game win,PelanSdk.Instance.ShowInterstitial();"), 41, 1e-3);
    } else {
      EXPECT_FLOAT_EQ(EnemyScript::Health, 0.5f);
      // The opponent is up again 10 s after the draw. The numbers at 21, 23, 25, 27 and 29 s are
      // spoken, and the one due at 31 s is not.
      justBefore(31);
      EXPECT_TRUE(EnemyScript::enemyattacking);
      EXPECT_TRUE(clock().Timeup);
      justAfter(31);
      EXPECT_FALSE(EnemyScript::enemyattacking) << "the player may punch again";
      EXPECT_EQ(state("Refree"), "idle");
      EXPECT_FALSE(clock().Timeup) << "the clock runs again";
      // Goes past 41 s, when a count that was still running would have paid the win.
      justAfter(45);
      expectTimes(countTimes(), everyTwoSeconds(21, 5), "the count cut short");
      EXPECT_FALSE(obj("LevelComplete").activeSelf());
      EXPECT_EQ(coins(), coins0);
    }
  }
}

// ---------------------------------------------------------------- results

TEST_F(Results, JudgesGiveTenToTheWinnerAndNineToTheLoserForEveryRoundFought) {
  struct Case {
    const char* what;
    int roundIndex;  // fightingRound when the result comes
    bool playerWins;
    int roundsFought;
  };
  // The index counts from zero during a round, so index 2 means three rounds fought. After a full
  // decision it already stands at 12, which must still give twelve rows and not thirteen.
  const Case kCases[] = {
      {"knock-out in the first round", 0, true, 1},
      {"knock-out in the third round", 2, true, 3},
      {"count-out in the sixth round", 5, false, 6},
      {"decision after twelve rounds", 12, false, 12},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int j = 1; j <= 3; ++j) {
      const std::string J = "J" + std::to_string(j);
      for (int i = 0; i < 12; ++i) {
        // The marker shows whether a cell was written at all: rows of rounds not fought must turn
        // into 0, not keep what they held.
        obj(J + "P" + std::to_string(i)).getComponent<engine::Label>()->text = "x";
        obj(J + "E" + std::to_string(i)).getComponent<engine::Label>()->text = "x";
      }
    }
    // A match accepts one result, and the entrance lifts that lock. Without it, the results after
    // the first case would be ignored.
    gm->PlayerEntrance();  // a new match
    gm->fightingRound = c.roundIndex;
    if (c.playerWins)
      gm->PlayerwinScene();
    else
      gm->EnemywinScene();
    // The result puts the index back to zero for the next match, so the cards checked below must
    // have been filled in before the reset.
    EXPECT_EQ(gm->fightingRound, 0);

    const std::string winner = c.playerWins ? "P" : "E";
    const std::string loser = c.playerWins ? "E" : "P";
    for (int j = 1; j <= 3; ++j) {
      const std::string J = "J" + std::to_string(j);
      // A knock-out in the third round gives 30 to 27, and twelve rounds give 120 to 108.
      EXPECT_EQ(text(J + winner + "T"), std::to_string(10 * c.roundsFought)) << J;
      EXPECT_EQ(text(J + loser + "T"), std::to_string(9 * c.roundsFought)) << J;
      for (int i = 0; i < 12; ++i) {
        const bool fought = i < c.roundsFought;
        EXPECT_EQ(text(J + winner + std::to_string(i)), fought ? "10" : "0") << J << " row " << i;
        EXPECT_EQ(text(J + loser + std::to_string(i)), fought ? "9" : "0") << J << " row " << i;
      }
    }
  }
}

TEST_F(Results, ShortScoreListsGetOnlyTheCellsTheyHave) {
  for (int i = 0; i < 12; ++i) {
    obj("J2E" + std::to_string(i)).getComponent<engine::Label>()->text = "x";
    obj("J3P" + std::to_string(i)).getComponent<engine::Label>()->text = "x";
  }
  // With four and seven cells left in these lists, rows J2E4 to J2E11 and J3P7 to J3P11 must keep
  // their marker, while the first judge's card is filled to the end.
  gm->judge2enemy.resize(4);
  gm->judge3player.resize(7);
  gm->fightingRound = 12;
  gm->invoke("EnemywinScene", 0);  // through the engine, which would catch a failure
  step(2);
  EXPECT_TRUE(obj("LevelComplete").activeSelf()) << "the result goes on past the cards";
  for (int i = 0; i < 12; ++i) {
    const std::string row = std::to_string(i);
    EXPECT_EQ(text("J1E" + row), "10") << row;
    EXPECT_EQ(text("J1P" + row), "9") << row;
    EXPECT_EQ(text("J2E" + row), i < 4 ? "10" : "x") << row;
    EXPECT_EQ(text("J3P" + row), i < 7 ? "9" : "x") << row;
  }
  // The totals come from the rounds fought and not from the cells written: 12 * 10 is 120,
  // although the four cells add up to only 40.
  EXPECT_EQ(text("J2ET"), "120");
  EXPECT_EQ(text("J3PT"), "108");
}

TEST_F(Results, RowsPastTheFirstJudgesListAreNotWritten) {
  for (int i = 0; i < 12; ++i)
    obj("J2P" + std::to_string(i)).getComponent<engine::Label>()->text = "x";
  // The first judge's player list sets how many rows are filled for the others too. With three
  // entries there, the second judge's full list gets three rows.
  gm->judge1player.resize(3);
  gm->fightingRound = 12;
  gm->PlayerwinScene();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(text("J2P" + std::to_string(i)), i < 3 ? "10" : "x") << i;
}

TEST_F(Results, WinPaysByGameModeAndALossPaysNothing) {
  struct Case {
    Mode mode;
    bool win;
    int coinsAdded;
    int levelsAdded;
  };
  const Case kCases[] = {
      {Mode::Carrier, true, 300, 1},  {Mode::Quickplay, true, 300, 0}, {Mode::Tutorial, true, 0, 0},
      {Mode::Gym, true, 0, 0},        {Mode::MainMenu, true, 0, 0},    {Mode::Carrier, false, 0, 0},
      {Mode::Quickplay, false, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + (c.win ? " win" : " loss"));
    // Starting from values other than zero lets a reset show up as well as a wrong amount.
    store().setInt(game::keys::TotalCoins, 1000);
    store().setInt(game::keys::championship, 7);
    gm->PlayerEntrance();  // a new match
    // Set after the entrance, so it is the mode at the moment of the result that decides the
    // payment. Only the career mode also moves the championship on, from 7 to 8.
    GameManagerScript::gameplaytype = c.mode;
    if (c.win)
      gm->PlayerwinScene();
    else
      gm->EnemywinScene();
    EXPECT_EQ(coins(), 1000 + c.coinsAdded);
    EXPECT_EQ(store().getInt(game::keys::championship, 0), 7 + c.levelsAdded);
  }
}

TEST_F(Results, JudgesAppearOneASecondWithDoubleCoinsOnlyAfterAWin) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    relaunch();
    launch();
    startFight(Mode::Quickplay);
    begin(win ? &GameManagerScript::PlayerwinScene : &GameManagerScript::EnemywinScene);

    EXPECT_TRUE(GameManagerScript::Matchover) << "no punch lands on the result screen";
    EXPECT_EQ(PlayerScript::playerwin, win);
    EXPECT_EQ(EnemyScript::enemywin, !win);
    EXPECT_TRUE(clock().Timeup);
    EXPECT_NEAR(logTime(win ? "game win,PelanSdk.Instance.ShowInterstitial();"
                            : "game fail,PelanSdk.Instance.ShowInterstitial();"),
                0, 1e-6);
    step();
    for (const char* name : {"LevelComplete", "crossads", "result", "winnerscene"})
      EXPECT_TRUE(obj(name).activeSelf()) << name;
    for (const char* name : {"GameplayUI", "roundTimer", "Match"})
      EXPECT_FALSE(obj(name).activeSelf()) << name;
    EXPECT_EQ(obj("PlayerwinText").activeSelf(), win);
    EXPECT_EQ(obj("EnemywinText").activeSelf(), !win);
    EXPECT_EQ(state("winnerplayer"), win ? "Victory" : "Defeat");
    EXPECT_EQ(state("winnerEnemy"), win ? "Defeat" : "Victory");
    // The camera turns to whichever fighter won, so the reference object changes with the outcome.
    EXPECT_EQ(obj("winningCamera").getComponent<game::CameraMovement>()->target.get(),
              &obj(win ? "winnerplayerreference" : "winnerenemyreference"));

    struct Reveal {
      double t;
      bool judge1, judge2, judge3, continueButton, doubleCoins;
    };
    // The times lie 0.1 s away from the whole seconds, clear of frame rounding. The third judge,
    // the continue button and, after a win, the double-coins control arrive in the same step.
    const Reveal kReveal[] = {
        {0.9, false, false, false, false, false},
        {1.1, true, false, false, false, false},
        {2.1, true, true, false, false, false},
        {3.1, true, true, true, true, win},
    };
    for (const Reveal& r : kReveal) {
      runUntil(t0 + r.t);
      SCOPED_TRACE("at " + std::to_string(r.t) + " s");
      EXPECT_EQ(obj("judge1").activeSelf(), r.judge1);
      EXPECT_EQ(obj("judge2").activeSelf(), r.judge2);
      EXPECT_EQ(obj("judge3").activeSelf(), r.judge3);
      EXPECT_EQ(obj("continuebutton").activeSelf(), r.continueButton);
      EXPECT_EQ(obj("doublePoint").activeSelf(), r.doubleCoins);
    }

    // The panels are hidden by hand before the 5 s mark, so finding them active afterwards proves
    // that the pending LevelcompleteInApp call switched them on.
    runUntil(t0 + 4.5);
    gm->LevelComplete->setActive(false);
    gm->crossads->setActive(false);
    justBefore(5);
    EXPECT_TRUE(gm->isInvoking("LevelcompleteInApp"));
    justAfter(5);
    EXPECT_TRUE(obj("LevelComplete").activeSelf()) << "the result panel comes on again at 5 s";
    EXPECT_TRUE(obj("crossads").activeSelf());
  }
}

// ---------------------------------------------------------------- mended faults

// The strip under a result offers the publisher's other games and opens their list.
TEST_F(Results, ResultsCrossPromotionOpensTheMoreGamesList) {
  startFight(Mode::Quickplay);
  begin(&GameManagerScript::PlayerwinScene);
  step();
  ASSERT_TRUE(on("crossads"));
  ASSERT_FALSE(on("MoreGamesPanel"));
  click("crossads");
  EXPECT_TRUE(on("MoreGamesPanel"));
}

// A career win leaves the player's win flag set; the next fight must still count the player out.
TEST_F(Results, CountOutAfterACareerWinStillEndsTheNextFight) {
  startFight(Mode::Carrier);
  gm->PlayerwinScene();  // the last fight was won
  // Outlasts the panel's repeat at 5 s, so that call cannot fall into the next fight.
  runFor(6);
  ASSERT_TRUE(PlayerScript::playerwin);

  gm->careerfight();  // the next career fight: its start leaves the flags to the match
  // Adds a 0.1 s margin to the 2 s before the walk-in and its 16 s. By then the match must have
  // cleared both win flags, or the old win would stand in the way of the count-out below.
  runFor(2 + 16 + 0.1);
  EXPECT_FALSE(PlayerScript::playerwin);
  EXPECT_FALSE(EnemyScript::enemywin);
  playerKnockedOut();
  begin(&GameManagerScript::refreecutscene);
  justAfter(23);
  EXPECT_NEAR(logTime("Timeup"), 21, 1e-3);
  EXPECT_TRUE(obj("EnemywinText").activeSelf()) << "the count-out ends the fight";
  EXPECT_TRUE(obj("LevelComplete").activeSelf());
}

TEST_F(Results, WinIsPaidOnceAndNoPunchLandsOnTheResultScreen) {
  startFight(Mode::Quickplay);
  const int coins0 = coins();
  t0 = knockOutOpponentByTap();
  justBefore(21);
  eng().random().seed(seedForDraw(true));  // the opponent stays down
  justAfter(41);
  ASSERT_TRUE(obj("PlayerwinText").activeSelf());
  ASSERT_EQ(coins(), coins0 + 300);
  // With this flag up, a tap would be another knock-out punch. Matchover is what has to hold it
  // back.
  ASSERT_TRUE(EnemyScript::finalpunch) << "the opponent is still out on its feet";

  // The player taps on the result screen.
  const int taps = logCount("yes tap");
  const int cutscenes = logCount("fromplayerrefreecall2") + logCount("fromplayerrefreecall");
  tap(360, 640);
  // Longer than the 41 s from a knock-out to its payment, so a second sequence started by the tap
  // would have paid within this time.
  runFor(45);
  EXPECT_EQ(logCount("yes tap"), taps) << "the frozen fighter throws nothing";
  EXPECT_EQ(logCount("fromplayerrefreecall2") + logCount("fromplayerrefreecall"), cutscenes);
  EXPECT_TRUE(GameManagerScript::Matchover);
  EXPECT_EQ(coins(), coins0 + 300);
  EXPECT_EQ(logCount("game win,PelanSdk.Instance.ShowInterstitial();"), 1);

  // A stray late result call changes nothing either.
  gm->PlayerwinScene();
  // The opposite result must not get through either: the first one stands, with its text and its
  // coins, until the next entrance.
  gm->EnemywinScene();
  EXPECT_EQ(coins(), coins0 + 300);
  EXPECT_TRUE(obj("PlayerwinText").activeSelf());
  EXPECT_FALSE(obj("EnemywinText").activeSelf());

  // The next fight may be won and paid again.
  gm->PlayerEntrance();
  gm->PlayerwinScene();
  EXPECT_EQ(coins(), coins0 + 600);
}

// CONTINUE pressed before the panel's 5 s mark: the panel stays away from the screen it opened.
TEST_F(Results, AfterContinueTheResultPanelDoesNotComeBackOverTheNextScreen) {
  struct Case {
    const char* what;
    Mode mode;
    bool win;
    const char* next;  // shown by the screen continue opens
  } cases[] = {
      {"quick play win", Mode::Quickplay, true, "characterSelectionUI"},
      {"quick play loss", Mode::Quickplay, false, "characterSelectionUI"},
      {"career win", Mode::Carrier, true, "Carrer_UI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    relaunch();
    launch();
    startFight(c.mode);
    begin(c.win ? &GameManagerScript::PlayerwinScene : &GameManagerScript::EnemywinScene);
    // The button has just come on with the third judge, and the repeat of the panel at 5 s is
    // still pending when it is clicked.
    runUntil(t0 + 3.1);
    ASSERT_TRUE(on("continuebutton"));
    click("continuebutton");
    justAfter(6);
    EXPECT_TRUE(on(c.next));
    EXPECT_FALSE(obj("LevelComplete").activeSelf());
    EXPECT_FALSE(obj("crossads").activeSelf());
  }
}

// Late follow-ups of a knock-down must not bring the fighters back over a result.
TEST_F(Results, KnockDownStepsAfterTheResultLeaveTheFightersFrozen) {
  using Op = void (GameManagerScript::*)();
  // These calls normally put the fighters back into the ring after a knock-down. Each is run on
  // its own against a finished match.
  const std::pair<const char*, Op> kLate[] = {
      {"EnemyGetupEnergy", &GameManagerScript::EnemyGetupEnergy},
      {"EnemyNotGetupEnergy", &GameManagerScript::EnemyNotGetupEnergy},
      {"regainEnergy", &GameManagerScript::regainEnergy},
      {"regainFullEnergy", &GameManagerScript::regainFullEnergy},
  };
  for (const auto& [name, op] : kLate) {
    SCOPED_TRACE(name);
    gm->PlayerEntrance();
    gm->PlayerwinScene();
    // Hides the fighters first, so a late step that switches them on again is caught by the checks
    // below.
    gm->playerdisable();
    // Not (gm->*op)(): g++ 12's sanitizer takes the fixture's member there for a null object.
    std::invoke(op, gm);
    EXPECT_TRUE(GameManagerScript::Matchover);
    EXPECT_FALSE(obj("Player").activeSelf());
    EXPECT_FALSE(obj("Enemy").activeSelf());
  }
}

}  // namespace
