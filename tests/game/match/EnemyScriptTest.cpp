// The computer opponent in the shipped ring: its attack period, its choices and chains, its
// punches into the player's guard or face, and its knock-out of the player.
#include <string>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "tests/support/RoundFixture.h"

namespace {

using game::EnemyScript;
using game::EnemySelectionScript;
using game::GameManagerScript;
using game::PlayerScript;
using game::RoundTimer;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::kFrame;
using testing_support::RoundFixture;

// The order matches the opponent's draw: entry i is the state played when enemy->i is i. The
// byDraw table further down relies on the same order.
const char* const kThrowStates[] = {"Straight right punch", "StraightLeftPunch", "combopunch",
                                    "ragepunchleft"};

// The main scene with a round under way: both fighters in the ring, the clock at 0:60 and the
// controller's menu timeline dropped. The opponent's start-up chain is left pending.
class EnemyFight : public RoundFixture {
 protected:
  // Calls GameFixture's set-up directly and then opens the round with its own list of objects.
  void SetUp() override {
    GameFixture::SetUp();
    openRound({"Gameplay", "Match", "GameplayUI", "roundTimer", "Player", "Enemy"});
    // A fatal assertion inside a helper only leaves that helper, so a failed opening has to be
    // caught here before the fighters are used.
    if (HasFatalFailure()) return;
    step();  // the fighters' start-ups
    // The zero point for the timing tests: the opponent's first choice is due 5 s after this
    // frame.
    started = lastFrame();
  }

