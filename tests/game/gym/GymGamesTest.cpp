// The gym's mini-games: the weight lift's window and rating, the bags' timing zones fed by the
// 3D trigger contacts, and the progress bars, run on the shipped main scene.
#include <functional>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/gym/BagWorkout.h"
#include "game/gym/GymScript.h"
#include "game/gym/WorkoutClocks.h"
#include "game/save/Keys.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Oscillator.h"
#include "platform/engine/Physics.h"
#include "tests/support/Fixture.h"

namespace {

using testing_support::GameFixture;

// Opens the gym for a returning player on a new day and plays its three workouts there. The weight
// lift is rated by how full its lift bar is, the bags by a static zone string that trigger
// contacts write and a punch reads a moment later. Ratings appear as named children of the
// workout's panel, so tests count those children before and after an action. TearDown fails a test
// if the log holds an entry that starts with "error in ".
class GymGames : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    store().setInt(game::keys::Time, 1);  // a new day: all three workouts are open
    launchReturning();
    runFor(6.5);
    click("DailyClaim0Button");
    click("GymButton");
    runFor(1);
    ASSERT_TRUE(on("Gym_UI"));
  }
  void TearDown() override {
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  void startWorkout(const char* station, const char* panel) {
    click(station);
    runFor(2.05);
    ASSERT_TRUE(on(panel));
  }
  // Rating effects now in a panel, by template name.
  int effects(const char* panel, const std::string& name) {
    // Counts the direct children with this name; each match adds 1.
    int n = 0;
    for (const auto& c : obj(panel).children()) n += c->name() == name;
    return n;
  }
  // The order miss, good, perfect matches the rating numbers 0, 1 and 2 in the case tables, which
  // are used as indexes into this list.
  std::vector<int> allEffects(const char* panel) {
    return {effects(panel, "gym_miss"), effects(panel, "gym_good"), effects(panel, "gym_perfect")};
  }
};

