// The player's boxer in the shipped ring: punch strength, taps, swipes, guards, the power shot,
// the impacts and the knock-out sequence up to the referee's count.
#include <cmath>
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

// The main scene with a round under way: the fighters in the ring, the clock at 0:60, the
// controller's menu timeline dropped and the opponent standing still.
class PlayerFight : public RoundFixture {
 protected:
  // The scene set-up goes first because openRound needs a running engine. A fatal assertion inside
  // openRound returns from openRound alone, so the check after it stops the pointers below from
  // being used. The first step has to precede stopAttacking, which quiets fighters that have
  // already started up.
  void SetUp() override {
    GameFixture::SetUp();
    openRound({"Gameplay", "Match", "GameplayUI", "roundTimer", "Player", "Enemy"});
    if (HasFatalFailure()) return;
    step();  // the fighters' start-ups
    enemy->stopAttacking();
    // Health and tempHealth are set as a pair throughout, so a punch's damage can be read as the
    // distance of tempHealth from 0.8.
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
  }

  engine::Animator& anim(const std::string& name) {
    auto* a = obj(name).getComponent<engine::Animator>();
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
  // The log keeps growing during a test, so this is a running total. Tests that tap more than once
  // take the count beforehand and compare the difference.
  int taps() { return eng().log().count("yes tap"); }
  // Game time of the frame that ran last.
  double lastFrame() { return eng().time() - kFrame; }
  // Steps frame by frame until `done` holds; the game time of that frame.
  template <class F>
  double stepUntil(F done, double limit = 30) {
    // The limit is in game time, 30 seconds unless the caller gives less, so a condition that
    // never comes true fails the test instead of hanging it.
    const double end = eng().time() + limit;
    while (!done() && eng().time() < end) step();
    // The condition is evaluated once more here, so it must have no side effects. On a timeout
    // this records a failure and still returns a time.
    EXPECT_TRUE(done());
    return lastFrame();
  }
  // A tap draws one of three punches, and each schedules its impact under its own method name.
  // Checking all three tells whether a punch is in the air without knowing which was drawn.
  bool anyTapImpactPending() {
    return player->isInvoking("Straightrightpunch") || player->isInvoking("Straightleftpunch") ||
           player->isInvoking("combopunch");
  }
  // Filling the two rage values is not enough by itself: the Ragepunch flag is worked out during a
  // frame, hence the step. The store is read in that frame too, so a test that wants another punch
  // level sets it before calling this.
  void makeRageReady() {
    PlayerScript::ragepower = PlayerScript::tempRage = 1;
    step();
    ASSERT_TRUE(PlayerScript::Ragepunch);
  }
};

// ---------------------------------------------------------------- punch strength

TEST_F(PlayerFight, PunchStrengthFollowsTheStoredLevelEveryFrame) {
  // One stored upgrade level with the damage expected of a tap and of a hook.
  struct Row {
    int level;
    float tap, big;
  };
  // The order matters for the last row: a negative level changes nothing, so it shows the 0.05 and
  // 0.25 left by level 7. Levels 5 and 7 give equal values, so the strength stops growing at the
  // top.
  const Row rows[] = {{0, 0.03f, 0.10f},
                      {1, 0.03f, 0.15f},
                      {2, 0.04f, 0.15f},
                      {3, 0.05f, 0.20f},
                      {4, 0.05f, 0.20f},
                      {5, 0.05f, 0.25f},
                      {7, 0.05f, 0.25f},
                      // a negative level keeps what the level before gave
                      {-1, 0.05f, 0.25f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    store().setInt(game::keys::Upgrade1, r.level);
    // The strengths are refreshed from the store during a frame, so the new level shows after one
    // step.
    step();
    EXPECT_FLOAT_EQ(player->sshot, r.tap);
    EXPECT_FLOAT_EQ(player->bshot, r.big);

    // Energy is refilled before each punch, since a tap or a hook uses about 0.3 and neither is
    // thrown at 0.4 or less.
    PlayerScript::regenHealth = 1;
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
    tap(kOpenX, kOpenY);
    // At level 2, for example, the tap takes 0.04 and leaves tempHealth at 0.76.
    EXPECT_NEAR(EnemyScript::tempHealth, 0.8f - r.tap, 1e-5f) << "a tap deals the small shot";

    PlayerScript::regenHealth = 1;
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
    // A level swipe of 400 units throws a hook and does not count as a tap as well, so the damage
    // seen here is the big shot alone.
    swipe(150, 640, 550, 640);
    EXPECT_NEAR(EnemyScript::tempHealth, 0.8f - r.big, 1e-5f) << "a hook deals the big shot";
    // Half a second lets both impacts land before the next level is tried.
    runFor(0.5);
  }
}

// A store whose level is negative from the first frame on.
class PlayerFightNegativeLevel : public PlayerFight {
 protected:
  // The level has to be stored before the base set-up, because that one already runs the first
  // frame, in which the level is read.
  void SetUp() override {
    store().setInt(game::keys::Upgrade1, -1);
    PlayerFight::SetUp();
  }
};

// With no earlier level to fall back on, both strengths stay at zero. The tap is still accepted
// and logged; it just takes nothing off the opponent.
TEST_F(PlayerFightNegativeLevel, PunchesDoNoDamageWhenNoLevelWasEverRead) {
  EXPECT_FLOAT_EQ(player->sshot, 0);
  EXPECT_FLOAT_EQ(player->bshot, 0);
  tap(kOpenX, kOpenY);
  EXPECT_EQ(taps(), 1);
  EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 0.8f);
}

// ---------------------------------------------------------------- taps

TEST_F(PlayerFight, TapCostsEnergyDrawsAPunchAndLandsItAfterAShortDelay) {
  // What one drawn punch should show: the player's animation, the scheduled impact method and the
  // opponent's reaction when it lands.
  struct Throw {
    const char* state;
    const char* impact;
    const char* reaction;
  };
  // The rows are in the order of the draw, because player->i is used as the index.
  const Throw byDraw[] = {{"Straight right punch", "Straightrightpunch", "Gethit"},
                          {"StraightLeftPunch", "Straightleftpunch", "Gethit"},
                          {"combopunch", "combopunch", "Gethit2"}};
  PlayerScript::regenHealth = 1;
  tap(kOpenX, kOpenY);
  ASSERT_EQ(taps(), 1);
  // The drawn number is checked with fatal assertions before it indexes the table, so a value
  // outside 0 to 2 ends the test rather than reading past the array.
  ASSERT_GE(player->i, 0);
  ASSERT_LT(player->i, 3);
  const Throw& t = byDraw[player->i];
  // The tap costs 0.3 of a full bar. The tolerance leaves room for what may regenerate within the
  // frame.
  EXPECT_NEAR(PlayerScript::regenHealth, 0.7f, 0.01f);
  EXPECT_EQ(anim("Player").currentState(), t.state);
  EXPECT_TRUE(player->isInvoking(t.impact));
  EXPECT_NEAR(EnemyScript::tempHealth, 0.8f - 0.03f, 1e-5f) << "damage is taken at the swing";

  // Measured from the frame of the release, the impact has to come after 0.15 and no later than
  // 0.2 seconds. The damage was already booked at the swing, so the wait concerns just the visible
  // hit.
  const double thrown = lastFrame();
  runUntil(thrown + 0.15);
  EXPECT_TRUE(player->isInvoking(t.impact));
  EXPECT_NE(anim("Enemy").currentState(), t.reaction);
  runUntil(thrown + 0.2);
  EXPECT_FALSE(player->isInvoking(t.impact));
  EXPECT_EQ(anim("Enemy").currentState(), t.reaction);
}

// Each row changes one condition from a tap that would succeed. The limits are exclusive: health
// of exactly 0.1 and energy of exactly 0.4 refuse the tap, while energy of 0.41 lets it through.
TEST_F(PlayerFight, TapIsRefusedByGuardPowerShotWeaknessTiredness) {
  struct Row {
    const char* why;
    bool defence, block, powershot, enemyattacking;
    float health, energy;
    bool thrown;
  };
  const Row rows[] = {
      {"nothing in the way", false, false, false, false, 1, 0.9f, true},
      {"defending", true, false, false, false, 1, 0.9f, false},
      {"blocking", false, true, false, false, 1, 0.9f, false},
      {"power shot under way", false, false, true, false, 1, 0.9f, false},
      {"opponent attacking", false, false, false, true, 1, 0.9f, false},
      {"health at 0.1", false, false, false, false, 0.1f, 0.9f, false},
      {"energy at 0.4", false, false, false, false, 1, 0.4f, false},
      {"just enough energy", false, false, false, false, 1, 0.41f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // A punch left over from the row before would make anyTapImpactPending true and spoil a row
    // that expects a refusal.
    runFor(0.5);  // earlier impacts land
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
    PlayerScript::defence = r.defence;
    PlayerScript::block = r.block;
    PlayerScript::powershot = r.powershot;
    EnemyScript::enemyattacking = r.enemyattacking;
    PlayerScript::Health = PlayerScript::tempHealth = r.health;
    PlayerScript::regenHealth = r.energy;
    const int before = taps();
    // Set the conditions between press and release: the tap is judged at the release.
    eng().input().queuePointerDown({kOpenX, kOpenY});
    step();
    // Health and energy are written again because the press took a frame, in which energy can
    // regenerate. Starting from 0.4, even a small gain would pass the limit and turn the refusal
    // into a punch.
    PlayerScript::Health = PlayerScript::tempHealth = r.health;
    PlayerScript::regenHealth = r.energy;
    eng().input().queuePointerUp({kOpenX, kOpenY});
    step();
    EXPECT_EQ(taps() - before, r.thrown ? 1 : 0);
    EXPECT_EQ(anyTapImpactPending(), r.thrown);
    if (r.thrown) {
      // The cost is about 0.3, and asking for a drop of more than 0.25 leaves room for
      // regeneration. From 0.41 the bar must end below 0.16.
      EXPECT_LT(PlayerScript::regenHealth, r.energy - 0.25f);
      EXPECT_LT(EnemyScript::tempHealth, 0.8f);
    } else {
      // A refused tap costs nothing, so energy may stay or rise but must not fall.
      EXPECT_GE(PlayerScript::regenHealth, r.energy);
      EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 0.8f);
    }
  }
}

// ---------------------------------------------------------------- swipes

TEST_F(PlayerFight, SwipesThrowTheirPunchesAndShortOnesAlsoTap) {
  // A swipe is given by its start and end points. A vertical one also counts as a tap, while one
  // with a wide sideways part does not. A diagonal throws the punches of both its directions.
  struct Row {
    const char* what;
    float x1, y1, x2, y2;
    std::vector<const char*> states;  // the fighter's own swings, in order
    std::vector<const char*> impacts;
    bool tapped;
    float energyAfter;  // from 0.9
    bool bigShotLast;   // the last damage dealt is the big shot (else the tap's)
  };
  const Row rows[] = {
      {"up",
       360,
       500,
       360,
       800,
       {"ragepunchstraighthook"},
       {"ragepunchstraighthookgethit"},
       true,
       0.3f,
       false},
      {"right", 150, 640, 550, 640, {"ragepunchleft"}, {"rageleftgethit"}, false, 0.6f, true},
      {"left", 550, 640, 150, 640, {"Ragepunchright"}, {"ragerightgethit"}, false, 0.6f, true},
      {"down", 360, 800, 360, 500, {}, {}, true, 0.6f, false},
      {"diagonal up and right",
       150,
       500,
       550,
       800,
       {"ragepunchstraighthook", "ragepunchleft"},
       {"ragepunchstraighthookgethit", "rageleftgethit"},
       false,
       0.3f,
       true},
  };
  // The two strengths must differ clearly here, because the remaining health is what tells which
  // damage was dealt last.
  store().setInt(game::keys::Upgrade1, 3);  // tap 0.05, big 0.20
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    runFor(1);
    PlayerScript::regenHealth = 0.9f;
    EnemyScript::Health = EnemyScript::tempHealth = 0.8f;
    // The attacking flag lasts two seconds and just one has passed, so it is cleared by hand.
    // Otherwise the downward swipe, which throws no swing, would find it still set.
    PlayerScript::playerattacking = false;
    const int tapsBefore = taps();
    // Play counts are compared instead of the current state, because the diagonal swipe starts two
    // animations in the same frame and the current state can show just one of them.
    std::vector<int> swingsBefore;
    for (const char* s : r.states) swingsBefore.push_back(anim("Player").playCount(s));
    swipe(r.x1, r.y1, r.x2, r.y2);
    for (size_t k = 0; k < r.states.size(); ++k)
      EXPECT_EQ(anim("Player").playCount(r.states[k]) - swingsBefore[k], 1) << r.states[k];
    for (const char* imp : r.impacts) EXPECT_TRUE(player->isInvoking(imp)) << imp;
    EXPECT_EQ(taps() - tapsBefore, r.tapped ? 1 : 0);
    // Each swing and each tap costs 0.3. Upwards, that is a swing and a tap, 0.9 - 0.6 = 0.3; to
    // the right it is one swing, leaving 0.6; the diagonal pays for two swings.
    EXPECT_NEAR(PlayerScript::regenHealth, r.energyAfter, 0.02f);
    // Damage from one swipe does not add up: the later punch replaces the earlier result. Upwards
    // leaves 0.75, from the tap, and not 0.55; the diagonal leaves 0.60 and not 0.40.
    EXPECT_NEAR(EnemyScript::tempHealth, 0.8f - (r.bigShotLast ? 0.20f : 0.05f), 1e-5f);
    EXPECT_EQ(PlayerScript::playerattacking, !r.states.empty());
  }
}

