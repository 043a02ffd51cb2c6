/*
 * Turns the command line and two environment variables into filled-in options, a request for help,
 * or a failure carrying one message. The arguments are walked once, left to right, and the first
 * one that cannot be accepted ends the parse. Rules that join several options, and the default
 * settings folder, wait until the walk is over, so the order of options does not matter to them.
 * The environment is handed in as a value read beforehand, and small strict helpers do the
 * conversions and shape the error texts.
 */
#include "app/Options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Script.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

// Accepts the text only when all of it is one number. std::from_chars takes no leading space or
// plus sign and reports a value too large for T through ec; the ptr check turns down leftovers.
// "12x" fails that way, but 12 has already been written to out, so callers must not use out after
// a false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Matches against autoplayModeName, so each spelling lives in one place; case matters. A new mode
// has to join this list as well as that switch, or it cannot be chosen by name.
std::optional<AutoplayMode> autoplayMode(const std::string& name) {
  for (AutoplayMode m :
       {AutoplayMode::Fight, AutoplayMode::Guard, AutoplayMode::Passive, AutoplayMode::Tutorial,
        AutoplayMode::Gym})
    if (name == autoplayModeName(m)) return m;
  return std::nullopt;
}

// "YYYY-MM-DD", a day the calendar has, as the seconds of its start in UTC.
bool parseDay(const std::string& text, int64_t& out) {
  // The exact length comes first: it keeps the indexes and substr calls below inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // With every other position a digit, the three parseNumber results below need no check. Without
  // this loop "-001-01-01" would pass as a negative year.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  int y = 0;
  unsigned m = 0, d = 0;
  parseNumber(text.substr(0, 4), y);
  parseNumber(text.substr(5, 2), m);
  parseNumber(text.substr(8, 2), d);
  const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m},
                                        std::chrono::day{d}};
  // sys_days would carry a surplus day into the next month: 2023-02-29 would become 1 March. Such
  // days are refused here instead.
  if (!day.ok()) return false;
  // For example, 1970-01-02 gives 86400; days before 1970 give negative seconds.
  out = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::sys_days{day}.time_since_epoch())
            .count();
  return true;
}

// A value as a message shows it: control bytes escaped and a long one cut, as in script messages.
std::string inQuotes(const std::string& text) {
  std::string q;
  q += '\'';
  q += shownText(text);
  q += '\'';
  return q;
}

// Starts from a fresh result, so options read before the error are dropped and only the message
// goes back.
ParseResult fail(std::string message) {
  ParseResult r;
  r.action = ParseResult::Action::Fail;
  r.message = std::move(message);
  return r;
}

}  // namespace

const char* autoplayModeName(AutoplayMode m) {
  switch (m) {
    case AutoplayMode::Fight:
      return "fight";
    case AutoplayMode::Guard:
      return "guard";
    case AutoplayMode::Passive:
      return "passive";
    case AutoplayMode::Tutorial:
      return "tutorial";
    case AutoplayMode::Gym:
      return "gym";
  }
  return "fight";
}

// getenv gives null for an unset variable, and a std::string must not be assigned null, hence the
// tests. parseOptions treats an empty value like a missing one.
Environment Environment::fromProcess() {
  Environment env;
  if (const char* x = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = x;
  if (const char* h = std::getenv("HOME")) env.home = h;
  return env;
}

std::string settingsFile(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "settings.sqlite").string();
}

#ifndef BOXING_ASSETS_FROM_BIN
// Relative to the folder of the executable. The build may define another path; an absolute one
// replaces that folder altogether when joined.
#define BOXING_ASSETS_FROM_BIN "../share/boxing"
#endif

// Works on the text of the path alone, without resolving symbolic links: "/usr/bin/boxing" becomes
// "/usr/bin/../share/boxing" and then "/usr/share/boxing".
std::string assetsBeside(const std::string& executable) {
  namespace fs = std::filesystem;
  return (fs::path(executable).parent_path() / BOXING_ASSETS_FROM_BIN).lexically_normal().string();
}

