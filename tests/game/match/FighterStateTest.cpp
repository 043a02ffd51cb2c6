// The fighters' shared health, energy and rage: easing, start-up values, resets and the rules
// that tie them to knock-outs and to the frozen fight.
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "tests/support/RoundFixture.h"

namespace {

using game::EnemyScript;
using game::GameManagerScript;
using game::PlayerScript;
using game::RoundTimer;
using testing_support::kFrame;
using testing_support::RoundFixture;

using testing_support::kOpenX;
using testing_support::kOpenY;

// Checks the health, energy and rage that the two fighters keep in static members, from one easing
// step up to whole rounds. The tests write those members directly, run frames, and read back the
// same members, the fill of the bars and the animator play counts. Values move toward their
// targets by the rule the first test pins down, and the expected times and tolerances of the later
// ones follow from it. fight() has to come before a test sets health or rage, because the
// fighters' first start-up puts health back to 1 and rage to 0.
TEST(FighterEase, CoversHalfTheFrameTimeOfTheGapAtMostAllOfIt) {
  struct Row {
    float a, b, dt, want;
  };
  // The wanted value is a + (b - a) * min(dt / 2, 1). For 0.2 to 1 with dt 0.5, a quarter of the
  // 0.8 gap is covered, which gives 0.4. From dt 2 on the share is 1, so the value lands on its
  // target and cannot overshoot.
  const Row rows[] = {
      {1, 0, 1.0f / 60, 1 - 1.0f / 120},
      {0.2f, 1, 0.5f, 0.4f},
      {0.5f, -0.5f, 0.1f, 0.45f},
      {1, 0, 2, 0},  // the whole gap
      {1, 0, 5, 0},  // and never beyond it
      {0.3f, 0.3f, 0.5f, 0.3f},
      {0.3f, 0.7f, 0, 0.3f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a) + " -> " + std::to_string(r.b) + " dt " +
                 std::to_string(r.dt));
    EXPECT_NEAR(game::fighterEase(r.a, r.b, r.dt), r.want, 1e-6f);
  }
}

// The main scene with the match screen on and the clock set for a fresh round; the fighters
// are switched on by the tests (their start-ups matter here).
class FighterState : public RoundFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    openRound({"Gameplay", "Match", "GameplayUI", "roundTimer"});
    if (HasFatalFailure()) return;
  }
  // Both fighters on, their start-ups run, the opponent standing still.
  void fight() {
    obj("Player").setActive(true);
    obj("Enemy").setActive(true);
    step();
    // Comes after the frame, so that it also stops an attack the start-ups have set going.
    enemy->stopAttacking();
  }
  float fill(const std::string& name) {
    return obj(name).getComponent<engine::Image>()->fillAmount;
  }
  engine::Animator& anim(const std::string& name) {
    return *obj(name).getComponent<engine::Animator>();
  }
  double lastFrame() { return eng().time() - kFrame; }
};

TEST_F(FighterState, StartUpFillsBothFightersOnceAndClearsTheVerdicts) {
  // Static members outlive a single fighter, so both verdicts and the rage get values here that
  // the start-up must overwrite. Without them the checks below could pass on values that were
  // clear already.
  PlayerScript::playerwin = true;
  EnemyScript::enemywin = true;
  PlayerScript::ragepower = 0.7f;
  fight();
  EXPECT_FLOAT_EQ(PlayerScript::tempHealth, 1);
  EXPECT_NEAR(PlayerScript::Health, 1, 1e-6f);
  EXPECT_NEAR(PlayerScript::regenHealth, 1, 1e-6f);
  EXPECT_NEAR(PlayerScript::ragepower, 0, 1e-6f);
  EXPECT_FALSE(PlayerScript::playerwin);
  EXPECT_FALSE(EnemyScript::enemywin);
  EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 1);
  EXPECT_NEAR(EnemyScript::Health, 1, 1e-6f);
  EXPECT_NEAR(EnemyScript::regenHealth, 1, 1e-6f);

  // Hidden and shown again, the fighters keep what they had.
  PlayerScript::Health = PlayerScript::tempHealth = 0.3f;
  // Value and target are set equal, which leaves easing no gap to close. A value other than 0.3 or
  // 0.4 afterwards can then only come from a start-up that ran a second time.
  EnemyScript::Health = EnemyScript::tempHealth = 0.4f;
  obj("Player").setActive(false);
  obj("Enemy").setActive(false);
  // One frame passes with both fighters off, so the engine sees them hidden before they are shown
  // again.
  step();
  obj("Player").setActive(true);
  obj("Enemy").setActive(true);
  step();
  EXPECT_NEAR(PlayerScript::Health, 0.3f, 1e-6f);
  EXPECT_NEAR(EnemyScript::Health, 0.4f, 1e-6f);
}