  // After a step the engine's time already stands at the next frame, so one frame is taken off to
  // get the time of the frame that just ran.
  double lastFrame() { return eng().time() - kFrame; }
  engine::Animator& anim(const std::string& name) {
    auto* a = obj(name).getComponent<engine::Animator>();
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
  // Play counts only grow, so tests that start after earlier throws compare two readings.
  // Whichever punch is drawn, one choice adds one.
  int throws() {
    int n = 0;
    for (const char* s : kThrowStates) n += anim("Enemy").playCount(s);
    return n;
  }
  // The player untouchable: every punch only sounds on the guard.
  void guardForever() { PlayerScript::defence = true; }

  double started = 0;
};

// ---------------------------------------------------------------- attack period

TEST_F(EnemyFight, AttackPeriodByCareerLevel) {
  struct Row {
    int level;
    float period;
  };
  GameManagerScript::gameplaytype = Mode::Carrier;
  // Neighbouring rows pin the steps: 5 gives 3 s but 6 gives 2 s, and 40 gives 1.4 s but 41 gives
  // 1.3 s. The row for -1 must stay last, since it matches no band and its expected value is
  // whatever the row before it left.
  const Row rows[] = {{0, 3.0f},  {5, 3.0f},  {6, 2.0f},  {10, 2.0f}, {11, 1.9f},
                      {16, 1.8f}, {21, 1.7f}, {26, 1.6f}, {31, 1.5f}, {36, 1.4f},
                      {40, 1.4f}, {41, 1.3f}, {99, 1.3f}, {-1, 1.3f} /* keeps the last period */};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    store().setInt(game::keys::championship, r.level);
    // One frame is enough, because the opponent works out its period from the stored level as it
    // updates.
    step();
    EXPECT_FLOAT_EQ(enemy->attackspeed, r.period);
    EXPECT_TRUE(logged(std::to_string(r.level))) << "the level is written to the log";
  }
}

TEST_F(EnemyFight, AttackPeriodByRosterIndexInQuickPlay) {
  struct Row {
    int index;
    float period;
  };
  GameManagerScript::gameplaytype = Mode::Quickplay;
  store().setInt(game::keys::championship, 41);  // not read in quick play
  // The stored level of 41 would give 1.3 s, a value no row expects, so reading the wrong source
  // shows up. Index -2 keeps the 1.4 s of the row before it, and the closing 0 shows that the
  // period can also grow again.
  const Row rows[] = {{3, 3.0f}, {12, 1.9f}, {40, 1.4f}, {-2, 1.4f}, {0, 3.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EnemySelectionScript::enemyindex = r.index;
    step();
    EXPECT_FLOAT_EQ(enemy->attackspeed, r.period);
  }
}

TEST_F(EnemyFight, AttackPeriodStaysInOtherModes) {
  for (Mode m : {Mode::Tutorial, Mode::Gym, Mode::MainMenu}) {
    SCOPED_TRACE(static_cast<int>(m));
    GameManagerScript::gameplaytype = m;
    // Both inputs hold values that would shorten the period in career or quick play, so a mode
    // that read either one would move away from 5.
    store().setInt(game::keys::championship, 41);
    EnemySelectionScript::enemyindex = 39;
    step();
    EXPECT_FLOAT_EQ(enemy->attackspeed, 5) << "a fresh opponent's period";
  }
}

// ---------------------------------------------------------------- choices and chains

TEST_F(EnemyFight, FirstChoiceFiveSecondsAfterStartUpThenOnePerPeriod) {
  guardForever();
  GameManagerScript::gameplaytype = Mode::Carrier;  // level 0: every 3 s
  // The first wait of 5 s is separate from the period. With 3 s between choices the throws fall at
  // 5 and 8 s, and each is checked 0.1 s before and after.
  runUntil(started + 4.9);
  EXPECT_EQ(throws(), 0);
  EXPECT_FALSE(EnemyScript::enemyattacking);
  runUntil(started + 5.1);
  EXPECT_EQ(throws(), 1);
  EXPECT_TRUE(EnemyScript::enemyattacking) << "the player is held back for a second";
  runUntil(started + 5.9);
  EXPECT_TRUE(EnemyScript::enemyattacking);
  runUntil(started + 6.1);
  EXPECT_FALSE(EnemyScript::enemyattacking);
  runUntil(started + 7.9);
  EXPECT_EQ(throws(), 1);
  runUntil(started + 8.1);
  EXPECT_EQ(throws(), 2);
}

TEST_F(EnemyFight, EachChoiceThrowsTheDrawnPunchAndLandsItAfterItsDelay) {
  struct Row {
    const char* impact;
    double delay;
  };
  // Indexed by enemy->i like kThrowStates. The names are those of the opponent's methods, which
  // the throw schedules by name.
  const Row byDraw[] = {{"Straightrightpunch", 0.17},
                        {"Straightleftpunch", 0.17},
                        {"combopunch", 0.17},
                        {"rageleftgethit", 0.2}};
  guardForever();
  bool seen[4] = {};
  // The test cannot pick the punch, so it repeats until all four draws have been seen, with 40
  // tries as the limit.
  for (int k = 0; k < 40 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++k) {
    // Ends the chain the previous choice started; otherwise its next choice could fall into this
    // try and change enemy->i.
    enemy->stopAttacking();
    runFor(1);
    enemy->SelectedShot();
    const double chose = eng().time();
    ASSERT_GE(enemy->i, 0);
    ASSERT_LT(enemy->i, 4);
    seen[enemy->i] = true;
    const Row& r = byDraw[enemy->i];
    EXPECT_EQ(anim("Enemy").currentState(), kThrowStates[enemy->i]);
    EXPECT_TRUE(enemy->isInvoking(r.impact));
    EXPECT_TRUE(enemy->isInvoking("SelectedShot")) << "the next choice";
    // The impact runs on a whole frame, so it is checked 0.03 s to either side of its delay
    // instead of at the exact moment.
    runUntil(chose + r.delay - 0.03);
    EXPECT_TRUE(enemy->isInvoking(r.impact));
    runUntil(chose + r.delay + 0.03);
    EXPECT_FALSE(enemy->isInvoking(r.impact));
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "every draw came up";
}

TEST_F(EnemyFight, HoldsBackWhileTheTiredPlayerAttacksButKeepsItsRhythm) {
  struct Row {
    bool attacking;
    float energy;
    bool throws;
  };
  // Both conditions are needed to hold the punch back: the player attacking and energy of 0.5 or
  // less. At 0.51 the punch is thrown, and so it is at 0.2 when the player is not attacking.
  const Row rows[] = {
      {true, 0.5f, false}, {true, 0.3f, false}, {true, 0.51f, true}, {false, 0.2f, true}};
  guardForever();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.energy);
    enemy->stopAttacking();
    runFor(1);
    // Set after the wait and directly before the choice, so that no frame can change the attack
    // flag or refill the energy in between.
    PlayerScript::playerattacking = r.attacking;
    PlayerScript::regenHealth = r.energy;
    const int before = throws();
    enemy->SelectedShot();
    EXPECT_EQ(throws() - before, r.throws ? 1 : 0);
    // Even a choice without a punch raises this flag and schedules its successor, which is what
    // keeps the rhythm.
    EXPECT_TRUE(EnemyScript::enemyattacking);
    EXPECT_TRUE(enemy->isInvoking("SelectedShot")) << "the next choice still comes";
  }
}

TEST_F(EnemyFight, EveryStartAddsAChainUntilStopAttackingEndsThemAll) {
  guardForever();
  GameManagerScript::gameplaytype = Mode::Carrier;  // level 0: every 3 s
  // The start-up's chain begins at 5 s; a reset adds a second one, also at 5 s from now.
  runFor(1.5);
  // The first chain is not cancelled by the reset, so from here two chains run about 1.5 s apart.
  enemy->ResetEnemy();
  const double reset = lastFrame();
  runUntil(started + 4.9);
  const int before = throws();
  runUntil(reset + 20);
  // From each chain: a choice at its start and every 3 s after, over about 15 s.
  const int both = throws() - before;
  // The first chain chooses at about 5, 8, 11, 14, 17 and 20 s after start-up, the second at 5, 8,
  // 11, 14, 17 and perhaps 20 s after the reset, where the last falls on the edge of the window.
  // That makes 11 or 12, while a single chain could not pass 6.
  EXPECT_GE(both, 10);
  EXPECT_LE(both, 12);

  enemy->stopAttacking();
  EXPECT_FALSE(enemy->isInvoking("SelectedShot"));
  const int stopped = throws();
  // Ten seconds is more than three periods, so a chain that had survived would have thrown again.
  runFor(10);
  EXPECT_EQ(throws(), stopped);
}

// ---------------------------------------------------------------- impacts

TEST_F(EnemyFight, GuardOrBlockTurnsEveryPunchIntoASound) {
  // With the start-up chain gone, the only impacts are the ones called by hand.
  enemy->stopAttacking();
  for (const char* impact :
       {"Straightrightpunch", "Straightleftpunch", "combopunch", "rageleftgethit"}) {
    // Each flag is tried alone, with the other cleared, to show that either is enough.
    for (bool* guard : {&PlayerScript::defence, &PlayerScript::block}) {
      SCOPED_TRACE(impact);
      PlayerScript::defence = PlayerScript::block = false;
      *guard = true;
      // Value and target are set equal, so neither bar has a pending change that could pass for an
      // effect of the punch.
      PlayerScript::Health = PlayerScript::tempHealth = 0.8f;
      PlayerScript::ragepower = PlayerScript::tempRage = 0.2f;
      EnemyScript::regenHealth = 1;
      // Sounds are counted from this position in the played list, which leaves out those of
      // earlier rounds of the loop.
      const size_t mark = eng().playedSounds().size();
      const int reactions = anim("Player").playCount("Gethit") +
                            anim("Player").playCount("Gethit2") +
                            anim("Player").playCount("rageleftgethit");
      ASSERT_TRUE(enemy->call(impact));
      EXPECT_EQ(sounds("enemyfightsource", "punch", mark), 1);
      EXPECT_EQ(sounds("enemygethitsource", "gethit", mark), 0);
      EXPECT_FLOAT_EQ(PlayerScript::tempHealth, 0.8f);
      EXPECT_FLOAT_EQ(PlayerScript::tempRage, 0.2f);
      EXPECT_FLOAT_EQ(EnemyScript::regenHealth, 1);
      EXPECT_EQ(copies("blood"), 0);
      EXPECT_EQ(anim("Player").playCount("Gethit") + anim("Player").playCount("Gethit2") +
                    anim("Player").playCount("rageleftgethit"),
                reactions);
    }
  }
}

TEST_F(EnemyFight, LandedPunchesCostHurtAndFeedThePlayersRage) {
  struct Row {
    const char* impact;
    float cost, rage, damage;
    const char* reaction;
  };
  const Row rows[] = {{"Straightrightpunch", 0.1f, 0.1f, 0.05f, "Gethit"},
                      {"Straightleftpunch", 0.1f, 0.1f, 0.05f, "Gethit"},
                      {"combopunch", 0.1f, 0.1f, 0.05f, "Gethit2"},
                      {"rageleftgethit", 0.3f, 0.3f, 0.2f, "rageleftgethit"}};
  enemy->stopAttacking();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.impact);
    step(120);  // earlier blood goes away
    PlayerScript::Health = PlayerScript::tempHealth = 0.8f;
    PlayerScript::ragepower = 0.2f;
    PlayerScript::tempRage = 0.6f;     // a gain counts from the current rage, not the target
    EnemyScript::regenHealth = 0.15f;  // energy may go below 0; it never stops a punch
    const size_t mark = eng().playedSounds().size();
    ASSERT_TRUE(enemy->call(r.impact));
    // For a straight, energy goes from 0.15 to 0.05, rage from 0.2 to a target of 0.3 and health
    // from 0.8 to a target of 0.75. Adding to the old rage target would have given 0.7. For
    // rageleftgethit the energy ends at -0.15.
    EXPECT_NEAR(EnemyScript::regenHealth, 0.15f - r.cost, 1e-6f);
    EXPECT_NEAR(PlayerScript::tempRage, 0.2f + r.rage, 1e-6f);
    EXPECT_NEAR(PlayerScript::tempHealth, 0.8f - r.damage, 1e-6f);
    EXPECT_EQ(copies("blood"), 1);
    EXPECT_EQ(sounds("enemyfightsource", "punch", mark), 1);
    EXPECT_EQ(sounds("enemygethitsource", "gethit", mark), 1);
    EXPECT_EQ(anim("Player").currentState(), r.reaction);
    EXPECT_FALSE(GameManagerScript::Matchover);
  }
}

