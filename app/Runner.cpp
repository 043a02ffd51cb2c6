#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Autoplay.h"
#include "app/Outside.h"
#include "game/GameRegistry.h"
#include "game/save/Keys.h"
#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/SceneLoader.h"
#include "platform/net/Network.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/config/KovraReadXML.h"

namespace app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMaxWindowFrame = 0.1;

uint64_t freshSeed() {
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

bool StopRule::afterFrame(double gameTime, float timeScale, double frameSeconds, std::string& why) {
  // Game time gathers float frame steps, so it lands a hair off the whole second.
  if (gameSeconds_ && gameTime >= *gameSeconds_ - 1e-6) return true;
  if (!watchPause_) return false;
  pausedFor_ = timeScale == 0 ? pausedFor_ + frameSeconds : 0;
  if (pausedFor_ >= kPauseLimit - 1e-6) {
    why = "the game stayed paused for 600 s of run time; stopping";
    return true;
  }
  return false;
}

std::string formatLogLine(double time, std::string_view text) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%.3f] ", time);
  std::string line = stamp;
  line.reserve(line.size() + text.size());
  // One entry, one line: a line break inside the text would pass for a second entry.
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  return line;
}

std::string storeJson(const store::SettingsStore& s) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : s.all()) {
    if (v.isText)
      j[key] = v.text;
    else
      j[key] = v.number;
  }
  // Texts come from the player and the network: bytes that are not UTF-8 must not stop the dump.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int run(const RunSetup& setup, std::ostream& out, std::ostream& err) {
  const Options& o = setup.options;
  auto say = [&err](const std::string& m) { err << "boxing: " << m << '\n' << std::flush; };

  // Options that name files are checked before anything is written.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(
          std::filesystem::path(setup.assetsDir) / "scenes" / (o.scene + ".json"), ec)) {
    say("--scene: no scene named " + shownText(o.scene) + " in " + setup.assetsDir + "/scenes");
    return 2;
  }
  if (!o.setupFile.empty()) {
    std::string text, why;
    if (!engine::readSmallFile(o.setupFile, publisher::KovraReadXML::kMaxSetupBytes, text, why)) {
      say("--setup: " + shownText(o.setupFile) + " " + why);
      return 2;
    }
  }

  std::unique_ptr<store::SettingsStore> store =
      store::SettingsStore::open(settingsFile(o.dataDir), say);
  if (!store) {
    say("cannot open the settings in " + o.dataDir);
    return 1;
  }
  for (const StoreWrite& w : o.storeWrites) {
    if (w.value.isText)
      store->setString(w.key, w.value.text);
    else
      store->setInt(w.key, w.value.number);
  }
  const uint64_t seed = o.seed ? *o.seed : freshSeed();
  std::unique_ptr<Autoplay> bot;
  if (o.autoplay) {
    bot = std::make_unique<Autoplay>(*o.autoplay, seed, setup.autoplayLimit);
    if (bot->prepare(*store))
      say("autoplay: the tutorial is not played; this launch counts as a returning one "
          "(FirstTimeUser set to 1)");
    else if (*o.autoplay == AutoplayMode::Tutorial &&
             store->getInt(game::keys::FirstTimeUser, 0) != 0)
      say("autoplay: not a first launch (FirstTimeUser set), so there is no tutorial to play");
  }

  Frontend* window = setup.window;
  const bool headless = window == nullptr;
  // The window keeps real time unless asked for the fixed clock.
  const bool fixedClock = headless || o.fixedStep;
  publisher::KovraReadXML::setupFile = o.setupFile;
  net::Settings netSettings;
  netSettings.offline = o.offline;
  std::unique_ptr<net::Network> network;
  try {
    network = std::make_unique<net::Network>(netSettings);
  } catch (const std::exception& ex) {
    say(std::string("no downloads: ") + ex.what());
  }
  {
    std::unique_ptr<engine::Engine> e;
    try {
      engine::EngineConfig cfg;
      cfg.assetsDir = setup.assetsDir;
      cfg.seed = seed;
      // Poses are set during the frame, so what the game reads of a part is what is drawn.
      cfg.animatePoses = !headless;
      e = std::make_unique<engine::Engine>(cfg, *store);
      game::registerGameComponents(e->registry());
      publisher::registerPublisherComponents(e->registry());
    } catch (const std::exception& ex) {
      say(std::string("cannot start the engine: ") + ex.what());
      return 1;
    }
    if (o.today) {
      // The day's midnight, running on with the run's own time.
      engine::Engine* clock = e.get();
      e->wallClockSource = [day = *o.today, clock] {
        return day + static_cast<int64_t>(clock->realTime());
      };
    }
    e->log().keep = false;
    e->keepPlayedSounds = false;  // a long run would hold every sound ever played
    Autoplay* watcher = bot.get();
    e->log().sink = [&out, watcher](const engine::LogEntry& en) {
      out << formatLogLine(en.time, en.text) << '\n';
      if (watcher) watcher->onLog(en.text);
    };
    if (window) window->attach(*e);
    Outside::Setup outsideSetup;
    outsideSetup.idsFile = setup.assetsDir + "/publisher/services.txt";
    outsideSetup.adsMode = o.ads;
    outsideSetup.headless = headless;
    if (window) outsideSetup.minimise = [window] { window->minimise(); };
    if (window)
      outsideSetup.clipboard = [window](const std::string& t) { window->setClipboard(t); };
    // After the engine, so it goes first: its clients must not outlive the queue they post to.
    Outside outside(*e, outsideSetup, say);

    auto screenshot = [&](const ScriptCommand& c) {
      const std::string where = setup.script.file + ":" + std::to_string(c.line) + ": screenshot ";
      if (headless) {
        say(where + shownText(c.text) + " skipped (headless)");
        return;
      }
      std::string error;
      if (!window->saveScreenshot(c.text, error))
        say(where + shownText(c.text) + " failed: " + error);
    };
    ScriptPlayer player(setup.script, {screenshot, say});

    // A run told to end must end, window or not; a player's window may stay paused.
    StopRule rule(o.seconds, headless || o.seconds.has_value());
    using Clock = std::chrono::steady_clock;
    try {
      e->loadSceneNow(o.scene);
      const Clock::time_point started = Clock::now();
      Clock::time_point last = started;
      uint64_t frames = 0;
      double runTime = 0;
      while (!(setup.stop && *setup.stop)) {
        if (window && !window->pollEvents(*e)) break;
        double dt = kHeadlessFrame;
        if (!fixedClock) {
          Clock::time_point now = Clock::now();
          dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxWindowFrame);
          last = now;
          runTime = std::chrono::duration<double>(now - started).count();
        }
        player.beforeFrame(*e, runTime);
        if (bot) bot->beforeFrame(*e);
        // Headless, a download takes no game time: the frame after it started sees it ended,
        // however long it took, so a run does not depend on the machine's speed.
        if (headless && network) network->waitIdle();
        e->step(dt);
        ++frames;
        // Said on stderr already; a player in the window would not see that.
        for (const std::string& notice : store->takeNotices())
          if (window) android::ToastOverlay::show(*e, notice);
        if (bot) {
          bot->afterFrame(*e);
          if (bot->over()) break;
        }
        // Counted, not summed, so a long headless run keeps its script times exact.
        if (fixedClock) runTime = static_cast<double>(frames) * kHeadlessFrame;
        // The game cannot go on without the scene it asked for: on the splash it would wait for
        // good.
        if (!e->sceneRefused().empty()) throw engine::SceneError(e->sceneRefused());
        if (e->quitRequested()) break;
        std::string why;
        if (rule.afterFrame(e->time(), e->timeScale(), dt, why)) {
          if (!why.empty()) say(why);
          break;
        }
      }
    } catch (const engine::SceneError& ex) {
      out.flush();
      say(ex.what());
      return 1;
    } catch (const std::exception& ex) {
      out.flush();
      say(std::string("stopped by an error: ") + ex.what());
      return 1;
    }
    out.flush();
  }  // the engine goes first: it commits the store

  int code = 0;
  if (bot && bot->over()) {
    out << autoplayJson(bot->report()) << '\n';
    if (bot->report().result == "timeout") {
      say("autoplay: the run did not end within " +
          std::to_string(static_cast<int>(setup.autoplayLimit)) + " s of game time");
      code = 1;
    }
  }

  if (o.dumpStore) out << storeJson(*store) << '\n';
  out.flush();
  return code;
}

}  // namespace app
