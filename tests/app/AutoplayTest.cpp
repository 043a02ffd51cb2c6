// The autoplay bot inside the game's main scene, frame by frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/match/RoundTimer.h"
#include "game/save/Keys.h"
#include "tests/support/Fixture.h"

namespace {

using app::Autoplay;
using app::AutoplayMode;
using game::EnemyScript;
using game::GameManagerScript;
using game::PlayerScript;

class AutoplayInScene : public testing_support::GameFixture {
 protected:
  // The main scene as the splash hands it over; the bot counts the log as the runner feeds it.
  void start(Autoplay& bot) {
    bot.prepare(store());
    eng().log().sink = [&bot](const engine::LogEntry& en) { bot.onLog(en.text); };
    loadScene("MainMenu");
  }
  // One frame with the bot, and what the test does to the game first.
  void frame(Autoplay& bot) {
    bot.beforeFrame(eng());
    step();
    bot.afterFrame(eng());
  }
  // Frames until `done` holds or `seconds` of game time have passed; false on the time.
  template <class F>
  bool runBot(Autoplay& bot, double seconds, F done) {
    const double until = eng().time() + seconds;
    while (eng().time() < until) {
      if (done()) return true;
      frame(bot);
    }
    return done();
  }
  int logCount(const std::string& text) { return eng().log().count(text); }
  // The game's log from `since` on, for failure messages; lines that come back frame after
  // frame are shown once.
  std::string logSince(double since) {
    std::string out, last[2];
    for (const engine::LogEntry& en : eng().log().entries()) {
      if (en.time < since || en.text == last[0] || en.text == last[1]) continue;
      last[1] = last[0];
      last[0] = en.text;
      out += std::to_string(en.time) + " " + en.text + "\n";
    }
    return out;
  }
};

TEST_F(AutoplayInScene, AReturningLaunchIsMadeOfAFirstOneAndOthersAreLeftAlone) {
  struct Case {
    int stored;  // -1: absent
    bool written;
  };
  for (const Case c : std::vector<Case>{{-1, true}, {0, true}, {1, false}, {2, false}}) {
    store::SettingsStore s;
    if (c.stored >= 0) s.setInt(game::keys::FirstTimeUser, c.stored);
    s.setInt(game::keys::TotalCoins, 420);
    Autoplay bot(AutoplayMode::Fight, 1);
    EXPECT_EQ(bot.prepare(s), c.written) << c.stored;
    EXPECT_EQ(s.getInt(game::keys::FirstTimeUser, -1), c.written ? 1 : c.stored) << c.stored;
    EXPECT_EQ(bot.report().coinsBefore, 420);
  }
}

TEST_F(AutoplayInScene, TheTutorialBotPlaysAFirstLaunchThroughToTheMainMenu) {
  Autoplay bot(AutoplayMode::Tutorial, 3);
  EXPECT_FALSE(bot.prepare(store()));
  EXPECT_FALSE(store().hasKey(game::keys::FirstTimeUser)) << "the launch stays a first one";
  start(bot);
  ASSERT_TRUE(runBot(bot, 200, [&] { return bot.over(); })) << logSince(0);
  const app::AutoplayReport& r = bot.report();
  EXPECT_EQ(r.result, "main_menu");
  EXPECT_EQ(r.stepsCompleted, 11);
  EXPECT_EQ(r.mode, "MainMenu");
  EXPECT_TRUE(on("MainMenuUI"));
  EXPECT_EQ(store().getInt(game::keys::FirstTimeUser, 0), 1);
  EXPECT_EQ(logCount("from here"), 1) << "one scripted knock-down";
  const auto j = nlohmann::json::parse(app::autoplayJson(r));
  EXPECT_EQ(j["steps_completed"], 11);
  EXPECT_EQ(j["mode"], "MainMenu");
  EXPECT_TRUE(j.contains("game_seconds") && j.contains("wall_seconds"));
}

TEST_F(AutoplayInScene, ReachesTheFightThroughTheMenusByPressingButtons) {
  Autoplay bot(AutoplayMode::Passive, 5);
  start(bot);
  ASSERT_TRUE(runBot(bot, 60, [&] { return bot.stage() == Autoplay::Stage::Match; }))
      << "stage " << static_cast<int>(bot.stage());
  EXPECT_EQ(GameManagerScript::gameplaytype, GameManagerScript::Gameplaytype::Quickplay);
  EXPECT_TRUE(on("GameplayUI"));
  EXPECT_TRUE(on("Player"));
  // The main menu shows 5 s after the scene; the selection 2 s after quick play; the fight
  // entry 2 s after the fight button and the walk-in 16 s.
  EXPECT_NEAR(eng().time(), 5 + 2 + 2 + 16, 0.5);
}

TEST_F(AutoplayInScene, TheGuardIsKeptUpWheneverItRunsOut) {
  Autoplay bot(AutoplayMode::Guard, 5);
  start(bot);
  ASSERT_TRUE(runBot(bot, 60, [&] { return bot.stage() == Autoplay::Stage::Match; }));
  int unguarded = 0, taps = logCount("yes tap");
  for (int f = 0; f < 60 * 30; ++f) {
    frame(bot);
    if (on("Player") && !PlayerScript::defence && !PlayerScript::block) ++unguarded;
  }
  // A guard runs out in the delayed calls after the frame calls; the press and release of the
  // next one take two more frames.
  EXPECT_LE(unguarded, 3 * (30 / 3 + 1)) << "frames without a guard in 30 s";
  EXPECT_EQ(logCount("yes tap"), taps) << "the guard bot never punches";
  EXPECT_FLOAT_EQ(EnemyScript::tempHealth, 1) << "nor swipes";
  EXPECT_GT(PlayerScript::Health, 0.9f) << "the opponent's punches went into the guard";
}

TEST_F(AutoplayInScene, TheFighterPunchesGuardsAndFiresThePowerShotWhenReady) {
  Autoplay bot(AutoplayMode::Fight, 5);
  start(bot);
  ASSERT_TRUE(runBot(bot, 60, [&] { return bot.stage() == Autoplay::Stage::Match; }));
  int guards = 0;
  bool wasGuarded = false;
  for (int f = 0; f < 60 * 20; ++f) {
    frame(bot);
    const bool guarded = PlayerScript::defence || PlayerScript::block;
    if (guarded && !wasGuarded) ++guards;
    wasGuarded = guarded;
  }
  EXPECT_GT(logCount("yes tap"), 0);
  EXPECT_LT(EnemyScript::tempHealth, 0.9f) << "taps and swipes landed";
  EXPECT_GT(guards, 0) << "the guard went up against the opponent's punches";
  EXPECT_FALSE(PlayerScript::powershot);

  // Rage full: the power shot's button is pressed as soon as the opponent is not swinging.
  PlayerScript::Ragepunch = true;
  ASSERT_TRUE(runBot(bot, 5, [] { return PlayerScript::powershot; }));
  EXPECT_FALSE(PlayerScript::Ragepunch);
}

TEST_F(AutoplayInScene, AKnockedDownBotDragsTheEyesAndGetsUp) {
  Autoplay bot(AutoplayMode::Guard, 5);
  start(bot);
  ASSERT_TRUE(runBot(bot, 60, [&] { return bot.stage() == Autoplay::Stage::Match; }));
  // Out on its feet with the guard failing: the opponent's next straight knocks it out.
  ASSERT_TRUE(runBot(bot, 60, [&] {
    if (GameManagerScript::Matchover) return true;
    PlayerScript::Health = PlayerScript::tempHealth = -0.2f;
    PlayerScript::defence = PlayerScript::block = false;
    return false;
  }));
  ASSERT_TRUE(runBot(bot, 15, [&] { return eng().findWithTag("eyesUI") != nullptr; }));
  const double down = eng().time();
  EXPECT_EQ(bot.report().knockdownsPlayer, 1);

  // The eyes are dragged four times over before the count of ten ends, 21 s after it began.
  ASSERT_TRUE(runBot(bot, 21, [&] { return eng().findWithTag("eyesUI") == nullptr; }))
      << logSince(down);
  EXPECT_GE(logCount("headshake"), 4);
  EXPECT_FALSE(EnemyScript::enemywin);
  // Back in the ring 6 s after the get-up, with the clock running.
  ASSERT_TRUE(runBot(bot, 8, [&] { return on("Player"); }));
  EXPECT_FALSE(obj("roundTimer").getComponent<game::RoundTimer>()->Timeup);
  runBot(bot, 25, [] { return false; });
  EXPECT_EQ(logCount("Timeup"), 0) << "no count-out";
  EXPECT_EQ(bot.report().knockdownsPlayer, 1);
  EXPECT_FALSE(bot.over());
}

TEST_F(AutoplayInScene, AMatchThatDoesNotEndInTimeIsATimeout) {
  Autoplay bot(AutoplayMode::Guard, 5, 90);
  start(bot);
  ASSERT_TRUE(runBot(bot, 120, [&] { return bot.over(); }));
  EXPECT_EQ(bot.report().result, "timeout");
  EXPECT_NEAR(bot.report().gameSeconds, 90, 0.05);
  EXPECT_EQ(bot.report().frames, 90u * 60u);
  EXPECT_EQ(bot.report().rounds, 1) << "the break before the second round is no round fought";
}

TEST(AutoplayReport, IsOneJsonLineWithEveryKey) {
  app::AutoplayReport r;
  r.result = "win";
  r.rounds = 3;
  r.knockdownsPlayer = 1;
  r.knockdownsOpponent = 2;
  r.coinsBefore = 100;
  r.coinsAfter = 400;
  r.frames = 12345;
  r.gameSeconds = 205.7504;
  r.wallSeconds = 0.41237;
  const std::string line = app::autoplayJson(r);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  nlohmann::json j = nlohmann::json::parse(line);
  EXPECT_EQ(j["result"], "win");
  EXPECT_EQ(j["rounds"], 3);
  EXPECT_EQ(j["knockdowns_player"], 1);
  EXPECT_EQ(j["knockdowns_opponent"], 2);
  EXPECT_EQ(j["coins_before"], 100);
  EXPECT_EQ(j["coins_after"], 400);
  EXPECT_EQ(j["frames"], 12345);
  EXPECT_DOUBLE_EQ(j["game_seconds"].get<double>(), 205.75);
  EXPECT_DOUBLE_EQ(j["wall_seconds"].get<double>(), 0.412);
  EXPECT_EQ(j.size(), 9u);
}

}  // namespace