TEST_F(EnemyFight, CombinationNeverKnocksOutTheNextStraightDoes) {
  enemy->stopAttacking();
  // Health below zero arms the knock-out, but only when a frame has run: the step turns it into
  // finalpunch.
  PlayerScript::Health = PlayerScript::tempHealth = -0.05f;
  step();
  ASSERT_TRUE(PlayerScript::finalpunch);
  for (int k = 0; k < 3; ++k) {
    const float before = PlayerScript::tempHealth;
    enemy->combopunch();
    EXPECT_EQ(anim("Player").currentState(), "Gethit2");
    EXPECT_FALSE(GameManagerScript::Matchover);
    EXPECT_LT(PlayerScript::tempHealth, before);
    step(30);
  }
  // stopAttacking has emptied the schedule, so a choice is put back to give the knock-out
  // something to cancel.
  enemy->invoke("SelectedShot", 2);
  enemy->Straightrightpunch();
  EXPECT_EQ(anim("Player").currentState(), "straightknockout");
  EXPECT_TRUE(GameManagerScript::Matchover);
  EXPECT_TRUE(clock->Timeup);
  EXPECT_FALSE(enemy->isInvoking("SelectedShot"));
  // The knock-out cancels the next choice yet leaves its own two follow-ups pending, so the
  // cancelling has to come before they are scheduled or spare them.
  EXPECT_TRUE(enemy->isInvoking("blackfade"));
  EXPECT_TRUE(enemy->isInvoking("refreecall"));
}