TEST_F(FighterState, ValuesAndBarsSlideTowardTheirTargets) {
  fight();
  PlayerScript::Health = 1;
  PlayerScript::tempHealth = 0;
  // Energy has no separate target member here: it climbs from 0 toward full while health falls
  // from 1 to 0. Both therefore pass 0.5 at the same time, and one check covers both directions.
  PlayerScript::regenHealth = 0;
  EnemyScript::Health = 1;
  EnemyScript::tempHealth = 0;
  EnemyScript::regenHealth = 0;
  step();
  EXPECT_NEAR(PlayerScript::Health, 1 - 1.0f / 120, 1e-4f) << "one frame covers dt/2 of the gap";
  // One frame has already run, so the total is 1.4 s or 84 frames. Each leaves 119/120 of the gap,
  // and (119/120)^84 is about 0.495: health stands near 0.495 and energy near 0.505, within the
  // 0.02 allowed.
  runFor(1.4 - kFrame);
  // The gap halves in about 1.4 s.
  for (float v : {PlayerScript::Health, PlayerScript::regenHealth, EnemyScript::Health,
                  EnemyScript::regenHealth})
    EXPECT_NEAR(v, 0.5f, 0.02f);
  // The comparison is exact because the bars show the eased value itself. A bar with an easing of
  // its own would lag behind.
  EXPECT_FLOAT_EQ(fill("PlayerHealthFill"), PlayerScript::Health);
  EXPECT_FLOAT_EQ(fill("PlayerEnergyFill"), PlayerScript::regenHealth);
  EXPECT_FLOAT_EQ(fill("EnemyHealthFill"), EnemyScript::Health);
  EXPECT_FLOAT_EQ(fill("EnemyEnergyFill"), EnemyScript::regenHealth);
}

TEST_F(FighterState, FrozenFightKeepsValuesAndBarsWhateverTheTargets) {
  fight();
  step(30);
  // The freeze is set before the targets change, with no frame in between. A single unfrozen frame
  // would already move health off 1.
  GameManagerScript::Matchover = true;
  PlayerScript::tempHealth = 0.2f;
  EnemyScript::tempHealth = 0.2f;
  PlayerScript::tempRage = 1;
  PlayerScript::regenHealth = EnemyScript::regenHealth = 0.3f;
  const float pb = fill("PlayerHealthFill"), eb = fill("EnemyHealthFill");
  // Two seconds are long enough to make a leak obvious: unfrozen, health would slide from 1 to
  // about 0.49 and energy climb from 0.3 to about 0.74.
  runFor(2);
  EXPECT_FLOAT_EQ(PlayerScript::Health, 1);
  EXPECT_FLOAT_EQ(EnemyScript::Health, 1);
  EXPECT_FLOAT_EQ(PlayerScript::regenHealth, 0.3f);
  EXPECT_FLOAT_EQ(EnemyScript::regenHealth, 0.3f);
  EXPECT_FLOAT_EQ(PlayerScript::ragepower, 0);
  EXPECT_FLOAT_EQ(fill("PlayerHealthFill"), pb);
  EXPECT_FLOAT_EQ(fill("EnemyHealthFill"), eb);
}

