// What a headless match costs: a whole twelve-round decision, and one frame of a round.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "bench/BotEngine.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

// The main scene of a returning player with the guard bot, over an in-memory store.
class Match : public bench::BotEngine {
 public:
  explicit Match(uint64_t seed) : BotEngine(seed, false) {}

  // Frames with the bot until `done` holds; false when the game time limit came first.
  template <class F>
  bool runUntil(F done, double limit = 2000) {
    while (!done()) {
      if (engine_->time() > limit) return false;
      frame();
    }
    return true;
  }
  void frame() {
    bot_.beforeFrame(*engine_);
    engine_->step(kFrame);
    bot_.afterFrame(*engine_);
  }
  // The bot has pressed the fight button.
  bool toFightEntry() {
    return runUntil([this] { return bot_.stage() >= app::Autoplay::Stage::WalkIn; });
  }
};

// From the fight button to the judges' decision: loading, walk-in, twelve rounds, eleven breaks.
void BM_TwelveRoundDecision(benchmark::State& state) {
  for (auto _ : state) {
    Match m(3);
    if (!m.toFightEntry()) {
      state.SkipWithError("the bot did not reach the fight button");
      return;
    }
    const uint64_t before = m.engine().frameCount();
    const Clock::time_point t0 = Clock::now();
    const bool ended = m.runUntil([&] { return m.bot().over(); });
    const Clock::time_point t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    const app::AutoplayReport& r = m.bot().report();
    if (!ended || r.result != "loss" || r.rounds != 12 || r.knockdownsPlayer != 0) {
      state.SkipWithError(("not a decision: " + app::autoplayJson(r)).c_str());
      return;
    }
    state.counters["frames"] = static_cast<double>(m.engine().frameCount() - before);
  }
}
BENCHMARK(BM_TwelveRoundDecision)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// One frame of the main scene in the first round, the bot guarding. Only the engine's step is
// timed; the bot's look at the scene before and after is not.
void BM_RoundFrame(benchmark::State& state) {
  Match m(3);
  // Two seconds into the first round: both fighters are in the ring and the clock runs.
  if (!m.runUntil([&] { return m.bot().stage() == app::Autoplay::Stage::Match; }) ||
      !m.runUntil([&, start = -1.0]() mutable {
        if (start < 0) start = m.engine().time();
        return m.engine().time() - start >= 2;
      })) {
    state.SkipWithError("the bot did not reach the fight");
    return;
  }
  for (auto _ : state) {
    m.bot().beforeFrame(m.engine());
    const Clock::time_point t0 = Clock::now();
    m.engine().step(kFrame);
    const Clock::time_point t1 = Clock::now();
    m.bot().afterFrame(m.engine());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  if (!m.engine().find("Player")) state.SkipWithError("the round ended while being measured");
}
// 3000 frames: 50 s of the 60-tick round.
BENCHMARK(BM_RoundFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
