// The match from the walk-in to the round end: the 16-second walk-in, the announcements after
// each bell, the round break and the twelfth round's decision.
#include <cmath>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "tests/support/Fixture.h"

namespace {

using game::EnemyScript;
using game::GameManagerScript;
using game::PlayerScript;
using testing_support::GameFixture;
using testing_support::kFrame;

// Runs operations of the match controller in simulated time and compares objects, sounds, the
// clock and the fighters' static values with a timeline. begin() fixes the zero point t0 and runs
// the operation; justBefore and justAfter then stop on either side of a due call, and playTimes
// reports sounds relative to t0. Tests that start in mid-match write the round index, the clock
// and the health by hand first, since the controller, the clock and the fighters share them. Time
// only moves forward, so checks within a test follow the order of the timeline.
class MatchSequence : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(10);  // the main menu has come up
    gm = obj("GameManager").getComponent<GameManagerScript>();
    // A fatal failure in SetUp makes the test framework skip the test body, which uses gm without
    // checking it.
    ASSERT_NE(gm, nullptr);
  }

  // Runs an operation of the controller now; the timeline is counted from here.
  void begin(void (GameManagerScript::*op)()) {
    // Taken before the operation runs, so that a sound it starts at once counts as time 0 and is
    // not filtered out as older.
    t0 = eng().time();
    (gm->*op)();
  }
  // Stops just before, or just after, the frame that runs the calls due `s` seconds after t0.
  void justBefore(double s) { runUntil(t0 + s - kFrame / 2); }
  // Half a frame on each side keeps rounding from deciding whether the call has run. With 60
  // frames a second and a call due at 4 s, the stops are at about 3.992 and 4.008 s.
  void justAfter(double s) { runUntil(t0 + s + kFrame / 2); }

  // Seconds after t0 at which a clip started, on any source or on the named one.
  std::vector<double> playTimes(const std::string& clip, const std::string& source = "") {
    // The engine's list also holds sounds from before t0, such as those of an earlier loop case,
    // so they are filtered by time. The 1e-9 keeps a sound started exactly at t0 from being lost
    // to rounding.
    std::vector<double> out;
    for (const auto& p : eng().playedSounds())
      if (p.clip == clip && (source.empty() || p.object == source) && p.time >= t0 - 1e-9)
        out.push_back(p.time - t0);
    return out;
  }
  std::string state(const std::string& name) {
    auto* a = obj(name).getComponent<engine::Animator>();
    // A missing animator gives a text that matches no state, so the check fails with a readable
    // message instead of following a null pointer.
    return a ? a->currentState() : "<no animator>";
  }
  game::RoundTimer& clock() { return *obj("roundTimer").getComponent<game::RoundTimer>(); }
  int copiesOf(const std::string& name) {
    int n = 0;
    // Looks at root objects alone and leaves out those already marked for destruction, so a copy
    // counts as gone as soon as its removal is decided.
    for (const auto& r : eng().roots())
      if (r->name() == name && !r->pendingDestroy()) ++n;
    return n;
  }

  GameManagerScript* gm = nullptr;
  double t0 = 0;
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& what) {
  SCOPED_TRACE(what);
  // Ends the helper when the counts differ, because the loop would otherwise read past the shorter
  // list. The calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  // The tolerance of 1 ms is far below a frame of about 17 ms, so a sound that starts one frame
  // early or late fails.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << i;
}

// ---------------------------------------------------------------- walk-in