TEST_F(PlayerFight, HooksLandWithTheirOwnReactions) {
  struct Row {
    float x1, x2;
    const char* reaction;
  };
  // A swipe with rising x must bring the rageleftgethit reaction and one with falling x
  // ragerightgethit. The impact is expected between 0.15 and 0.25 seconds after the release.
  for (const Row& r : {Row{150, 550, "rageleftgethit"}, Row{550, 150, "ragerightgethit"}}) {
    SCOPED_TRACE(r.reaction);
    PlayerScript::regenHealth = 1;
    swipe(r.x1, 640, r.x2, 640);
    const double thrown = lastFrame();
    runUntil(thrown + 0.15);
    EXPECT_NE(anim("Enemy").currentState(), r.reaction);
    runUntil(thrown + 0.25);
    EXPECT_EQ(anim("Enemy").currentState(), r.reaction);
  }
}

// A swipe marks the player as attacking before it is decided whether the punch can be thrown. The
// refusal shows in what is missing: no energy spent, no damage, no animation and no scheduled
// impact.
TEST_F(PlayerFight, RefusedSwipeStillCountsAsAttackingForTwoSeconds) {
  struct Row {
    const char* why;
    bool enemyattacking;
    float energy;
  };
  const Row rows[] = {
      {"opponent attacking", true, 0.9f},
      {"energy at 0.4", false, 0.4f},
      {"energy near nothing", false, 0.05f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The wait has to exceed the flag's two seconds, or the next row would start with it set and
    // prove nothing.
    runFor(2.5);  // the last row's attacking flag runs out
    ASSERT_FALSE(PlayerScript::playerattacking);
    EnemyScript::enemyattacking = r.enemyattacking;
    const int swingsBefore = anim("Player").playCount("ragepunchleft");
    // Set between press and release: the swipe is judged at the release.
    eng().input().queuePointerDown({150, 640});
    step();
    // Energy is set after the frame of the press, so that regeneration cannot lift 0.4 over the
    // limit before the release is judged.
    PlayerScript::regenHealth = r.energy;
    eng().input().queuePointerUp({550, 640});
    step();
    EXPECT_TRUE(PlayerScript::playerattacking);
    EXPECT_GE(PlayerScript::regenHealth, r.energy);
    EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 0.8f);
    EXPECT_EQ(anim("Player").playCount("ragepunchleft"), swingsBefore);
    EXPECT_FALSE(player->isInvoking("rageleftgethit"));
    const double swiped = lastFrame();
    // The two checks bracket the two seconds, counted from the frame of the release.
    runUntil(swiped + 1.9);
    EXPECT_TRUE(PlayerScript::playerattacking);
    runUntil(swiped + 2.05);
    EXPECT_FALSE(PlayerScript::playerattacking);
    EnemyScript::enemyattacking = false;
  }
}