// Each row wears both fighters down, schedules calls on the one to be reset, runs the reset by
// name and checks that only its own side changed. Rows with an attack choice then run on to see
// when the punches come. The rows share one scene, so the clean-up at the end of the loop is part
// of the test.
TEST_F(FighterState, EveryResetPutsItsFighterBackByItsTable) {
  struct Row {
    const char* op;
    bool isPlayer;
    float value;        // negative: the values are left alone
    float choiceAfter;  // the opponent's new attack choice; 0: none
    std::vector<const char*> cancelled;
  };
  const Row rows[] = {
      {"ResetPlayer", true, 1, 0, {"refreecall", "refreecall2", "blackfade"}},
      {"ResetPlayerEnergy", true, 1, 0, {"refreecall", "refreecall2", "blackfade"}},
      {"ResethalfPlayerEnergy", true, 0.5f, 0, {"refreecall", "refreecall2", "blackfade"}},
      {"ResethalfmorePlayerEnergy", true, 0.7f, 0, {"refreecall", "refreecall2", "blackfade"}},
      {"ResetEnemy", false, 1, 5, {"refreecall", "blackfade"}},
      {"ResetEnemyEnergy", false, 1, 15, {"refreecall", "blackfade"}},
      {"ResetHalfEnemyEnergy", false, 0.5f, 15, {"refreecall", "blackfade"}},
      {"ResetHalfmoreEnemyEnergy", false, 0.7f, 5, {"refreecall", "blackfade"}},
      {"ResetNotEnemyEnergy", false, -1, 0, {"refreecall", "blackfade"}},
  };
  fight();
  // Summing the play counts of the four clips counts a punch whichever of them was chosen, so the
  // test does not depend on the choice.
  const std::vector<const char*> throwsOf = {"Straight right punch", "StraightLeftPunch",
                                             "combopunch", "ragepunchleft"};
  auto thrown = [&] {
    int n = 0;
    for (const char* s : throwsOf) n += anim("Enemy").playCount(s);
    return n;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    game::PlayerScript* p = player;
    game::EnemyScript* e = enemy;
    // The cast gives both arms of the conditional a common type, so one pointer to the base class
    // serves invoke, call and isInvoking for either fighter.
    engine::Behaviour* self = r.isPlayer ? static_cast<engine::Behaviour*>(p) : e;
    // A fighter worn down, out on its feet, frozen after a knock-out.
    PlayerScript::Health = EnemyScript::Health = -0.1f;
    PlayerScript::tempHealth = EnemyScript::tempHealth = -0.2f;
    PlayerScript::regenHealth = EnemyScript::regenHealth = 0.1f;
    PlayerScript::finalpunch = EnemyScript::finalpunch = true;
    PlayerScript::ragepower = 0.6f;
    PlayerScript::tempRage = 0.8f;
    PlayerScript::Ragepunch = true;
    obj("RageIndicator").setActive(true);
    EnemyScript::enemyattacking = true;
    GameManagerScript::Matchover = true;
    for (const char* n : r.cancelled) self->invoke(n, 11);
    // The 20 s lie beyond the longest row, which runs to 15 + 1.6 s, so this call stays pending
    // until the clean-up. It shows that a reset cancels calls by name and does not sweep away
    // everything scheduled on the fighter.
    self->invoke(r.isPlayer ? "attackingreset" : "resetEnemyAttacking", 20);  // not a follow-up
    // A choice already pending survives every reset.
    const float earlier = r.choiceAfter > 0 ? r.choiceAfter + 1.5f : 30;
    // With a reset choice at 5 s the earlier one falls due at 6.5 s. The row without a choice of
    // its own uses 30 s, which is out of reach, and only checks that the call is still pending.
    if (!r.isPlayer) enemy->invoke("SelectedShot", earlier);

    const double reset = eng().time();
    ASSERT_TRUE(self->call(r.op));

    for (const char* n : r.cancelled) EXPECT_FALSE(self->isInvoking(n)) << n;
    EXPECT_TRUE(self->isInvoking(r.isPlayer ? "attackingreset" : "resetEnemyAttacking"));
    const bool values = r.value >= 0;
    EXPECT_EQ(GameManagerScript::Matchover, !values) << "a value reset unfreezes both fighters";
    if (r.isPlayer) {
      // No frame has run since the reset, so the values and bar fills are what the reset itself
      // wrote, untouched by easing.
      EXPECT_FLOAT_EQ(PlayerScript::Health, r.value);
      EXPECT_FLOAT_EQ(PlayerScript::tempHealth, r.value);
      EXPECT_FLOAT_EQ(PlayerScript::regenHealth, r.value);
      EXPECT_FALSE(PlayerScript::finalpunch);
      EXPECT_FLOAT_EQ(PlayerScript::ragepower, 0);
      EXPECT_FLOAT_EQ(PlayerScript::tempRage, 0.8f) << "the rage target is kept";
      EXPECT_TRUE(PlayerScript::Ragepunch) << "a ready power shot stays ready";
      EXPECT_FALSE(obj("RageIndicator").activeSelf());
      EXPECT_FLOAT_EQ(fill("PlayerHealthFill"), r.value);
      EXPECT_FLOAT_EQ(fill("PlayerEnergyFill"), r.value);
      EXPECT_TRUE(EnemyScript::finalpunch) << "the other fighter is untouched";
    } else if (values) {
      EXPECT_FLOAT_EQ(EnemyScript::Health, r.value);
      EXPECT_FLOAT_EQ(EnemyScript::tempHealth, r.value);
      EXPECT_FLOAT_EQ(EnemyScript::regenHealth, r.value);
      EXPECT_FALSE(EnemyScript::finalpunch);
      EXPECT_FALSE(EnemyScript::enemyattacking);
      EXPECT_FLOAT_EQ(fill("EnemyHealthFill"), r.value);
      EXPECT_FLOAT_EQ(fill("EnemyEnergyFill"), r.value);
      EXPECT_TRUE(PlayerScript::finalpunch) << "the other fighter is untouched";
    } else {
      EXPECT_FLOAT_EQ(EnemyScript::Health, -0.1f);
      EXPECT_TRUE(EnemyScript::finalpunch);
      EXPECT_TRUE(EnemyScript::enemyattacking);
    }
    // Holds for the opponent's rows alone: the player's rows schedule no choice, and the clean-up
    // of the row before has removed older ones.
    EXPECT_EQ(enemy->isInvoking("SelectedShot"), !r.isPlayer);

    if (r.choiceAfter > 0) {
      // The reset's choice comes at its delay, the earlier one 1.5 s later.
      GameManagerScript::Matchover = false;
      PlayerScript::defence = true;
      // The player still carries the -0.1 from the top of the loop, since the opponent's reset
      // leaves the other side alone. Full health and a raised guard prepare him for the two
      // punches to come.
      PlayerScript::Health = PlayerScript::tempHealth = 1;
      const int before = thrown();
      // For a choice after 5 s the count is read at 4.9, 5.1 and 6.6 s: no punch, then the
      // reset's, then the earlier one due at 6.5 s.
      runUntil(reset + r.choiceAfter - 0.1);
      EXPECT_EQ(thrown(), before);
      runUntil(reset + r.choiceAfter + 0.1);
      EXPECT_EQ(thrown(), before + 1);
      runUntil(reset + r.choiceAfter + 1.6);
      EXPECT_EQ(thrown(), before + 2);
      PlayerScript::defence = false;
    }
    enemy->stopAttacking();
    // Clears what is still pending, such as the 20 s and 30 s calls, which would otherwise fire in
    // a later row or upset its isInvoking checks.
    player->cancelInvoke();
    enemy->cancelInvoke();
    step();
  }
}