std::string usage() {
  return "usage: boxing [options]\n"
         "  --headless           run without a window, at full speed, 1/60 s a frame,\n"
         "                       printing the game's log to stdout\n"
         "  --fixed-step         in the window too: 1/60 s of game time a frame, as fast\n"
         "                       as it can draw (scripts and screenshots repeat exactly)\n"
         "  --seconds N          stop after N seconds of game time\n"
         "  --data-dir DIR       folder of the settings file (default: $XDG_DATA_HOME/boxing,\n"
         "                       else ~/.local/share/boxing)\n"
         "  --seed N             seed of the random numbers (default: a new one each launch)\n"
         "  --store-int KEY=N    write a number to the settings before the game starts\n"
         "  --store-text KEY=T   write a text to the settings before the game starts\n"
         "  --dump-store         print every setting as one JSON object at exit\n"
         "  --script FILE        play timed input from FILE\n"
         "  --scene NAME         start from scene NAME instead of Splash\n"
         "  --assets DIR         read the game's files from DIR (default: share/boxing\n"
         "                       beside the program's bin folder)\n"
         "  --autoplay [MODE]    with --headless: a bot plays one quick match (MODE fight,\n"
         "                       guard or passive; default fight), with MODE tutorial\n"
         "                       a first launch's tutorial to the main menu, or with MODE\n"
         "                       gym the gym's three workouts, and prints its result as one\n"
         "                       JSON line\n"
         "  --ads MODE           how the desktop's ad clients answer: ready (default; videos\n"
         "                       are watched to the end), none (nothing is ready), fail\n"
         "                       (every show fails) or skip (each video is skipped)\n"
         "  --setup FILE         read the publisher setup document from FILE instead of\n"
         "                       the shipped one (configuration addresses, game id)\n"
         "  --offline            treat the internet as unreachable: nothing is fetched\n"
         "  --today YYYY-MM-DD   take this day (UTC) as today, for the daily reward and\n"
         "                       the gym\n"
         "  --help               show this help\n";
}

