#pragma once

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Script.h"

namespace engine {
class Engine;
}
namespace store {
class SettingsStore;
}

namespace app {

// What a window gives the run loop; a headless run has none.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Hooks drawing and sound into the engine before the first scene loads.
  virtual void attach(engine::Engine& e) = 0;
  // False once the window was closed.
  virtual bool pollEvents(engine::Engine& e) = 0;
  virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
  // Sends the game to the background (the phone's back-to-home).
  virtual void minimise() {}
  // Puts a text on the desktop's clipboard.
  virtual void setClipboard(const std::string&) {}
};

// When a run ends by itself: the game-time limit, or a pause nothing lifts.
class StopRule {
 public:
  static constexpr double kPauseLimit = 600;  // seconds of run time at time scale 0

  StopRule(std::optional<double> gameSeconds, bool watchPause)
      : gameSeconds_(gameSeconds), watchPause_(watchPause) {}
  // After each frame, with the game time the next frame starts at. True: end the run; `why`
  // is set when the player should be told.
  bool afterFrame(double gameTime, float timeScale, double frameSeconds, std::string& why);

 private:
  std::optional<double> gameSeconds_;
  bool watchPause_;
  double pausedFor_ = 0;
};

struct RunSetup {
  Options options;
  Script script;  // empty when no --script was given
  std::string assetsDir;
  Frontend* window = nullptr;                          // null: headless
  const volatile std::sig_atomic_t* stop = nullptr;    // set by SIGINT and SIGTERM
  double autoplayLimit = Autoplay::kGameSecondsLimit;  // game seconds an autoplayed match may take
};

// Runs the game until it ends; returns the process exit code (0, or 1 for a refused scene, an
// unusable store or an autoplayed match that did not end in time). The game's log goes to `out`,
// messages to `err`.
int run(const RunSetup& setup, std::ostream& out, std::ostream& err);

// "[6.000] yes"
std::string formatLogLine(double time, std::string_view text);
// Every key and value as one JSON object on one line.
std::string storeJson(const store::SettingsStore& s);

}  // namespace app
