// The gym screen: which workouts are open today, starting one, its 30-second clock and the way
// back, run on the shipped main scene.
#include <string>

#include "game/GameManagerScript.h"
#include "game/gym/WorkoutClocks.h"
#include "game/save/Keys.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

namespace keys = game::keys;
using game::GameManagerScript;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::GameFixture;

struct Workout {
  const char* key;
  const char* start;  // controller operation
  const char* station;
  const char* highlight;
  const char* display;
  const char* panel;
  const char* game;  // the object with the clock and the mini-game
  const char* timeup;
  const char* done;  // the time-up panel's control
};
const Workout kWorkouts[] = {
    {keys::WeightLift, "GymWeighlifting", "WeightliftStation", "weighthighlight",
     "weightliftdisplay", "weightliftui", "weightliftgame", "timeupweight", "timeupweightOkButton"},
    {keys::punchbaglift, "punchbaghit", "PunchbagStation", "punchhighlight", "punchbagdisplay",
     "punchbagui", "punchbaggame", "timeuppunch", "timeuppunchOkButton"},
    {keys::Sandbag, "sandbaghit", "SandbagStation", "sandhighlight", "sandbagdisplay", "sandbagui",
     "sandbaggame", "timupsand", "timupsandOkButton"},
};

class Gym : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A new day: the check opens all three workouts; the reward is taken first.
    store().setInt(keys::Time, 1);
    launchReturning();
    runFor(6.5);
    ASSERT_EQ(store().getInt(keys::WeightLift, 0), 1);
    click("DailyClaim0Button");
    openGym();
  }
  void TearDown() override {
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  void openGym() {
    click("GymButton");
    runFor(1);
    ASSERT_TRUE(on("Gym_UI"));
  }
  GameManagerScript& gm() { return *obj("GameManager").getComponent<GameManagerScript>(); }
  game::WorkoutClock& clockOf(const Workout& w) {
    return *obj(w.game).getComponent<game::WorkoutClock>();
  }
  std::string clockText(const Workout& w) { return clockOf(w).TextTime->text; }
  int timeOuts() {
    int n = 0;
    for (const auto& e : eng().log().entries()) n += e.text == "TimeOut";
    return n;
  }
};

TEST_F(Gym, StationsShowWhichWorkoutsAreLeftToday) {
  struct Case {
    int weight, punch, sand;
  } cases[] = {{1, 1, 1}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weight) + std::to_string(c.punch) + std::to_string(c.sand));
    store().setInt(keys::WeightLift, c.weight);
    store().setInt(keys::punchbaglift, c.punch);
    store().setInt(keys::Sandbag, c.sand);
    step();
    const int values[] = {c.weight, c.punch, c.sand};
    for (int i = 0; i < 3; ++i) {
      const Workout& w = kWorkouts[i];
      const bool open = values[i] != 0;
      EXPECT_EQ(obj(w.station).require<engine::Button>().interactable, open) << w.station;
      EXPECT_EQ(obj(w.highlight).activeSelf(), open) << w.highlight;
      engine::Color col = obj(w.station).require<engine::Image>().color;
      EXPECT_FLOAT_EQ(col.g, open ? 1.0f : 0.4f) << w.station;
    }
    EXPECT_EQ(on("comebacktomorrow"), !c.weight && !c.punch && !c.sand);
  }
}

TEST_F(Gym, AWorkoutShowsItsDisplayThenItsPanelAtHalfPastZero) {
  for (const Workout& w : kWorkouts) {
    SCOPED_TRACE(w.start);
    click(w.station);
    EXPECT_TRUE(on(w.display));
    EXPECT_FALSE(on("Gym_UI"));
    EXPECT_FALSE(on(w.panel));
    runFor(2.05);
    EXPECT_FALSE(on(w.display));
    ASSERT_TRUE(on(w.panel));
    EXPECT_EQ(clockText(w), "0:30");
    // Leave it unfinished: back through the menu into the gym.
    ASSERT_TRUE(gm().call("backbutton"));
    runFor(2.1);
    openGym();
  }
}

TEST_F(Gym, ThePunchBagAndItsBoxerComeWithTheirPanel) {
  click("PunchbagStation");
  step();
  EXPECT_FALSE(on("punchbag"));
  EXPECT_FALSE(on("punchbagplayer"));
  runFor(2.05);
  EXPECT_TRUE(on("punchbag"));
  EXPECT_TRUE(on("punchbagplayer"));
}

// A used workout only looks dimmed; a tap that reaches its start anyway must not run it again.
TEST_F(Gym, AUsedWorkoutDoesNotStart) {
  for (const Workout& w : kWorkouts) {
    SCOPED_TRACE(w.start);
    store().setInt(w.key, 0);
    ASSERT_TRUE(gm().call(w.start));
    runFor(2.1);
    EXPECT_FALSE(on(w.display));
    EXPECT_FALSE(on(w.panel));
    EXPECT_TRUE(on("Gym_UI"));
  }
}