TEST_F(MatchSequence, WalkInTakesSixteenSecondsFromEntranceToTheFirstBell) {
  struct Check {
    double t;
    const char* object;
    bool on;
  };
  // The rows must stay sorted by time, because the loop can only run forward. The scene changes at
  // 4, 8, 12 and 16 s, and objects are sampled 0.1 s before or after a change, so a switch that
  // comes too early or too late shows up.
  const Check kTimeline[] = {
      // the player's walk-in
      {0.1, "Entrance", true},
      {0.1, "playerentrance", true},
      {0.1, "enemyentrance", false},
      {0.1, "ReadyFight", false},
      {0.1, "MainMenu", false},
      {0.1, "MainMenuUI", false},
      {0.1, "GameplayLights", false},
      {0.1, "Stadiumstage", true},
      {3.9, "ReadyFight", false},
      // the player's ready pose
      {4.1, "ReadyFight", true},
      {4.1, "PlayerReadytoFight", true},
      {4.1, "EnemyReadytoFight", false},
      {4.1, "Entrance", false},
      {7.9, "enemyentrance", false},
      // the opponent's walk-in
      {8.1, "enemyentrance", true},
      {8.1, "playerentrance", false},
      {8.1, "ReadyFight", false},
      {8.1, "Entrance", true},
      {8.1, "TutorialLights", true},
      {11.9, "EnemyReadytoFight", false},
      // the opponent's ready pose
      {12.1, "ReadyFight", true},
      {12.1, "EnemyReadytoFight", true},
      {12.1, "PlayerReadytoFight", false},
      {12.1, "Entrance", false},
      {15.9, "GameplayUI", false},
      {15.9, "Player", false},
      // the fight
      {16.1, "GameplayUI", true},
      {16.1, "roundTimer", true},
      {16.1, "Player", true},
      {16.1, "Enemy", true},
      {16.1, "ReadyFight", false},
      {16.1, "TutorialLights", false},
      {16.1, "GameplayLights", true},
      {16.1, "Gameplay", true},
      {16.1, "Tutorial", false},
  };
  gm->Player->setActive(false);  // the fighters are off until the bell
  gm->Enemy->setActive(false);
  // Zeroed first, so the 1 read below must have been written by the walk-in itself.
  store().setInt(game::keys::doubledhamaka, 0);
  begin(&GameManagerScript::PlayerEntrance);

  EXPECT_EQ(store().getInt(game::keys::doubledhamaka, 0), 1) << "the double-coins offer opens";
  EXPECT_FLOAT_EQ(gm->BGM->volume, 0.8f);
  expectTimes(playTimes("music_custom", "BGM"), {0}, "walk-in music");

  for (const Check& c : kTimeline) {
    // Rows with the same time add no frames; they look at the same moment.
    runUntil(t0 + c.t);
    EXPECT_EQ(obj(c.object).activeSelf(), c.on) << c.object << " at " << c.t << " s";
  }

  // The clip plays once for each walk-in, the player's and the opponent's.
  EXPECT_EQ(obj("Entrancewalkstart").getComponent<engine::Animator>()->playCount("playermovement"),
            2);
  EXPECT_FLOAT_EQ(gm->BGM->volume, 0.4f) << "the music drops under the fight";
  expectTimes(playTimes("bell_start", "fightingAudiosource"), {16}, "first bell");
  EXPECT_EQ(state("Player"), "walkfront");
  EXPECT_EQ(state("Enemy"), "walkfront");
  EXPECT_FALSE(clock().Timeup) << "the clock runs from the bell";
}

TEST_F(MatchSequence, ReadyPosePlacesThePlayerModel) {
  begin(&GameManagerScript::PlayerEntrance);
  justAfter(4);
  engine::Vec3 p = obj("readyfightplayer").transform().position();
  EXPECT_NEAR(p.x, -2.412279f, 1e-4);
  EXPECT_NEAR(p.y, -0.7f, 1e-4);
  EXPECT_NEAR(p.z, -2.676764f, 1e-4);
}

TEST_F(MatchSequence, EachWalkInLightsAFlameThatGoesAwayByItself) {
  begin(&GameManagerScript::PlayerEntrance);
  step();
  EXPECT_EQ(copiesOf("flameparticle"), 1) << "the player's walk-in";
  // Reading 0 before the second walk-in at 8 s matters: the single copy found afterwards is then a
  // new one and not the first still burning.
  justAfter(7.5);
  EXPECT_EQ(copiesOf("flameparticle"), 0) << "the copy removes itself";
  justAfter(8);
  EXPECT_EQ(copiesOf("flameparticle"), 1) << "the opponent's walk-in";
}