// ---------------------------------------------------------------- guard and block

TEST_F(PlayerFight, APressThatBeginsOnAButtonIsNoPunch) {
  // A click on Settings pauses the fight and its panel's close button lets it go on; a drag
  // that leaves the button opens nothing.
  const engine::Vec2 at = obj("SettingsButton").rectTransform()->worldRect().center();
  // The end point also selects the gesture: equal to the button's centre means a click, anything
  // else a drag that starts on the button.
  struct Case {
    const char* what;
    engine::Vec2 to;
  };
  for (const Case& c :
       {Case{"a click", at}, Case{"a drag down and left off it", at + engine::Vec2{-300, -400}}}) {
    SCOPED_TRACE(c.what);
    PlayerScript::regenHealth = 1;
    if (c.to == at)
      click("SettingsButton");
    else
      swipe(at.x, at.y, c.to.x, c.to.y);
    // One more frame gives a punch that was wrongly accepted the chance to show in the log, the
    // energy or the animation.
    step();
    // The total is compared with zero directly, since no press in either case may count as a tap.
    // The first one allowed is the final tap on the open ring.
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(PlayerScript::playerattacking) << "not even a refused swipe";
    EXPECT_FLOAT_EQ(PlayerScript::regenHealth, 1);
    EXPECT_EQ(anim("Player").currentState(), "idle");
    if (c.to == at) {
      // The click did reach the button and paused the game, so the missing punch is not due to a
      // press that went nowhere.
      EXPECT_EQ(eng().timeScale(), 0);
      click("SettingsCloseButton");
      EXPECT_EQ(taps(), 0) << "nor is the press on the panel's close button";
    }
    // This is fatal because the next case and the closing tap need running game time.
    ASSERT_EQ(eng().timeScale(), 1);
  }
  // The same press on the open ring is a punch.
  tap(kOpenX, kOpenY);
  EXPECT_EQ(taps(), 1);
}

