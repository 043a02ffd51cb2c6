#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace app {

// A value given on the command line to be written to the store before the first scene loads.
struct StoreWrite {
  std::string key;
  store::SettingsStore::Value value;
  bool operator==(const StoreWrite&) const = default;
};

// How the autoplay bot plays its match.
enum class AutoplayMode { Fight, Guard, Passive, Tutorial, Gym };
const char* autoplayModeName(AutoplayMode m);

struct Options {
  bool headless = false;
  bool fixedStep = false;               // the window on the headless frame clock
  std::optional<double> seconds;        // game seconds to run; none: until quit
  std::string dataDir;                  // folder of the settings file
  std::optional<uint64_t> seed;         // none: a fresh seed each launch
  std::vector<StoreWrite> storeWrites;  // in command-line order, so a later one wins
  bool dumpStore = false;
  std::string scriptPath;
  std::string scene = "Splash";
  std::string assetsDir;                 // empty: beside the program (assetsBeside)
  std::optional<AutoplayMode> autoplay;  // none: the player's own input
  std::string ads = "ready";             // how the desktop's ad clients answer
  std::string setupFile;                 // publisher setup document; empty: the shipped one
  bool offline = false;                  // the internet counts as unreachable
  std::optional<int64_t> today;          // the wall clock's day: seconds of its start, UTC
};

// Where the settings live when --data-dir is not given. Empty strings stand for unset variables.
struct Environment {
  std::string xdgDataHome;
  std::string home;
  static Environment fromProcess();
};

struct ParseResult {
  enum class Action { Run, Help, Fail };
  Action action = Action::Run;
  Options options;
  std::string message;  // why the arguments were refused (Fail)
  int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

// `args` excludes the program name.
ParseResult parseOptions(const std::vector<std::string>& args, const Environment& env);
std::string usage();
// "<dir>/settings.sqlite"
std::string settingsFile(const std::string& dataDir);
// The assets folder of a program at `executable`, as installed: "<prefix>/bin/boxing" reads
// "<prefix>/share/boxing". The build tree has the same shape, with a link in place of the copy.
std::string assetsBeside(const std::string& executable);

}  // namespace app