// A punch sets the target to the current health minus its damage, ignoring the target already
// there. After a tap from 0.8 the target is 0.75; a second tap soon after puts it just under 0.75,
// not at 0.70. After a hook the target is 0.6, and a quick tap lifts it to roughly 0.74, because
// health has hardly begun to fall.
TEST_F(FighterState, LaterPunchReplacesTheTargetInsteadOfAddingUp) {
  store().setInt(game::keys::Upgrade1, 3);  // tap 0.05, hook 0.20
  fight();
  struct Row {
    const char* what;
    bool hookFirst;
  };
  for (const Row& r : {Row{"tap after tap", false}, Row{"tap after hook", true}}) {
    SCOPED_TRACE(r.what);
    runFor(3);
    // Set afresh for each case, so the second does not inherit the losses of the first.
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
    PlayerScript::regenHealth = 1;
    if (r.hookFirst)
      swipe(150, 640, 550, 640, 4);
    else
      tap(kOpenX, kOpenY);
    const float first = EnemyScript::tempHealth;
    EXPECT_NEAR(first, 0.8f - (r.hookFirst ? 0.2f : 0.05f), 1e-5f);
    step(2);
    // The second punch, about 0.1 s later: damage from the health as it stands.
    eng().input().queuePointerDown({kOpenX, kOpenY});
    step();
    // Read before the frame that handles the release, because the punch lands there and takes its
    // damage from the health that frame starts with.
    const float standing = EnemyScript::Health;
    eng().input().queuePointerUp({kOpenX, kOpenY});
    step();
    EXPECT_LT(standing, 0.8f);
    EXPECT_NEAR(EnemyScript::tempHealth, standing - 0.05f, 1e-5f);
    if (r.hookFirst)
      EXPECT_GT(EnemyScript::tempHealth, first) << "the weaker punch raised the target again";
    else
      EXPECT_GT(EnemyScript::tempHealth, 0.8f - 0.1f) << "not the sum of both";
  }
}