// Pressing again while guarding does not extend the guard. The presses come at 0 and about 1
// second, and the flag must fall at 3, not at 4.
TEST_F(PlayerFight, GuardButtonsHoldForThreeSecondsFromTheFirstPress) {
  struct Row {
    const char* button;
    bool* flag;
    const char* state;
  };
  const Row rows[] = {{"DefendButton", &PlayerScript::defence, "defend"},
                      {"BlockButton", &PlayerScript::block, "block"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    PlayerScript::regenHealth = 0.9f;
    click(r.button);
    const double pressed = lastFrame();
    EXPECT_TRUE(*r.flag);
    EXPECT_EQ(anim("Player").currentState(), r.state);
    EXPECT_EQ(taps(), 0) << "the press is no tap";
    EXPECT_GE(PlayerScript::regenHealth, 0.9f) << "guarding is free";
    runFor(1);
    click(r.button);
    runUntil(pressed + 2.95);
    EXPECT_TRUE(*r.flag);
    runUntil(pressed + 3.05);
    EXPECT_FALSE(*r.flag) << "the first press's clearing ends it";
    // The second press may have its own clearing due about 4 seconds after the first. Waiting from
    // 3.05 to 4.55 takes the test past it before the next button.
    runFor(1.5);
  }
}

// The limit is exclusive, so health of exactly 0.1 refuses both guards. A refused press must not
// leave a delayed clearing behind either.
TEST_F(PlayerFight, GuardButtonsNeedMoreThanATenthOfHealth) {
  PlayerScript::Health = PlayerScript::tempHealth = 0.1f;
  click("DefendButton");
  click("BlockButton");
  EXPECT_FALSE(PlayerScript::defence);
  EXPECT_FALSE(PlayerScript::block);
  EXPECT_FALSE(player->isInvoking("defencestatus"));
  EXPECT_FALSE(player->isInvoking("blockstatus"));
}

// ---------------------------------------------------------------- power shot

TEST_F(PlayerFight, PowerShotButtonFiresTheReadyRageAndLandsSlowly) {
  // The level is stored before makeRageReady, whose frame then picks up the new strength.
  store().setInt(game::keys::Upgrade1, 5);  // big shot 0.25
  makeRageReady();
  EXPECT_TRUE(on("RageIndicator"));
  PlayerScript::regenHealth = 1;
  click("PowerShotButton");
  const double fired = lastFrame();

  EXPECT_TRUE(PlayerScript::powershot);
  EXPECT_TRUE(PlayerScript::playerattacking);
  // Firing uses up the rage completely: the ready flag, both rage values and the indicator are
  // cleared in the frame of the shot.
  EXPECT_FALSE(PlayerScript::Ragepunch);
  EXPECT_FLOAT_EQ(PlayerScript::tempRage, 0);
  EXPECT_FLOAT_EQ(PlayerScript::ragepower, 0);
  EXPECT_FALSE(on("RageIndicator"));
  // The power shot costs half a bar, against 0.3 for a tap or a hook.
  EXPECT_NEAR(PlayerScript::regenHealth, 0.5f, 0.01f);
  EXPECT_TRUE(on("PowerShotCaption"));
  EXPECT_EQ(anim("Player").currentState(), "Ragepunchright");
  EXPECT_FLOAT_EQ(anim("Player").speed(), 0.5f);
  EXPECT_NEAR(EnemyScript::tempHealth, 0.8f - 0.25f, 1e-5f);
  EXPECT_EQ(taps(), 0) << "the press is no tap";

  // The player's animation runs at half speed, and the impact comes later than a hook's: by 0.45
  // seconds instead of 0.25. The opponent's reaction is slowed as well, and the caption is gone by
  // then.
  runUntil(fired + 0.45);
  EXPECT_EQ(anim("Enemy").currentState(), "ragerightgethit");
  EXPECT_FLOAT_EQ(anim("Enemy").speed(), 0.5f);
  EXPECT_EQ(anim("MatchFlash").playCount("fadinout"), 1);
  EXPECT_FALSE(on("PowerShotCaption"));
  EXPECT_EQ(sounds("playerfightsource", "punch"), 1);
  EXPECT_EQ(sounds("playergethitsource", "gethit"), 1);

  // Both animators must be back at full speed here, or later animations would play slowly too.
  runUntil(fired + 1.5);
  EXPECT_FLOAT_EQ(anim("Enemy").speed(), 1);
  EXPECT_FLOAT_EQ(anim("Player").speed(), 1);

  // The shot counts as under way for 8 seconds, far longer than its animation; powershot refuses
  // taps for that time.
  runUntil(fired + 7.9);
  EXPECT_TRUE(PlayerScript::powershot);
  runUntil(fired + 8.05);
  EXPECT_FALSE(PlayerScript::powershot);
  EXPECT_FALSE(PlayerScript::playerattacking);
}

TEST_F(PlayerFight, PowerShotByButtonOrKeyAndWhatRefusesIt) {
  struct Row {
    const char* what;
    bool byKey, ready, enemyattacking;
    float health, energy;
    bool fires;
  };
  // Button and key share the conditions on rage, opponent and energy but differ on health: at 0.1
  // the button refuses and the key still fires.
  const Row rows[] = {
      {"button", false, true, false, 1, 1, true},
      {"key", true, true, false, 1, 1, true},
      {"button, rage not ready", false, false, false, 1, 1, false},
      {"key, rage not ready", true, false, false, 1, 1, false},
      {"button, opponent attacking", false, true, true, 1, 1, false},
      {"key, opponent attacking", true, true, true, 1, 1, false},
      {"button, energy 0.39", false, true, false, 1, 0.39f, false},
      {"key, energy 0.39", true, true, false, 1, 0.39f, false},
      {"button, health 0.1", false, true, false, 0.1f, 1, false},
      {"key, health 0.1", true, true, false, 0.1f, 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Nine seconds outlast the 8-second timer, so its delayed clearing cannot fall into the next
    // row.
    runFor(9);  // the last shot's timers run out
    PlayerScript::powershot = false;
    PlayerScript::Health = PlayerScript::tempHealth = r.health;
    // The flag is written directly, leaving the rage values alone, and after the long wait, so
    // that the frames of the wait cannot change it before the shot is tried.
    PlayerScript::Ragepunch = r.ready;
    EnemyScript::enemyattacking = r.enemyattacking;
    PlayerScript::regenHealth = r.energy;
    if (r.byKey)
      pressKey(engine::Key::R);
    else
      player->Ragepowershot();
    EXPECT_EQ(player->isInvoking("ragerightnewgethit"), r.fires);
    // A shot that fires uses up the readiness and a refused one keeps it. A row that was not ready
    // stays not ready.
    EXPECT_EQ(PlayerScript::Ragepunch, r.ready && !r.fires);
    // Only the button marks the shot as under way (and so holds back taps for 8 s).
    EXPECT_EQ(PlayerScript::powershot, r.fires && !r.byKey);
    EXPECT_EQ(player->isInvoking("powershotstatus"), r.fires && !r.byKey);
    step();
  }
}

TEST_F(PlayerFight, PowerShotByKeyLeavesTapsFree) {
  makeRageReady();
  PlayerScript::regenHealth = 1;
  pressKey(engine::Key::R);
  ASSERT_TRUE(player->isInvoking("ragerightnewgethit"));
  // The pause lets the impact land first. The tap that follows would be refused if the key had set
  // powershot, as the button does for 8 seconds.
  runFor(0.6);
  tap(kOpenX, kOpenY);
  EXPECT_EQ(taps(), 1);
}

// ---------------------------------------------------------------- impacts

TEST_F(PlayerFight, EveryImpactShowsItsHitOrItsKnockOut) {
  // For one impact method: the hit on a standing opponent, then the knock-out. The cut-scene is
  // the one that must be scheduled, and other is its counterpart, which must not remain scheduled.
  struct Row {
    const char* impact;
    bool marksAttacking;
    const char* effect;
    const char* reaction;
    bool hitSound;
    const char* knockout;
    bool knockoutPunchSound, knockoutHitSound;
    const char* cutscene;
    const char* other;
  };
  const Row rows[] = {
      {"Straightrightpunch", true, "hit_rightjab", "Gethit", true, "straightknockout", true, true,
       "refreecall2", "refreecall"},
      {"Straightleftpunch", true, "hit_leftjab", "Gethit", true, "straightknockout", true, true,
       "refreecall2", "refreecall"},
      {"combopunch", true, "hit_rightjab", "Gethit2", true, "straightknockout", true, true,
       "refreecall2", "refreecall"},
      {"ragepunchstraighthookgethit", true, "hit_uppercut", "Gethit2", true, "straightknockout",
       true, true, "refreecall2", "refreecall"},
      {"rageleftgethit", false, "hit_lefthook", "rageleftgethit", false, "leftknockout", false,
       false, "refreecall2", "refreecall"},
      {"ragerightgethit", false, "hit_righthook", "ragerightgethit", false, "rightknockout", true,
       false, "refreecall", "refreecall2"},
      {"ragerightnewgethit", false, "hit_righthook", "ragerightgethit", true, "rightknockout", true,
       true, "refreecall", "refreecall2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.impact);
    // An ordinary hit.
    step(120);  // earlier copies go away
    // Both the flag and its delayed reset are cleared, because some impacts set them and others
    // leave them alone. Remains of the row before would hide that difference.
    PlayerScript::playerattacking = false;
    player->cancelInvoke("attackingreset");
    EnemyScript::finalpunch = false;
    // Sounds and copies are counted from this point, so what earlier rows played or spawned does
    // not matter.
    size_t mark = eng().playedSounds().size();
    int blood = copies("blood"), effect = copies(r.effect);
    ASSERT_TRUE(player->call(r.impact));
    EXPECT_EQ(anim("Enemy").currentState(), r.reaction);
    EXPECT_EQ(copies("blood") - blood, 1);
    EXPECT_EQ(copies(r.effect) - effect, 1);
    EXPECT_EQ(sounds("playerfightsource", "punch", mark), 1);
    EXPECT_EQ(sounds("playergethitsource", "gethit", mark), r.hitSound ? 1 : 0);
    EXPECT_EQ(PlayerScript::playerattacking, r.marksAttacking);
    EXPECT_EQ(player->isInvoking("attackingreset"), r.marksAttacking);
    EXPECT_FALSE(GameManagerScript::Matchover);

    // The same punch on an opponent out on its feet.
    step(120);
    // The flag is set after the frames have run and the impact is called directly, so no frame can
    // recompute it from the opponent's health in between.
    EnemyScript::finalpunch = true;
    // An attack and the opposite cut-scene are scheduled on purpose, so that the checks below
    // prove the knock-out cancels them and not merely that they were never there.
    enemy->invoke("SelectedShot", 3);
    player->invoke(r.other, 11);
    mark = eng().playedSounds().size();
    blood = copies("blood");
    effect = copies(r.effect);
    ASSERT_TRUE(player->call(r.impact));
    EXPECT_EQ(anim("Enemy").currentState(), r.knockout);
    EXPECT_TRUE(clock->Timeup) << "the clock stops";
    EXPECT_TRUE(GameManagerScript::Matchover);
    EXPECT_FALSE(enemy->isInvoking("SelectedShot")) << "the opponent stops attacking";
    EXPECT_EQ(copies("blood") - blood, 1);
    EXPECT_EQ(copies(r.effect) - effect, 1);
    EXPECT_EQ(sounds("playerfightsource", "punch", mark), r.knockoutPunchSound ? 1 : 0);
    EXPECT_EQ(sounds("playergethitsource", "gethit", mark), r.knockoutHitSound ? 1 : 0);
    EXPECT_TRUE(player->isInvoking("blackfade"));
    EXPECT_TRUE(player->isInvoking(r.cutscene));
    EXPECT_FALSE(player->isInvoking(r.other)) << "only the latest knock-out's cut-scene runs";

    player->ResetPlayer();
    // The clock is released again, since otherwise the next row would find it stopped already and
    // its check would prove nothing.
    clock->Timeup = false;
    EXPECT_FALSE(player->isInvoking(r.cutscene));
  }
}

TEST_F(PlayerFight, LastTwoSecondsTurnAKnockOutPunchIntoAnOrdinaryHit) {
  // The step turns the clock's 2 seconds into the countdown flag. With that set, even a pending
  // final punch must not end the match.
  clock->seconds = 2;
  step();
  ASSERT_TRUE(PlayerScript::countdown);
  EnemyScript::finalpunch = true;
  player->Straightrightpunch();
  EXPECT_EQ(anim("Enemy").currentState(), "Gethit");
  EXPECT_FALSE(GameManagerScript::Matchover);
  EXPECT_FALSE(player->isInvoking("refreecall2"));
}

TEST_F(PlayerFight, LastSecondsFlagFollowsTheClock) {
  struct Row {
    float minutes, seconds;
    bool before, after;
  };
  // The flag is set at minute 0 with 2 seconds or fewer and cleared above 2 seconds from minute 0
  // up. In between it keeps its value: 1:02 leaves both true and false as they were, and so does a
  // negative minute with true.
  const Row rows[] = {
      {0, 2, false, true}, {0, 0, false, true}, {0, 3, true, false},  {0, 60, true, false},
      {1, 5, true, false}, {1, 2, true, true},  {1, 2, false, false}, {-1, 5, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.minutes) + ":" + std::to_string(r.seconds));
    clock->Timeup = true;  // hold the clock's values
    clock->Minutes = r.minutes;
    clock->seconds = r.seconds;
    // The starting value is forced so that setting, clearing and keeping the flag can be told
    // apart.
    PlayerScript::countdown = r.before;
    step();
    EXPECT_EQ(PlayerScript::countdown, r.after);
  }
}

// ---------------------------------------------------------------- knock-out sequence

// A seed whose first draw from 0..9 is odd (the opponent stays down) or even (it gets up).
uint64_t seedFor(bool odd) {
  // Seeds are tried from 1 upwards on a separate generator, so the search does not disturb the
  // engine's own and gives the same seed on each run.
  for (uint64_t s = 1;; ++s) {
    engine::Random probe(s);
    if ((probe.range(0, 10) % 2 == 1) == odd) return s;
  }
}

// Times count from the frame of the knock-out: the fade at 6 seconds, the cut-scene at 11, its hit
// sound about half a second later and the decision at 21. Each is checked shortly before and
// shortly after it is due.
TEST_F(PlayerFight, KnockOutRunsFadeCutSceneAndTheDraw) {
  for (bool staysDown : {true, false}) {
    SCOPED_TRACE(staysDown ? "stays down" : "gets up");
    PlayerScript::regenHealth = 1;
    // Health just below zero becomes finalpunch in the next frame, and the tap after that is the
    // knock-out blow.
    EnemyScript::Health = EnemyScript::tempHealth = -0.05f;
    step();
    ASSERT_TRUE(EnemyScript::finalpunch);
    enemy->invoke("SelectedShot", 3);
    tap(kOpenX, kOpenY);
    // The blow lands within a fraction of a second, so one second is a generous limit. The drawn
    // punch does not matter, as all three tap impacts end in the straightknockout state.
    const double out = stepUntil([] { return GameManagerScript::Matchover; }, 1);
    EXPECT_TRUE(clock->Timeup);
    EXPECT_EQ(anim("Enemy").currentState(), "straightknockout");
    EXPECT_FALSE(enemy->isInvoking("SelectedShot"));

    const int fades = anim("MatchBlackFade").playCount("fadeinfadeout");
    runUntil(out + 5.9);
    EXPECT_EQ(anim("MatchBlackFade").playCount("fadeinfadeout"), fades);
    runUntil(out + 6.1);
    EXPECT_EQ(anim("MatchBlackFade").playCount("fadeinfadeout"), fades + 1);

    const int calls = eng().log().count("fromplayerrefreecall2");
    runUntil(out + 10.9);
    EXPECT_EQ(eng().log().count("fromplayerrefreecall2"), calls);
    EXPECT_FALSE(player->knockedout);
    runUntil(out + 11.1);
    EXPECT_EQ(eng().log().count("fromplayerrefreecall2"), calls + 1);
    EXPECT_TRUE(player->knockedout);
    EXPECT_TRUE(obj("rightknockout").activeSelf());
    EXPECT_FALSE(obj("leftknockout").activeSelf());
    EXPECT_TRUE(clock->Timeup);
    EXPECT_TRUE(player->isInvoking("recoverknockout"));

    // A second cut-scene call while the first runs is ignored.
    player->refreecall();
    EXPECT_FALSE(obj("leftknockout").activeSelf());
    // The count takes whole messages: the longer text ending in 2 has been logged by now, and this
    // one must still be zero.
    EXPECT_EQ(eng().log().count("fromplayerrefreecall"), 0);

    const size_t mark = eng().playedSounds().size();
    runUntil(out + 11.4);
    EXPECT_EQ(sounds("playergethitsource", "gethit", mark), 0);
    runUntil(out + 11.7);
    EXPECT_EQ(sounds("playergethitsource", "gethit", mark), 1);

    runUntil(out + 20.9);
    // The seed is planted just before the decision at 21 seconds, so that the decision takes its
    // first draw. Another draw from the engine's generator in between would shift the outcome.
    eng().random().seed(seedFor(staysDown));
    EXPECT_TRUE(player->knockedout);
    runUntil(out + 21.1);
    EXPECT_FALSE(player->knockedout);
    EXPECT_FALSE(player->isInvoking("recoverknockout"));
    EXPECT_EQ(PlayerScript::playerwin, staysDown);
    // An opponent who gets up leads to a scheduled restart of the timer; one who stays down gives
    // the player the win and schedules none.
    EXPECT_EQ(player->isInvoking("TimerRestart"), !staysDown);

    // Back to a fresh round for the next case.
    manager->cancelInvoke();
    player->cancelInvoke();
    enemy->cancelInvoke();
    for (const char* n : {"Match", "Player", "Enemy"}) obj(n).setActive(true);
    player->ResetPlayer();
    enemy->ResetEnemy();
    enemy->stopAttacking();
    EnemyScript::enemyattacking = false;
    clock->Timeup = false;
    step();
  }
}

// ---------------------------------------------------------------- frozen fight

TEST_F(PlayerFight, ControlsDoNothingWhileTheFightersAreFrozen) {
  // The shot is made ready before the freeze, so that the button and the key are refused because
  // of the freeze and not for lack of rage.
  makeRageReady();
  EnemyScript::finalpunch = true;
  GameManagerScript::Matchover = true;
  PlayerScript::regenHealth = 1;
  click("PowerShotButton");
  pressKey(engine::Key::R);
  step();
  click("DefendButton");
  click("BlockButton");
  EXPECT_TRUE(PlayerScript::Ragepunch) << "the shot stays ready";
  EXPECT_FALSE(PlayerScript::powershot);
  EXPECT_FALSE(PlayerScript::defence);
  EXPECT_FALSE(PlayerScript::block);
  EXPECT_FALSE(player->isInvoking("ragerightnewgethit"));
  EXPECT_FLOAT_EQ(PlayerScript::regenHealth, 1);
  EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 0.8f);
  EXPECT_FALSE(on("PowerShotCaption"));
}

TEST_F(PlayerFight, PunchInTheAirWhenTheFightIsFrozenLandsNothing) {
  // Two taps in quick succession: the first knocks out, the second must not land.
  EnemyScript::Health = EnemyScript::tempHealth = -0.05f;
  // The step raises finalpunch from the negative health before the first tap is thrown.
  step();
  PlayerScript::regenHealth = 1;
  tap(kOpenX, kOpenY);
  tap(kOpenX, kOpenY);
  // Both taps must have been accepted, or the single impact below would prove nothing. A full bar
  // pays for two: about 0.7 is left after the first, still above 0.4.
  ASSERT_EQ(taps(), 2);
  const size_t mark = eng().playedSounds().size();
  runFor(0.3);
  ASSERT_TRUE(GameManagerScript::Matchover);
  // One blood copy, one punch sound and one knock-out show that the second impact did nothing, and
  // none remains scheduled.
  EXPECT_EQ(copies("blood"), 1);
  EXPECT_EQ(sounds("playerfightsource", "punch", mark), 1);
  EXPECT_EQ(anim("Enemy").playCount("straightknockout"), 1);
  EXPECT_FALSE(anyTapImpactPending());
}

TEST_F(PlayerFight, PowerShotInTheAirWhenTheFightIsFrozenOnlyTidiesUp) {
  makeRageReady();
  PlayerScript::regenHealth = 1;
  pressKey(engine::Key::R);
  ASSERT_TRUE(on("PowerShotCaption"));
  // The flags are set while the punch is on its way, after it was accepted, so this exercises the
  // impact and not the refusal at the start.
  GameManagerScript::Matchover = true;  // the opponent knocked the player out meanwhile
  EnemyScript::finalpunch = true;
  const size_t mark = eng().playedSounds().size();
  // Half a second covers the delay of the impact, which is due by 0.45 seconds.
  runFor(0.5);
  EXPECT_EQ(copies("blood"), 0);
  EXPECT_EQ(copies("hit_righthook"), 0);
  EXPECT_EQ(sounds("playerfightsource", "punch", mark), 0);
  EXPECT_EQ(sounds("playergethitsource", "gethit", mark), 0);
  EXPECT_EQ(anim("Enemy").playCount("rightknockout"), 0);
  EXPECT_FALSE(player->isInvoking("refreecall"));
  EXPECT_FALSE(on("PowerShotCaption")) << "the caption does not stay up";
  // Now 1.5 seconds after the shot, the player's slowed animation must have recovered although the
  // hit itself was dropped.
  runFor(1);
  EXPECT_FLOAT_EQ(anim("Player").speed(), 1);
}

// ---------------------------------------------------------------- facing

TEST_F(PlayerFight, FightersTurnToFaceEachOther) {
  // The opponent is moved off to the side, so that both fighters have to turn in the next frame to
  // face each other.
  obj("Enemy").transform().setPosition({1.2f, 0, 0.6f});
  step();
  const engine::Vec3 p = obj("Player").transform().position();
  const engine::Vec3 e = obj("Enemy").transform().position();
  struct Row {
    const char* who;
    engine::Vec3 from, to;
  };
  for (const Row& r : {Row{"Player", p, e}, Row{"Enemy", e, p}}) {
    SCOPED_TRACE(r.who);
    engine::Vec3 want = r.to - r.from;
    // Height is left out because the fighters turn on the level. The direction is then brought to
    // length one to be comparable with forward().
    want.y = 0;
    want = want.normalized();
    const engine::Vec3 f = obj(r.who).transform().forward();
    EXPECT_NEAR(f.x, want.x, 1e-3f);
    EXPECT_NEAR(f.z, want.z, 1e-3f);
  }
}

}  // namespace