TEST_F(EnemyFight, KnockOutStatesByPunch) {
  struct Row {
    const char* impact;
    const char* knockout;
  };
  // The combination is missing because it does not knock out even with finalpunch set.
  const Row rows[] = {{"Straightrightpunch", "straightknockout"},
                      {"Straightleftpunch", "straightknockout"},
                      {"rageleftgethit", "leftknockout"}};
  enemy->stopAttacking();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.impact);
    player->ResetPlayer();
    // Set after the reset, which puts the player back for a new round and could otherwise undo it.
    PlayerScript::finalpunch = true;
    ASSERT_TRUE(enemy->call(r.impact));
    EXPECT_EQ(anim("Player").currentState(), r.knockout);
    EXPECT_TRUE(GameManagerScript::Matchover);
    // Drops the fade and the count this knock-out scheduled before the next row begins.
    enemy->cancelInvoke();
  }
}

TEST_F(EnemyFight, LastTwoSecondsTurnAKnockOutPunchIntoAnOrdinaryHit) {
  enemy->stopAttacking();
  PlayerScript::finalpunch = true;
  // The countdown flag outranks finalpunch: the same punch without it gives straightknockout.
  PlayerScript::countdown = true;
  enemy->Straightleftpunch();
  EXPECT_EQ(anim("Player").currentState(), "Gethit");
  EXPECT_FALSE(GameManagerScript::Matchover);
  EXPECT_FALSE(enemy->isInvoking("refreecall"));
}