// The clock ends once, at 0:0, at any frame time; each tick takes at least 1 s and a frame.
TEST_F(Gym, TheClockEndsExactlyOnceAtZeroWhateverTheFrameTime) {
  const Workout& w = kWorkouts[0];
  for (double dt : {1.0 / 60, 0.03, 0.07}) {
    SCOPED_TRACE(dt);
    store().setInt(w.key, 1);
    ASSERT_TRUE(gm().call("GymWeightliftingdone"));
    runFor(0.1);
    click(w.station);
    runFor(2.05);
    ASSERT_TRUE(on(w.panel));
    ASSERT_EQ(clockText(w), "0:30");
    const int before = timeOuts();
    const double start = eng().time();
    bool sawNine = false;
    while (!clockOf(w).Timeup && eng().time() - start < 40) {
      eng().step(dt);
      sawNine = sawNine || clockText(w) == "0:9";
    }
    const double took = eng().time() - start;
    EXPECT_TRUE(sawNine) << "no leading zero";
    EXPECT_EQ(clockText(w), "0:0");
    EXPECT_GE(took, 29.9);  // the panel opened a frame or two before `start`
    EXPECT_LE(took, 30 * (1 + 3 * dt) + dt);
    for (int i = 0; i < 60; ++i) eng().step(dt);
    EXPECT_EQ(timeOuts(), before + 1);
    EXPECT_EQ(store().getInt(w.key, 0), 0);
    EXPECT_TRUE(on(w.timeup));
    EXPECT_FALSE(on(w.panel));
    EXPECT_EQ(clockText(w), "0:0") << "a stopped clock stays stopped";
  }
}

// A clock the scene leaves at 0:0 (a workout whose key is not 1 keeps the scene's values) still
// ends at its first tick, once, rather than counting below zero for ever.
TEST_F(Gym, AClockAtZeroEndsAtItsFirstTick) {
  const Workout& w = kWorkouts[1];
  click(w.station);
  runFor(2.05);
  game::WorkoutClock& c = clockOf(w);
  c.seconds = 0;
  c.Minutes = 0;
  c.Milli = 0;
  runFor(1.5);
  EXPECT_TRUE(c.Timeup);
  EXPECT_EQ(clockText(w), "0:0");
  runFor(1);
  EXPECT_EQ(timeOuts(), 1);
  EXPECT_TRUE(on(w.timeup));
}

TEST_F(Gym, AFullBarEndsTheWorkoutEarlyWhereItsClockStands) {
  const Workout& w = kWorkouts[2];
  click(w.station);
  runFor(2.05);
  runFor(5.5);
  const std::string stoppedAt = clockText(w);
  clockOf(w).filled();
  clockOf(w).filled();  // a second full bar in the same moment ends nothing more
  runFor(0.3);
  EXPECT_FALSE(on(w.timeup));
  runFor(0.2);
  EXPECT_TRUE(on(w.timeup));
  EXPECT_EQ(store().getInt(w.key, 0), 0);
  EXPECT_EQ(clockText(w), stoppedAt);
  EXPECT_EQ(timeOuts(), 1);
}

TEST_F(Gym, TheTimeUpControlReturnsToTheGymWithTheWorkoutDimmed) {
  const Workout& w = kWorkouts[1];
  click(w.station);
  runFor(2.05);
  clockOf(w).filled();
  runFor(0.5);
  ASSERT_TRUE(on(w.timeup));
  click(w.done);
  EXPECT_FALSE(on(w.timeup));
  EXPECT_TRUE(on("Gym_UI"));
  EXPECT_TRUE(on("Mirror"));
  for (const char* model : {"punchbag", "punchbagplayer", "sandbag", "weightliftplayer"})
    EXPECT_FALSE(on(model)) << model;
  step();
  EXPECT_FALSE(obj(w.station).require<engine::Button>().interactable);
  EXPECT_FALSE(on(w.highlight));
}

TEST_F(Gym, ACloseLeftHalfWayIsReadyAgainAtTheNextVisit) {
  const Workout& w = kWorkouts[0];
  click(w.station);
  runFor(2.05);
  runFor(12);
  ASSERT_NE(clockText(w), "0:30");
  click("weightliftBackButton");
  EXPECT_TRUE(on("LoadingScreen"));
  runFor(2.1);
  EXPECT_TRUE(on("MainMenuUI"));
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::MainMenu);
  openGym();
  click(w.station);
  runFor(2.05);
  EXPECT_EQ(clockText(w), "0:30");
  EXPECT_FALSE(clockOf(w).Timeup);
}

TEST_F(Gym, TimeStandsStillWhileTheSettingsAreOpen) {
  const Workout& w = kWorkouts[0];
  click(w.station);
  runFor(2.05);
  runFor(3.5);
  const std::string before = clockText(w);
  click("SettingsButton");
  runFor(5);
  EXPECT_EQ(clockText(w), before);
  click("SettingsCloseButton");
  runFor(2.5);
  EXPECT_NE(clockText(w), before);
}

}  // namespace