TEST_F(MatchSequence, FightStartsAFreshRoundAndClearsTheAttackFlags) {
  // Leaves a stopped clock in mid-round, raised attack flags and a weak player, so each check
  // below fails unless the fight start overwrites the value.
  clock().seconds = 12;
  clock().Milli = 0.7f;
  clock().Timeup = true;
  EnemyScript::enemyattacking = true;
  PlayerScript::playerattacking = true;
  PlayerScript::Health = 0.2f;
  begin(&GameManagerScript::PlayGame);

  // No frame has run since the start, so the clock still shows exactly 60 seconds and has not
  // begun to tick.
  EXPECT_FLOAT_EQ(clock().Minutes, 0);
  EXPECT_FLOAT_EQ(clock().seconds, 60);
  EXPECT_FLOAT_EQ(clock().Milli, 0);
  EXPECT_FALSE(clock().Timeup);
  EXPECT_FALSE(EnemyScript::enemyattacking);
  EXPECT_FALSE(PlayerScript::playerattacking);
  EXPECT_FLOAT_EQ(PlayerScript::Health, 1) << "the player is reset to full strength";
}

// ---------------------------------------------------------------- announcements

TEST_F(MatchSequence, AnnouncerCallsRoundNumberAndFightAfterTheFirstBell) {
  // The index counts from 0 and the clips from 1: index 0 calls count_1, 4 calls count_5 and 11,
  // the last round, calls count_12.
  for (int round : {0, 4, 11}) {
    SCOPED_TRACE("round index " + std::to_string(round));
    gm->fightingRound = round;
    begin(&GameManagerScript::PlayGame);
    justAfter(4);
    expectTimes(playTimes("announcer_round", "gethitaudiosource"), {2}, "round");
    expectTimes(playTimes("count_" + std::to_string(round + 1), "gethitaudiosource"), {3},
                "number");
    expectTimes(playTimes("announcer_fight", "gethitaudiosource"), {4}, "fight");
    EXPECT_EQ(gm->fightingRound, round) << "the fight start leaves the round index alone";
    // Switches the fighters off again, so the next case starts its fight from the same state.
    // Sounds of this case lie before the next t0 and are not counted there.
    gm->playerdisable();
    runFor(1);
  }
}

TEST_F(MatchSequence, RoundWithoutASpokenNumberSkipsOnlyTheNumber) {
  // Three clips cover the indices 0 to 2, so index 5 has none. The announcer must leave a silent
  // gap at 3 s and still call the fight at 4 s.
  gm->countDown.resize(3);
  gm->fightingRound = 5;
  begin(&GameManagerScript::PlayGame);
  justAfter(4);
  expectTimes(playTimes("announcer_round"), {2}, "round");
  expectTimes(playTimes("announcer_fight"), {4}, "fight");
  // Goes through all twelve clips, so a wrong number spoken in place of the missing one is caught
  // as well.
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(playTimes("count_" + std::to_string(n)).empty()) << n;
}

TEST_F(MatchSequence, AnnouncementsGoOnWithoutTheAnnouncerSource) {
  obj("gethitaudiosource").setActive(false);
  begin(&GameManagerScript::PlayGame);
  // By 3.5 s the calls at 2 and 3 s have passed without a sound, while the one at 4 s must still
  // be pending.
  justAfter(3.5);
  EXPECT_TRUE(playTimes("announcer_round").empty());
  EXPECT_TRUE(gm->isInvoking("Fight")) << "the chain of announcements goes on";
  // Switched on before the last call is due: the source is looked at when a clip is to play, so
  // this one is heard.
  obj("gethitaudiosource").setActive(true);
  justAfter(4);
  expectTimes(playTimes("announcer_fight", "gethitaudiosource"), {4}, "fight");
}

// ---------------------------------------------------------------- round end

