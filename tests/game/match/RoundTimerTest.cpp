// The round clock, the round label and the round board of the shipped match screen.
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "platform/engine/Assets.h"
#include "tests/support/RoundFixture.h"

namespace {

using game::GameManagerScript;
using game::RoundScript;
using game::roundTextureScript;
using game::RoundTimer;
using testing_support::kFrame;
using testing_support::RoundFixture;

// The main scene with the match screen on and the clock set for a fresh round but stopped; the
// fighters stay off and the controller's menu timeline is dropped.
class Clock : public RoundFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    openRound({"Gameplay", "GameplayUI", "roundTimer"});
    if (HasFatalFailure()) return;
    clock->Timeup = true;
    step();
  }
  std::string shown() { return obj("ClockText").getComponent<engine::Label>()->text; }
  bool ticking() { return obj("Clocksound").activeSelf(); }
};

struct Tick {
  double time;  // start of the frame in which it happened
  float seconds;
  std::string text;
  bool ticking;
};

TEST_F(Clock, RoundLastsSixtyTicksOfJustOverASecond) {
  for (double dt : {1.0 / 60, 0.03, 0.07}) {
    SCOPED_TRACE(dt);
    manager->cancelInvoke();
    freshRound();
    clock->Timeup = false;
    const int roundBefore = manager->fightingRound;
    const double begin = eng().time();
    std::vector<Tick> ticks;
    bool ranAt60 = true;
    while (!clock->Timeup && eng().time() < begin + 120) {
      const float before = clock->seconds;
      const double at = eng().time();
      eng().step(dt);
      if (clock->seconds != before)
        ticks.push_back({at, clock->seconds, shown(), ticking()});
      else if (ticks.empty())
        ranAt60 = ranAt60 && shown() == "0:60";
    }
    ASSERT_EQ(ticks.size(), 60u);
    EXPECT_TRUE(ranAt60) << "0:60 until the first tick";
    EXPECT_GE(ticks[0].time - begin, 1 - 1e-4);
    for (size_t k = 0; k < ticks.size(); ++k) {
      SCOPED_TRACE(k);
      const int left = 59 - static_cast<int>(k);
      EXPECT_FLOAT_EQ(ticks[k].seconds, static_cast<float>(left));
      EXPECT_EQ(ticks[k].text, "0:" + std::to_string(left));
      // The sound ticks from the second that shows 9 and stops at the last tick.
      EXPECT_EQ(ticks[k].ticking, left < 10 && left > 0);
      if (k == 0) continue;
      const double gap = ticks[k].time - ticks[k - 1].time;
      // Gathering one second takes at least 1 s; the tick's own frame is not counted.
      EXPECT_GE(gap, 1 + dt - 1e-4);
      EXPECT_LT(gap, 1 + 2 * dt + 1e-4);
    }
    EXPECT_EQ(shown(), "0:0");

    // The round ends 0.4 s after the last tick.
    const double last = ticks.back().time;
    const int timeOuts = eng().log().count("TimeOut");
    while (eng().time() < last + 0.4 - 1e-6) eng().step(dt);
    EXPECT_EQ(eng().log().count("TimeOut"), timeOuts);
    eng().step(dt);
    EXPECT_EQ(eng().log().count("TimeOut"), timeOuts + 1);
    EXPECT_EQ(manager->fightingRound, roundBefore + 1);
    manager->cancelInvoke();
    clock->Timeup = true;
  }
}

TEST_F(Clock, ClockSoundSwitchesAtEachTickByTheSecondsLeft) {
  struct Row {
    float seconds;  // before the tick
    bool soundBefore, soundAfter;
  };
  const Row rows[] = {
      {11, true, false}, {10, false, true}, {5, false, true}, {2, true, true}, {1, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    obj("Clocksound").setActive(r.soundBefore);
    clock->seconds = r.seconds;
    clock->Milli = 1;  // due at the next frame
    clock->Timeup = false;
    step();
    EXPECT_FLOAT_EQ(clock->seconds, r.seconds - 1);
    EXPECT_EQ(ticking(), r.soundAfter);
    EXPECT_EQ(clock->Timeup, r.seconds == 1);
    clock->Timeup = true;
    manager->cancelInvoke();
    clock->cancelInvoke();
  }
}

TEST_F(Clock, StoppedClockNeitherCountsNorRedraws) {
  clock->Timeup = false;
  runFor(3.2);
  ASSERT_FLOAT_EQ(clock->seconds, 57);
  clock->Timeup = true;
  freshRound();  // the controller sets the next round while the clock is stopped
  runFor(5);
  EXPECT_FLOAT_EQ(clock->seconds, 60);
  EXPECT_FLOAT_EQ(clock->Milli, 0);
  EXPECT_EQ(shown(), "0:57") << "the last text stays";
  clock->Timeup = false;
  step();
  EXPECT_EQ(shown(), "0:60");
}

TEST_F(Clock, KnockDownInTheLastSecondsLeavesTheSoundOn) {
  clock->seconds = 8;
  clock->Milli = 1;
  clock->Timeup = false;
  step();
  ASSERT_TRUE(ticking());
  clock->Timeup = true;  // a knock-down stops the clock
  runFor(20);
  EXPECT_TRUE(ticking());
  EXPECT_EQ(shown(), "0:7");
}

// ---------------------------------------------------------------- round displays

TEST_F(Clock, RoundLabelCountsFromOne) {
  auto* label = obj("RoundLabel").getComponent<engine::Label>();
  auto* script = obj("RoundLabel").getComponent<RoundScript>();
  ASSERT_NE(label, nullptr);
  ASSERT_NE(script, nullptr);
  for (int index : {0, 5, 11, 12}) {
    manager->fightingRound = index;
    step();
    EXPECT_EQ(script->round, index + 1);
    EXPECT_EQ(label->text, "Round " + std::to_string(index + 1));
  }
}

TEST_F(Clock, RoundBoardShowsTheRoundsTextureAndKeepsTheLastWhenOutOfTextures) {
  auto* board = obj("RoundBoard").getComponent<roundTextureScript>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->roundboard, nullptr);
  ASSERT_GE(board->roundtextures.size(), 12u) << "one texture per round";
  for (int index : {0, 4, 11}) {
    manager->fightingRound = index;
    step();
    EXPECT_EQ(board->roundboard->texture, board->roundtextures[index]);
  }
  // Fewer textures than rounds: later rounds keep the texture last shown.
  board->roundtextures.resize(3);
  manager->fightingRound = 2;
  step();
  const engine::TextureRef third = board->roundboard->texture;
  for (int index : {3, 7, -1}) {
    manager->fightingRound = index;
    step();
    EXPECT_EQ(board->roundboard->texture, third);
  }
}

}  // namespace