TEST_F(GymGames, TheLiftIsRatedByHowFullTheLiftBarIs) {
  startWorkout("WeightliftStation", "weightliftui");
  auto& lift = obj("weightliftgame").require<game::GymScript>();
  auto& anim = obj("weightliftgame").require<engine::Animator>();
  struct Case {
    float fill;
    int rating;  // 0 miss, 1 good, 2 perfect, -1 none
  } cases[] = {{0, -1}, {0.3f, 0}, {0.5f, -1}, {0.6f, 1}, {0.7f, -1}, {0.9f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    runFor(1);  // the last effect is gone
    // A lift adds 0.05 to the progress whatever its rating, so from 0.2 the gain ends at 0.25 in
    // each case.
    lift.kickbar->fillAmount = 0.2f;
    lift.dumbbellenergybar->fillAmount = c.fill;
    const int lifts = anim.playCount("weightlift");
    const std::vector<int> before = allEffects("weightliftui");
    lift.kick();
    std::vector<int> want = before;
    // A rating of -1 leaves the expected counts as they were, so a lift in a gap must add no
    // effect at all.
    if (c.rating >= 0) ++want[static_cast<size_t>(c.rating)];
    step();
    EXPECT_EQ(allEffects("weightliftui"), want);
    EXPECT_EQ(anim.playCount("weightlift"), lifts + 1);
    EXPECT_NEAR(lift.energygain, 0.25f, 1e-5) << "every lift grows the progress";
  }
}

TEST_F(GymGames, WithoutTapsTheBoxerStillLiftsEveryFewSeconds) {
  startWorkout("WeightliftStation", "weightliftui");
  auto& lift = obj("weightliftgame").require<game::GymScript>();
  auto& anim = obj("weightliftgame").require<engine::Animator>();
  // Stops just short of the first lift, and the next 0.4 s carries it past. No input is sent, so
  // the lifts come from the window's own ticks.
  runFor(3.3);
  EXPECT_EQ(anim.playCount("weightlift"), 0) << "three ticks of the window, then 0.4 s";
  runFor(0.4);
  EXPECT_EQ(anim.playCount("weightlift"), 1);
  EXPECT_EQ(allEffects("weightliftui"), (std::vector<int>{0, 0, 0}));
  // A lift without taps earns the same 0.05 as a rated one, though it shows no rating.
  EXPECT_NEAR(lift.energygain, 0.05f, 1e-5);
  runFor(5.5);
  EXPECT_EQ(anim.playCount("weightlift"), 2);
  EXPECT_GT(obj("weightliftProgressFill").require<engine::Image>().fillAmount, 0.02f);
}

TEST_F(GymGames, ATapFillsTheLiftBarByTenFrameTimes) {
  startWorkout("WeightliftStation", "weightliftui");
  auto& bar = *obj("weightliftgame").require<game::GymScript>().dumbbellenergybar;
  // At 1/60 s a tap adds 10 / 60, about 0.167; at 0.1 s it adds 10 * 0.1 = 1, a full bar.
  for (double dt : {1.0 / 60, 0.1}) {
    SCOPED_TRACE(dt);
    bar.fillAmount = 0;
    eng().input().queuePointerDown({360, 700});
    // Press and release fall in separate steps, yet the bar grows by one step's worth, so only one
    // of the two steps may add to it.
    eng().step(dt);
    eng().input().queuePointerUp({360, 700});
    eng().step(dt);
    EXPECT_NEAR(bar.fillAmount, dt >= 0.1 ? 1.0 : 10 * dt, 1e-4);
  }
}

TEST_F(GymGames, ALiftWithTheProgressFullEndsTheWorkout) {
  startWorkout("WeightliftStation", "weightliftui");
  auto& lift = obj("weightliftgame").require<game::GymScript>();
  // Both the bar on show and the gain behind it are set to full, then one more lift raises Timeup
  // within the call. The time-up panel is checked half a second later.
  lift.kickbar->fillAmount = 1;
  lift.energygain = 1;
  lift.kick();
  EXPECT_TRUE(obj("weightliftgame").require<game::WeightlightTimerGym>().Timeup);
  runFor(0.5);
  EXPECT_TRUE(on("timeupweight"));
  EXPECT_EQ(store().getInt(game::keys::WeightLift, 0), 0);
}

TEST_F(GymGames, AZoneIsGoodOnAnyContactPerfectWithItsSideAndMissWhenAContactEnds) {
  startWorkout("PunchbagStation", "punchbagui");
  auto& zone = obj("PunchbagRightZone").require<game::RightPlace>();
  engine::GameObject& other = eng().createObject("Rope");
  auto* rope = other.addComponent<engine::Collider>();
  engine::GameObject& right = eng().createObject("Right");
  auto* side = right.addComponent<engine::Collider>();
  // The state is static, so this reference sees what the zone object writes. The contact methods
  // are called directly, without physics.
  std::string& state = game::RightPlace::righttrigger;
  zone.OnTriggerEnter(*rope);
  EXPECT_EQ(state, "good");
  zone.OnTriggerStay(*rope);
  EXPECT_EQ(state, "good");
  // The object's name decides the rating: a contact named Right is perfect in the right zone,
  // while any other, such as the rope, is merely good.
  zone.OnTriggerStay(*side);
  EXPECT_EQ(state, "Perfect");
  zone.OnTriggerExit(*rope);
  EXPECT_EQ(state, "miss") << "any end, even with the bag still inside";
}

// The bags swing through their zones in the physics steps: each zone passes through every state.
TEST_F(GymGames, TheSwingingBagsDriveTheZones) {
  // Each case watches one of four separate static strings, as the punchbag and the sandbag keep a
  // left and a right zone of their own.
  struct Case {
    const char* station;
    const char* panel;
    std::string* zone;
  } cases[] = {
      {"PunchbagStation", "punchbagui", &game::RightPlace::righttrigger},
      {"PunchbagStation", "punchbagui", &game::LeftPlace::lefttrigger},
      {"SandbagStation", "sandbagui", &game::SandRightPlace::righttrigger},
      {"SandbagStation", "sandbagui", &game::SandLeftPlace::lefttrigger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    // Two cases share each panel, so the workout is started only when its panel is not up yet.
    // GymWeightliftingdone also serves to leave a bag workout, despite its name.
    if (!on(c.panel)) {
      ASSERT_TRUE(
          obj("GameManager").require<game::GameManagerScript>().call("GymWeightliftingdone"));
      step();
      startWorkout(c.station, c.panel);
    }
    std::string seen;
    std::string last;
    for (int i = 0; i < 60 * 6; ++i) {
      step();
      // Records only changes, by first letter, so a state held for many steps adds one letter.
      if (*c.zone != last) {
        last = *c.zone;
        seen += last[0];
      }
    }
    // A full pass through the zone reads good, Perfect, miss, with nothing in between, which
    // leaves "gPm" somewhere in the string.
    EXPECT_NE(seen.find("gPm"), std::string::npos) << seen;
  }
}

TEST_F(GymGames, BagHitsAreRatedByTheirSidesZone) {
  struct Side {
    const char* station;
    const char* panel;
    const char* game;
    // The operation is looked up by this exact text, and the two games differ: leftkick on the
    // punchbag, Leftkick on the sandbag.
    const char* punch;
    std::string* zone;
  } sides[] = {
      {"PunchbagStation", "punchbagui", "punchbaggame", "kick", &game::RightPlace::righttrigger},
      {"PunchbagStation", "punchbagui", "punchbaggame", "leftkick", &game::LeftPlace::lefttrigger},
      {"SandbagStation", "sandbagui", "sandbaggame", "kick", &game::SandRightPlace::righttrigger},
      {"SandbagStation", "sandbagui", "sandbaggame", "Leftkick", &game::SandLeftPlace::lefttrigger},
  };
  struct Rating {
    const char* zone;
    int effect;  // 0 miss, 1 good, 2 perfect
    // Only a perfect hit adds progress; a good one is rated but earns nothing.
    float gain;
  } ratings[] = {{"Perfect", 2, 0.05f}, {"good", 1, 0}, {"miss", 0, 0}, {"", 0, 0}};
  for (const Side& s : sides) {
    if (!on(s.panel)) {
      ASSERT_TRUE(
          obj("GameManager").require<game::GameManagerScript>().call("GymWeightliftingdone"));
      step();
      startWorkout(s.station, s.panel);
    }
    auto& bag = *obj(s.game).getComponent<game::BagWorkout>();
    // Stop the swing, so only the test sets the zone.
    for (const char* swing : {"PunchbagSwing", "SandbagSwing"})
      obj(swing).require<engine::Oscillator>().setEnabled(false);
    for (const Rating& r : ratings) {
      SCOPED_TRACE(std::string(s.game) + " " + s.punch + " " + r.zone);
      runFor(1);
      // Bar and gain start level at 0.5, so a perfect hit should end near 0.55 and any other near
      // 0.5.
      bag.kickbar->fillAmount = 0.5f;
      bag.energygain = 0.5f;
      const std::vector<int> before = allEffects(s.panel);
      // The zone is written after the punch on purpose: the rating reads it 0.2 s later, so what
      // counts is the zone at that time and not at the press.
      ASSERT_TRUE(bag.call(s.punch));
      *s.zone = r.zone;
      runFor(0.15);
      EXPECT_EQ(allEffects(s.panel), before) << "rated 0.2 s after the punch";
      // Brings the total to 0.25 s, just past the moment of rating.
      runFor(0.1);
      std::vector<int> want = before;
      ++want[static_cast<size_t>(r.effect)];
      EXPECT_EQ(allEffects(s.panel), want);
      EXPECT_NEAR(bag.energygain, 0.5f + r.gain, 0.01f);
    }
  }
}

// Presses closer together than a rating lasts: the second rating takes the first one's place
// instead of being drawn over it.
TEST_F(GymGames, ANewRatingReplacesTheOneShowing) {
  struct Case {
    const char* station;
    const char* panel;
    const char* first;   // the control pressed first, its zone "Perfect"
    const char* second;  // pressed 0.3 s later, its zone "miss"
    std::string* firstZone;
    std::string* secondZone;
  } cases[] = {
      {"PunchbagStation", "punchbagui", "punchbaguiRightButton", "punchbaguiLeftButton",
       &game::RightPlace::righttrigger, &game::LeftPlace::lefttrigger},
      {"PunchbagStation", "punchbagui", "punchbaguiLeftButton", "punchbaguiLeftButton",
       &game::LeftPlace::lefttrigger, &game::LeftPlace::lefttrigger},
      {"SandbagStation", "sandbagui", "sandbaguiLeftButton", "sandbaguiRightButton",
       &game::SandLeftPlace::lefttrigger, &game::SandRightPlace::righttrigger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    if (!on(c.panel)) {
      ASSERT_TRUE(
          obj("GameManager").require<game::GameManagerScript>().call("GymWeightliftingdone"));
      step();
      startWorkout(c.station, c.panel);
    }
    for (const char* swing : {"PunchbagSwing", "SandbagSwing"})
      obj(swing).require<engine::Oscillator>().setEnabled(false);
    runFor(1);  // nothing left of an earlier case
    *c.firstZone = "Perfect";
    click(c.first);
    runFor(0.25);
    // Checked before the second zone is written, because in the case with the same button twice
    // both pointers name one string, and the first rating must already have read it.
    ASSERT_EQ(allEffects(c.panel), (std::vector<int>{0, 0, 1}));
    *c.secondZone = "miss";
    click(c.second);
    runFor(0.25);
    EXPECT_EQ(allEffects(c.panel), (std::vector<int>{1, 0, 0}));
    // By now the first rating would be about 0.6 s old and the second about 0.35 s.
    runFor(0.3);  // the first rating alone would still show
    EXPECT_EQ(allEffects(c.panel), (std::vector<int>{1, 0, 0}));
    // The second rating is now about 0.95 s old and gone. The 1 s wait at the start of each case
    // relies on the same lifetime.
    runFor(0.6);
    EXPECT_EQ(allEffects(c.panel), (std::vector<int>{0, 0, 0})) << "the new one lasts its own time";
  }
  // The lift too, though its lifts come seconds apart.
  ASSERT_TRUE(obj("GameManager").require<game::GameManagerScript>().call("GymWeightliftingdone"));
  step();
  startWorkout("WeightliftStation", "weightliftui");
  auto& lift = obj("weightliftgame").require<game::GymScript>();
  lift.dumbbellenergybar->fillAmount = 0.9f;
  lift.kick();
  runFor(0.2);
  // The fill moves from the perfect range to the good one, so the single effect left must be the
  // second lift's.
  lift.dumbbellenergybar->fillAmount = 0.6f;
  lift.kick();
  step();
  EXPECT_EQ(allEffects("weightliftui"), (std::vector<int>{0, 1, 0}));
}

TEST_F(GymGames, APerfectHitWithTheBarFullEndsTheWorkoutAndTwoQuickOnesAddLessThanTwo) {
  startWorkout("PunchbagStation", "punchbagui");
  obj("PunchbagSwing").require<engine::Oscillator>().setEnabled(false);
  auto& bag = *obj("punchbaggame").getComponent<game::GympunchScript>();
  // With the swing stopped nothing rewrites the zone, so this one value serves all three hits.
  game::RightPlace::righttrigger = "Perfect";
  // Called directly and not through kick, so the hit counts at once, without the 0.2 s wait.
  bag.punchbag();
  runFor(0.1);
  bag.punchbag();
  // A lone perfect hit is worth 0.05, so these bounds say that a second hit 0.1 s later adds
  // something, but less than its full share.
  EXPECT_GT(bag.energygain, 0.05f);
  EXPECT_LT(bag.energygain, 0.1f);
  // Only the bar is filled here, not energygain as in the lift's test: one perfect hit with the
  // bar full is enough to end the workout.
  bag.kickbar->fillAmount = 1;
  bag.punchbag();
  runFor(0.5);
  EXPECT_TRUE(on("timeuppunch"));
  EXPECT_EQ(store().getInt(game::keys::punchbaglift, 0), 0);
}

}  // namespace