TEST_F(EnemyFight, KnockOutFadesAtSixAndCallsTheCountOnceAtEleven) {
  enemy->stopAttacking();
  PlayerScript::finalpunch = true;
  enemy->Straightrightpunch();
  const double out = eng().time();
  // The fade may have played before, so the test looks for one more than this count.
  const int fades = anim("MatchBlackFade").playCount("fadeinfadeout");
  runUntil(out + 5.9);
  EXPECT_EQ(anim("MatchBlackFade").playCount("fadeinfadeout"), fades);
  runUntil(out + 6.1);
  EXPECT_EQ(anim("MatchBlackFade").playCount("fadeinfadeout"), fades + 1);
  runUntil(out + 10.9);
  EXPECT_FALSE(logged("fromEnemyrefreecall"));
  runUntil(out + 11.1);
  EXPECT_EQ(eng().log().count("fromEnemyrefreecall"), 1);
  EXPECT_TRUE(EnemyScript::track);

  // A second call within 2 s is held off; after that the guard is down again.
  enemy->refreecall();
  EXPECT_EQ(eng().log().count("fromEnemyrefreecall"), 1);
  runUntil(out + 13.2);
  EXPECT_FALSE(EnemyScript::track);
}

TEST_F(EnemyFight, PunchInTheAirWhenTheFightIsFrozenLandsNothing) {
  // The opponent has thrown; the player's knock-out punch lands first.
  enemy->stopAttacking();
  PlayerScript::Health = PlayerScript::tempHealth = 0.8f;
  // Armed on purpose: if either punch landed, it would show as a knock-out as well as lost health.
  PlayerScript::finalpunch = true;
  // These are the delays of a real throw. Both impacts come due after the freeze and still run, so
  // each has to check Matchover for itself.
  enemy->invoke("Straightrightpunch", 0.17f);
  enemy->invoke("rageleftgethit", 0.2f);
  GameManagerScript::Matchover = true;
  const size_t mark = eng().playedSounds().size();
  // Passes both delays, 0.17 and 0.2 s, so an impact that ignored the freeze would have landed by
  // now.
  runFor(0.3);
  EXPECT_FLOAT_EQ(PlayerScript::tempHealth, 0.8f);
  EXPECT_EQ(copies("blood"), 0);
  EXPECT_EQ(sounds("enemyfightsource", "punch", mark), 0);
  EXPECT_EQ(anim("Player").playCount("straightknockout"), 0);
  EXPECT_EQ(anim("Player").playCount("leftknockout"), 0);
  EXPECT_FALSE(enemy->isInvoking("refreecall"));
  EXPECT_FALSE(clock->Timeup);
}

}  // namespace
