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
  std::vector<double> draws, whole;
  double drawMs = 0;
  e.onDraw = [&](engine::Engine& en) {
    auto t0 = clock::now();
    window->draw(en);
    drawMs = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  };
  e.setAudioDevice(window->audio());
  // Skip ahead in game time without drawing (menus appear after some seconds).
  if (run > 0) {
    auto keep = std::move(e.onDraw);
    while (runTime < run) step();
    e.onDraw = std::move(keep);
  }
  for (int i = 0; i < warmup + frames; ++i) {
    auto t0 = clock::now();
    if (!window->pollEvents(e)) break;
    step();
    double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    if (i >= warmup) {
      draws.push_back(drawMs);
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
  std::printf(
      "scene %s: %zu frames, draw median %.2f ms (worst %.2f), frame median %.2f ms (worst %.2f)\n",
      scene.c_str(), whole.size(), median(draws), worst(draws), median(whole), worst(whole));
  e.setAudioDevice(nullptr);
  if (!shot.empty() && !window->saveScreenshot(shot, error)) {
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
