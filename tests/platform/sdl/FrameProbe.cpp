// Opens the window over a scene, runs it for a while and prints how long frames take; saves a
// screenshot at the end. Not a test: a measuring tool for the renderer.
//   sdl_frame_probe [--scene NAME] [--frames N] [--warmup N] [--shot FILE.png] [--run SECONDS]
//                   [--assets DIR] [--script FILE]
//                   [--seed N] [--store-int KEY=VALUE]...
// A script (the game's own --script format) plays during the skip-ahead and the measured frames,
// so a round in progress can be measured, not just a menu.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Script.h"
#include "game/GameRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Window.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"

int main(int argc, char** argv) {
  store::SettingsStore store;
  std::string scene = "MainMenu", shot;
  int frames = 300, warmup = 30;
  double run = 0;
  uint64_t seed = 1;
  std::string assets = BOXING_ASSETS_DIR, scriptFile;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--scene")
      scene = v;
    else if (a == "--frames")
      frames = std::atoi(v.c_str());
    else if (a == "--warmup")
      warmup = std::atoi(v.c_str());
    else if (a == "--shot")
      shot = v;
    else if (a == "--run")
      run = std::atof(v.c_str());
    else if (a == "--assets")
      assets = v;
    else if (a == "--script")
      scriptFile = v;
    else if (a == "--seed")
      seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--store-int" && v.find('=') != std::string::npos)
      store.setInt(v.substr(0, v.find('=')), std::atoi(v.c_str() + v.find('=') + 1));
  }
  engine::EngineConfig cfg;
  cfg.assetsDir = assets;
  cfg.animatePoses = true;
  cfg.seed = seed;
  engine::Engine e(cfg, store);
  game::registerGameComponents(e.registry());
  publisher::registerPublisherComponents(e.registry());
  e.log().sink = [](const engine::LogEntry& l) {
    std::printf("[%.2f] %s\n", l.time, l.text.c_str());
  };
  e.loadSceneNow(scene);

  sdl::WindowOptions opt;
  opt.width = 720;
  opt.height = 1280;
  opt.vsync = false;
  std::string error;
  auto window = sdl::Window::open(opt, error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  app::Script script;
  if (!scriptFile.empty()) {
    script = app::loadScript(scriptFile);
    if (!script.ok()) {
      std::fprintf(stderr, "%s\n", script.error.c_str());
      return 2;
    }
  }
  app::ScriptPlayer player(std::move(script), {});
  double runTime = 0;
  auto step = [&] {
    player.beforeFrame(e, runTime);
    e.step(1.0 / 60);
    runTime += 1.0 / 60;
  };
  using clock = std::chrono::steady_clock;
  // The drawing thread's own CPU time beside the wall time tells a frame that had more to do
  // from one the machine took the thread away from.
  auto threadMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
  };
  std::vector<double> draws, whole, cpus;
  double drawMs = 0, cpuMs = 0;
  e.onDraw = [&](engine::Engine& en) {
    auto t0 = clock::now();
    const double c0 = threadMs();
    window->draw(en);
    cpuMs = threadMs() - c0;
    drawMs = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  };
  e.setAudioDevice(window->audio());
  // Skip ahead in game time (menus appear after some seconds), drawing as fast as it can: the
  // frames measured then come after all that a player's window drew before them.
  while (runTime < run && window->pollEvents(e)) step();
  for (int i = 0; i < warmup + frames; ++i) {
    auto t0 = clock::now();
    if (!window->pollEvents(e)) break;
    step();
    double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    if (i >= warmup) {
      draws.push_back(drawMs);
      cpus.push_back(cpuMs);
      whole.push_back(ms);
    }
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto worst = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
  };
  auto quantile = [](std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
  };
  std::printf(
      "scene %s: %zu frames, draw median %.2f ms (99%% %.2f, worst %.2f), frame median %.2f ms "
      "(worst %.2f)\n",
      scene.c_str(), whole.size(), median(draws), quantile(draws, 0.99), worst(draws),
      median(whole), worst(whole));
  // The slowest draws, with the CPU time the drawing thread had in them.
  std::vector<size_t> order(draws.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return draws[a] > draws[b]; });
  std::printf("slowest draws (frame: wall / thread CPU ms):");
  for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i)
    std::printf(" %zu: %.2f / %.2f", order[i], draws[order[i]], cpus[order[i]]);
  std::printf("\nthread CPU per draw: median %.2f ms, worst %.2f ms\n", median(cpus), worst(cpus));
  e.setAudioDevice(nullptr);
  if (!shot.empty() && !window->saveScreenshot(shot, error)) {
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