// When an option is repeated the last one wins, except for the store writes, which pile up. Help
// returns at once, before the combination checks and the default folder, so dataDir may still be
// unset in that result.
ParseResult parseOptions(const std::vector<std::string>& args, const Environment& env) {
  ParseResult r;
  Options& o = r.options;
  bool haveDataDir = false;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The option's value is the next argument, whatever it looks like.
    std::string value;
    // Moves i onto the value, so the loop does not read it again as an option. "--seed --headless"
    // therefore takes "--headless" as the seed and fails as not a number.
    auto takeValue = [&] {
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    auto missing = [&](const char* what) { return fail(a + ": needs " + what); };

    if (a == "--help" || a == "-h") {
      r.action = ParseResult::Action::Help;
      return r;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--dump-store") {
      o.dumpStore = true;
    } else if (a == "--seconds") {
      if (!takeValue()) return missing("a number of seconds");
      double s = 0;
      // from_chars also reads "inf" and "nan" as doubles. The isfinite test is needed for both,
      // since neither is caught by s <= 0.
      if (!parseNumber(value, s) || !std::isfinite(s) || s <= 0)
        return fail("--seconds: " + inQuotes(value) + " is not a positive number of seconds");
      o.seconds = s;
    } else if (a == "--data-dir") {
      if (!takeValue()) return missing("a folder");
      if (value.empty()) return fail("--data-dir: the folder name is empty");
      o.dataDir = value;
      // Keeps the environment out of it later, so a run with this option works even when HOME is
      // unset.
      haveDataDir = true;
    } else if (a == "--seed") {
      if (!takeValue()) return missing("a number");
      uint64_t seed = 0;
      if (!parseNumber(value, seed))
        return fail("--seed: " + inQuotes(value) + " is not a whole number from 0 to 2^64-1");
      o.seed = seed;
    } else if (a == "--store-int" || a == "--store-text") {
      if (!takeValue()) return missing("KEY=VALUE");
      // The first equals sign splits, so "a=b=c" is key "a" with value "b=c". An empty value is
      // fine for a text, while parseNumber refuses it for a number.
      size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0)
        return fail(a + ": " + inQuotes(value) + " is not KEY=VALUE with a non-empty key");
      StoreWrite w;
      w.key = value.substr(0, eq);
      std::string v = value.substr(eq + 1);
      if (a == "--store-int") {
        int n = 0;
        if (!parseNumber(v, n))
          return fail("--store-int: " + inQuotes(v) + " for " + shownText(w.key) +
                      " is not a 32-bit whole number");
        w.value.number = n;
      } else {
        w.value.isText = true;
        w.value.text = v;
      }
      // Kept in command-line order, numbers and texts in one list.
      o.storeWrites.push_back(std::move(w));
    } else if (a == "--assets") {
      if (!takeValue()) return missing("a folder");
      if (value.empty()) return fail("--assets: the folder name is empty");
      o.assetsDir = value;
    } else if (a == "--script") {
      if (!takeValue()) return missing("a file");
      if (value.empty()) return fail("--script: the file name is empty");
      o.scriptPath = value;
    } else if (a == "--scene") {
      if (!takeValue()) return missing("a scene name");
      if (!engine::Engine::isSceneName(value))
        return fail("--scene: " + inQuotes(value) +
                    " is not a scene name (letters, digits and _ only)");
      o.scene = value;
    } else if (a == "--ads") {
      if (!takeValue()) return missing("a mode");
      if (value != "ready" && value != "none" && value != "fail" && value != "skip")
        return fail("--ads: " + inQuotes(value) + " is not a mode (ready, none, fail or skip)");
      o.ads = value;
    } else if (a == "--setup") {
      if (!takeValue()) return missing("a file");
      if (value.empty()) return fail("--setup: the file name is empty");
      o.setupFile = value;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--today") {
      if (!takeValue()) return missing("a date");
      int64_t day = 0;
      if (!parseDay(value, day)) return fail("--today: '" + value + "' is not a date YYYY-MM-DD");
      o.today = day;
    } else if (a == "--autoplay") {
      // The mode is optional: only a following word that is not an option is taken as one.
      o.autoplay = AutoplayMode::Fight;
      // "--autoplay guard" uses up both words; "--autoplay --seed 5" stays with fight and leaves
      // "--seed" to the next turn of the loop. The empty test must precede the look at the first
      // character.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        const std::string& name = args[++i];
        std::optional<AutoplayMode> m = autoplayMode(name);
        if (!m)
          return fail("--autoplay: " + inQuotes(name) +
                      " is not a mode (fight, guard, passive, tutorial or gym)");
        o.autoplay = *m;
      }
    } else if (!a.empty() && a[0] == '-') {
      // A lone "-" ends up here too, while an empty argument falls through to the next branch.
      return fail(shownText(a) + ": unknown option (see --help)");
    } else {
      return fail(inQuotes(a) + ": unexpected argument (see --help)");
    }
  }

  // Checked after the loop so that "--autoplay --headless" is as good as the reverse.
  if (o.autoplay) {
    // The bot plays at full speed and ends the run itself, with its own input.
    if (!o.headless) return fail("--autoplay: needs --headless");
    if (!o.scriptPath.empty()) return fail("--autoplay: cannot be combined with --script");
    if (o.seconds) return fail("--autoplay: ends the run itself; leave out --seconds");
  }

  if (!haveDataDir) {
    // XDG_DATA_HOME counts only when absolute; a relative one is ignored.
    namespace fs = std::filesystem;
    // With XDG_DATA_HOME "/data" the folder is "/data/boxing". With "data" and HOME "/home/me" it
    // is "/home/me/.local/share/boxing".
    if (!env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute())
      o.dataDir = (fs::path(env.xdgDataHome) / "boxing").string();
    else if (!env.home.empty())
      o.dataDir = (fs::path(env.home) / ".local" / "share" / "boxing").string();
    else
      return fail("no folder for the settings: HOME is not set; give --data-dir DIR");
  }
  return r;
}

}  // namespace app