TEST_F(FighterState, OutOnItsFeetInTheLastSecondsGoesIntoTheNextRoundUnharmed) {
  fight();
  clock->Timeup = true;  // held at 0:2
  clock->seconds = 2;
  // The flag for the last two seconds follows from the clock, so a frame has to run before it can
  // be relied on.
  step();
  ASSERT_TRUE(PlayerScript::countdown);
  EnemyScript::Health = EnemyScript::tempHealth = 0.02f;
  player->MoveLeft();  // the big shot takes it below 0
  // One second of easing covers about 0.4 of a gap at most. To bring health from 0.02 below 0 in
  // that time, the target must lie at least about 0.05 beneath it.
  runFor(1);
  EXPECT_LT(EnemyScript::Health, 0);
  EXPECT_TRUE(EnemyScript::finalpunch);
  EXPECT_FALSE(GameManagerScript::Matchover) << "no knock-out in the last two seconds";
  EXPECT_EQ(anim("Enemy").playCount("rightknockout"), 0);

  // The break between rounds.
  clock->Timeup = true;
  clock->seconds = 60;
  enemy->ResetEnemyEnergy();
  enemy->stopAttacking();
  clock->Timeup = false;
  // Sixty seconds are already on the clock when this frame runs, which is what lets the
  // last-seconds flag drop.
  step();
  EXPECT_FALSE(EnemyScript::finalpunch);
  EXPECT_FALSE(PlayerScript::countdown);
  EXPECT_NEAR(EnemyScript::Health, 1, 1e-6f);
  PlayerScript::regenHealth = 1;
  // The same shot now meets full health and a cleared finalpunch, so it ends in a hit reaction and
  // the fight goes on.
  player->MoveLeft();
  runFor(0.3);
  EXPECT_EQ(anim("Enemy").currentState(), "ragerightgethit");
  EXPECT_FALSE(GameManagerScript::Matchover);
}

TEST_F(FighterState, ResetBetweenKnockOutAndCutSceneCancelsTheFollowUps) {
  fight();
  // Marks the opponent as out on its feet, so the next punch is a knock-out at once and no health
  // has to be worn down first.
  EnemyScript::finalpunch = true;
  player->Straightrightpunch();
  ASSERT_TRUE(GameManagerScript::Matchover);
  const double out = eng().time();
  // A baseline count, since the clip may have played before the knock-out.
  const int fades = anim("MatchBlackFade").playCount("fadeinfadeout");
  runUntil(out + 3);
  // Called on the player because a reset cancels the calls pending on its own fighter. At 3 s the
  // knock-out's follow-ups are still waiting; the run to 12 s gives them time to show up if they
  // were not cancelled.
  player->ResethalfPlayerEnergy();
  runUntil(out + 12);
  EXPECT_EQ(anim("MatchBlackFade").playCount("fadeinfadeout"), fades);
  EXPECT_FALSE(logged("fromplayerrefreecall2"));
  EXPECT_FALSE(player->knockedout);
}

TEST_F(FighterState, RageClimbsBackAfterAResetTowardItsKeptTarget) {
  fight();
  PlayerScript::ragepower = PlayerScript::tempRage = 1;
  step();
  ASSERT_TRUE(PlayerScript::Ragepunch);
  ASSERT_TRUE(on("RageIndicator"));
  player->ResetPlayerEnergy();
  EXPECT_FLOAT_EQ(PlayerScript::ragepower, 0);
  EXPECT_FALSE(on("RageIndicator"));
  EXPECT_TRUE(PlayerScript::Ragepunch);
  // One second closes about 0.39 of the gap to the kept target of 1, so rage is climbing but well
  // short of the 0.99 at which the indicator returns.
  runFor(1);
  EXPECT_GT(PlayerScript::ragepower, 0.3f);
  EXPECT_LT(PlayerScript::ragepower, 0.99f);
  EXPECT_FALSE(on("RageIndicator"));
  // Rage needs about 9.2 s from 0 to 0.99, so 13 s in total leave a margin.
  runFor(12);
  EXPECT_TRUE(on("RageIndicator")) << "shown again once the rage is back at 0.99";
}

}  // namespace