TEST_F(MatchSequence, RoundBreakBringsTheFightersBackAfterTenSeconds) {
  gm->PlayGame();
  // The fight start makes its own calls at 2, 3 and 4 s. Waiting them out keeps them from mixing
  // with those of the break, which come at the same distances from the new t0.
  runFor(4.5);  // past the fight start's own announcements
  // The round's time is out: the clock stopped itself and moved the round on.
  clock().Timeup = true;
  clock().seconds = 0;
  gm->fightingRound = 1;
  PlayerScript::tempHealth = PlayerScript::Health = 0.3f;
  EnemyScript::tempHealth = EnemyScript::Health = 0.4f;
  begin(&GameManagerScript::roundfinish);

  // Checked before any frame runs: the fighters and the knock-down objects go off within the call
  // itself.
  for (const char* name : {"Player", "Enemy", "Match", "eyerange", "RefreeCutscene"})
    EXPECT_FALSE(obj(name).activeSelf()) << name;
  EXPECT_TRUE(obj("Roundgirl").activeSelf());
  engine::Vec3 girl = obj("girlwalk").transform().position();
  EXPECT_NEAR(girl.x, 0.52f, 1e-4);
  EXPECT_NEAR(girl.y, -0.61f, 1e-4);
  EXPECT_NEAR(girl.z, -1.11f, 1e-4);
  EXPECT_EQ(state("girlwalk"), "Take 001");
  EXPECT_EQ(state("Cameraround"), "cheergirlCamera");
  expectTimes(playTimes("bell_end", "fightingAudiosource"), {0}, "end-of-round bell");
  EXPECT_FLOAT_EQ(clock().seconds, 60) << "set to a fresh round at once";
  EXPECT_TRUE(clock().Timeup) << "but still stopped";

  justBefore(10);
  expectTimes(playTimes("announcer_round"), {2}, "round");
  // The round index was moved on to 1 before the break began, so the break announces count_2.
  expectTimes(playTimes("count_2"), {3}, "number of the coming round");
  expectTimes(playTimes("announcer_fight"), {4}, "fight");
  EXPECT_TRUE(obj("Roundgirl").activeSelf());
  EXPECT_TRUE(clock().Timeup);
  EXPECT_FALSE(obj("Player").activeSelf());

  justAfter(10);
  EXPECT_FALSE(obj("Roundgirl").activeSelf());
  EXPECT_FALSE(clock().Timeup) << "the clock runs again";
  for (const char* name : {"Player", "Enemy", "Match"}) EXPECT_TRUE(obj(name).activeSelf()) << name;
  // Easing from 0.3 could not arrive at exactly 1, so full health here shows a reset on the
  // fighters' return.
  EXPECT_FLOAT_EQ(PlayerScript::Health, 1);
  EXPECT_FLOAT_EQ(EnemyScript::Health, 1);

  // The fighters come back at 10 s and the opponent is held for 2 s more. Stopping on both sides
  // of 12 s ties the first attack to that call.
  justBefore(12);
  EXPECT_TRUE(gm->isInvoking("reattacking"));
  EXPECT_FALSE(EnemyScript::enemyattacking);
  justAfter(12);
  EXPECT_FALSE(gm->isInvoking("reattacking"));
  EXPECT_TRUE(EnemyScript::enemyattacking) << "the opponent chooses an attack at once";
}

TEST_F(MatchSequence, RoundBreakClearsAKnockDownsLeftovers) {
  gm->refreecutscene();
  runFor(0.5);
  // Makes sure there is an overlay to clear; otherwise the last check would pass without proving
  // anything.
  ASSERT_NE(eng().findWithTag("eyesUI"), nullptr);
  gm->fightingRound = 3;
  begin(&GameManagerScript::roundfinish);
  EXPECT_FALSE(obj("eyerange").activeSelf());
  EXPECT_FALSE(obj("RefreeCutscene").activeSelf());
  EXPECT_FALSE(obj("hearbeataudiosource").activeSelf());
  // The objects above are off at once, but the overlay is only required to be gone by the time the
  // fighters return.
  justAfter(10);
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr) << "the eye overlay is gone";
}

