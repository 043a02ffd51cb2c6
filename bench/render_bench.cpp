// What drawing a frame costs on the software renderer, off-screen at 720 x 1280: the stage and
// the canvas of a round in progress, of the main menu and of the store, as the window draws them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Script.h"
#include "bench/BotEngine.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Raster.h"
#include "tests/platform/sdl/Offscreen.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 720, kHeight = 1280;

// The tests' picture in memory with SDL's software renderer over it, at the canvas's size.
struct Canvas : sdl_test::Offscreen {
  Canvas() : Offscreen(kWidth, kHeight) {}
};

// The main scene of a returning player, poses applied as in the window; the guard bot plays
// when asked to, or else the day's reward is taken and a script (the game's own format) may
// give the input.
class Scene : public bench::BotEngine {
 public:
  explicit Scene(bool play, const std::string& script = {})
      : BotEngine(3, true, !play), play_(play) {
    if (!script.empty())
      script_.emplace(app::parseScript(script, "bench"), app::ScriptPlayer::Hooks{});
  }
  // Frames with the bot until `done` holds; false when 200 s of game time came first.
  template <class F>
  bool runUntil(F done) {
    while (!done()) {
      if (engine_->time() > 200) return false;
      if (play_) bot_.beforeFrame(*engine_);
      if (script_) script_->beforeFrame(*engine_, engine_->time());
      engine_->step(kFrame);
      if (play_) bot_.afterFrame(*engine_);
    }
    return true;
  }
  bool runFor(double seconds) {
    const double end = engine_->time() + seconds;
    return runUntil([&] { return engine_->time() >= end - 1e-9; });
  }

 private:
  bool play_;
  std::optional<app::ScriptPlayer> script_;
};

void drawFrames(benchmark::State& state, Scene& scene, Canvas& canvas) {
  const double t = scene.engine().realTime();
  // Text, baked textures and the stage's layer of still things are made before timing, as in a
  // round that has been going for a second.
  for (int i = 0; i < 60; ++i) canvas.draw(scene.engine(), t);
  for (auto _ : state) canvas.draw(scene.engine(), t);
  state.counters["threads"] = sdl::Raster::threads();
}

// Two seconds into the first round: the ring, both fighters, the bars and the clock.
bool intoTheRound(Scene& scene) {
  return scene.runUntil([&] { return scene.bot().stage() == app::Autoplay::Stage::Match; }) &&
         scene.runFor(2);
}

void BM_DrawRoundFrame(benchmark::State& state) {
  Canvas canvas;
  Scene scene(true);
  if (!canvas.ok()) return state.SkipWithError("no software renderer");
  if (!intoTheRound(scene)) return state.SkipWithError("the bot did not reach the fight");
  drawFrames(state, scene, canvas);
}
BENCHMARK(BM_DrawRoundFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// A round as it plays: the bot fights, the fighters move, and every frame is drawn after its
// step, so what moved is drawn afresh each time. Process CPU time, the band threads' included:
// what a round costs the machine per frame.
void BM_PlayRoundFrames(benchmark::State& state) {
  Canvas canvas;
  Scene scene(true);
  if (!canvas.ok()) return state.SkipWithError("no software renderer");
  if (!intoTheRound(scene)) return state.SkipWithError("the bot did not reach the fight");
  for (int i = 0; i < 60; ++i) {
    scene.runFor(kFrame);
    canvas.draw(scene.engine(), scene.engine().realTime());
  }
  for (auto _ : state) {
    if (!scene.runFor(kFrame)) return state.SkipWithError("the match went on too long");
    canvas.draw(scene.engine(), scene.engine().realTime());
  }
  state.counters["threads"] = sdl::Raster::threads();
}
BENCHMARK(BM_PlayRoundFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The main menu with its buttons, the sparring boxers behind them.
void BM_DrawMenuFrame(benchmark::State& state) {
  Canvas canvas;
  Scene scene(false);
  if (!canvas.ok()) return state.SkipWithError("no software renderer");
  if (!scene.runFor(6.5)) return state.SkipWithError("the menu did not come");
  drawFrames(state, scene, canvas);
}
BENCHMARK(BM_DrawMenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Into the store at 7 s, where it opens on the chest tattoos, then the next page every two
// seconds: the camera is always gliding to a part of the boxer, as it does while a player
// pages through.
std::string storeScript() {
  std::string s = "at 7 click StoreButton\n";
  for (int t = 9; t < 200; t += 2) s += "at " + std::to_string(t) + " click StoreNext\n";
  return s;
}

// The menu a second after it came, its camera circling; the store two seconds after it opened,
// its camera gliding.
bool intoTheMenu(Scene& scene) { return scene.runFor(7); }
bool intoTheStore(Scene& scene) { return scene.runFor(9); }

// Frames as the screen plays, each drawn after its step: the camera has moved, so the frame is
// never the one before. Only the drawing is timed; the 99th percentile of the frames of a run
// goes beside the mean.
void drawMovingFrames(benchmark::State& state, bool (*into)(Scene&), const std::string& script) {
  using Clock = std::chrono::steady_clock;
  Canvas canvas;
  Scene scene(false, script);
  if (!canvas.ok()) return state.SkipWithError("no software renderer");
  if (!into(scene)) return state.SkipWithError("the screen did not come");
  std::vector<double> ms;
  for (auto _ : state) {
    if (!scene.runFor(kFrame)) return state.SkipWithError("the screen went on too long");
    const Clock::time_point t0 = Clock::now();
    canvas.draw(scene.engine(), scene.engine().realTime());
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1e3);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["threads"] = sdl::Raster::threads();
}

void BM_DrawMenuMoving(benchmark::State& state) { drawMovingFrames(state, intoTheMenu, {}); }
void BM_DrawStoreMoving(benchmark::State& state) {
  drawMovingFrames(state, intoTheStore, storeScript());
}
// 600 frames: ten seconds of each screen.
BENCHMARK(BM_DrawMenuMoving)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawStoreMoving)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// As BM_PlayRoundFrames: 600 frames of the screen, each stepped and drawn, in process CPU time.
void playFrames(benchmark::State& state, bool (*into)(Scene&), const std::string& script) {
  Canvas canvas;
  Scene scene(false, script);
  if (!canvas.ok()) return state.SkipWithError("no software renderer");
  if (!into(scene)) return state.SkipWithError("the screen did not come");
  for (auto _ : state) {
    if (!scene.runFor(kFrame)) return state.SkipWithError("the screen went on too long");
    canvas.draw(scene.engine(), scene.engine().realTime());
  }
  state.counters["threads"] = sdl::Raster::threads();
}
void BM_PlayMenuFrames(benchmark::State& state) { playFrames(state, intoTheMenu, {}); }
void BM_PlayStoreFrames(benchmark::State& state) { playFrames(state, intoTheStore, storeScript()); }
BENCHMARK(BM_PlayMenuFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayStoreFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