// The real clock ends the round; 0.4 s later comes the break, or after the twelfth round the
// decision for the opponent.
TEST_F(MatchSequence, ClockAtZeroEndsTheRoundAfterFourTenthsOfASecond) {
  struct Case {
    int round;
    bool decision;
  };
  for (const Case& c : {Case{0, false}, Case{11, true}}) {
    SCOPED_TRACE("round index " + std::to_string(c.round));
    gm->fightingRound = c.round;
    // Off before the round starts, so finding it on later means that this case's decision showed
    // it.
    gm->LevelComplete->setActive(false);
    gm->PlayGame();
    // Keep the opponent from knocking the player out while the round runs down.
    gm->Enemy->getComponent<EnemyScript>()->stopAttacking();
    gm->Enemy->setActive(false);
    // Both conditions are needed, because Timeup alone also marks a clock that is merely stopped.
    // The limit turns a clock that does not run out into a failure instead of an endless loop.
    while (!(clock().seconds == 0 && clock().Timeup)) {
      step();
      ASSERT_LT(eng().time(), 200) << "the clock never ran out";
    }
    // The step has already moved the time past the frame in which the clock reached zero. Taking
    // one frame off puts t0 on that frame, which the 0.4 s are counted from.
    t0 = eng().time() - kFrame;  // the frame of the last tick
    justBefore(0.4);
    EXPECT_FALSE(obj("Roundgirl").activeSelf());
    EXPECT_FALSE(obj("LevelComplete").activeSelf());
    justAfter(0.4);
    EXPECT_EQ(obj("Roundgirl").activeSelf(), !c.decision);
    EXPECT_EQ(obj("LevelComplete").activeSelf(), c.decision);
    EXPECT_EQ(obj("EnemywinText").activeSelf(), c.decision);
    EXPECT_EQ(playTimes("bell_end").size(), c.decision ? 0u : 1u);
    // An ordinary round moves the index on, from 0 to 1, while the decision after index 11 sets it
    // back to 0.
    EXPECT_EQ(gm->fightingRound, c.decision ? 0 : c.round + 1);
    if (c.decision) {
      EXPECT_TRUE(EnemyScript::enemywin);
      EXPECT_EQ(obj("J1ET").getComponent<engine::Label>()->text, "120");
      EXPECT_EQ(obj("J1PT").getComponent<engine::Label>()->text, "108");
    }
    gm->Roundgirl->setActive(false);
    // The break's last call comes at 12 s, when the opponent attacks again. After 13 s nothing of
    // it can reach into the next case.
    runFor(13);  // let the break run out before the next case
  }
}

TEST_F(MatchSequence, RematchRestoresTheFightersWithoutTouchingTheClock) {
  gm->PlayGame();
  runFor(1);
  gm->playerdisable();
  gm->refreecutscene();
  runFor(0.5);
  gm->fightingRound = 4;
  // An unusual time on a stopped clock tells the two outcomes apart: a fresh round would show 60
  // and a running clock, while a rematch must keep 33 and the stop.
  clock().seconds = 33;
  clock().Timeup = true;
  PlayerScript::tempHealth = PlayerScript::Health = 0.2f;
  begin(&GameManagerScript::rematch);
  step();
  for (const char* name : {"Player", "Enemy", "Match", "roundTimer"})
    EXPECT_TRUE(obj(name).activeSelf()) << name;
  EXPECT_FALSE(obj("RefreeCutscene").activeSelf());
  EXPECT_FALSE(obj("hearbeataudiosource").activeSelf());
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr);
  EXPECT_FLOAT_EQ(PlayerScript::Health, 1);
  EXPECT_EQ(gm->fightingRound, 4);
  EXPECT_FLOAT_EQ(clock().seconds, 33);
  EXPECT_TRUE(clock().Timeup);
}

}  // namespace
