// The built game in its window, driven by scripts through the main menu, the opponent
// selection, rounds, knock-downs and the results of two matches: one the player loses by doing
// nothing, one the player wins by punching. Each screenshot must show the panels of its screen
// where the scene places them, in their colours, and not the panels of other screens.
//
// The window runs on the fixed frame clock (--fixed-step), so a script time is a game time and
// every run draws the same frames. The moments worth a picture come from the log of a headless
// run of the same script and seed, done first (it takes a fraction of a second). Every script
// then runs in two windows side by side, each on a private Xvfb screen of its own size: one that
// holds the canvas at 720 x 1280, and a 1920 x 1080 one, where the window is fitted to the
// screen's height; without Xvfb the checks skip. The pictures stay in the build tree, in
// tests/platform/sdl/screenshots/<screen>, to be looked at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/ads/DesktopAds.h"
#include "platform/engine/Components.h"
#include "platform/sdl/Viewport.h"
#include "publisher/dialogs/MoreGames.h"
#include "tests/platform/sdl/Display.h"
#include "tests/platform/sdl/PngReader.h"
#include "tests/support/Fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The match the player loses: counted out after the opponent's knock-out punch.
const char* const kMenu = "main_menu.png";
const char* const kLoading = "loading_cover.png";  // QUICK FIGHT pressed: the cover over the switch
const char* const kSelection = "opponent_selection.png";
const char* const kRound = "round.png";
const char* const kPlayerFalls = "player_falls.png";
const char* const kPlayerDown = "player_down_count.png";
const char* const kCountedOut = "counted_out.png";
const char* const kResult = "result.png";
// The match the player wins: the opponent knocked out twice, getting up the first time and
// staying down the second.
const char* const kPunch = "punch_lands.png";
const char* const kOpponentOut = "opponent_knocked_out.png";
const char* const kGetsUp = "opponent_gets_up.png";
const char* const kStaysDown = "opponent_stays_down.png";
const char* const kWin = "result_win.png";
const char* const kVideo = "video_panel.png";  // DOUBLE COINS pressed after the win
// The publisher's panels from the main menu.
const char* const kQuit = "quit_dialog.png";
const char* const kMoreGames = "more_games.png";
const char* const kPromo = "promotion_interstitial.png";
// The store: a chest tattoo, trunks, gloves and a belt bought and worn, then a match in them.
const char* const kStore = "store.png";
const char* const kStoreBelt = "store_belt.png";
const char* const kDressedRound = "round_dressed.png";
// A first launch's tutorial: two of its steps and the completion panel.
const char* const kTutorialJab = "tutorial_jab.png";
const char* const kTutorialSwipe = "tutorial_swipe_left.png";
const char* const kTutorialDone = "tutorial_complete.png";
// The coin rewards beyond the ring and the gym, on a new day.
const char* const kDaily = "daily_reward.png";
const char* const kSpinTurning = "spinner_turning.png";
const char* const kSpinner = "spinner_after_spin.png";
const char* const kGym = "gym.png";
const char* const kWorkout = "workout_punch_bag.png";
const char* const kWeightLift = "workout_weight_lift.png";  // the bar over the head
const char* const kLiftLow = "workout_weight_lift_low.png";  // the bar on the shoulders
const char* const kBagBlue = "workout_punch_bag_blue.png";   // the bag at the blue post
const char* const kBagOrange = "workout_punch_bag_orange.png";
// The menu's camera on the side of the boxers away from the ring's key light.
const char* const kMenuFar = "main_menu_far_side.png";
const char* const kRate = "rate_panel.png";

// Runs that start on a day whose reward is already taken see no claim panel; their daily check
// ("SAmeDay") comes a frame after the menu, and the menu's own title ("yes") a second later.
const char* const kMenuUp = "SAmeDay";
constexpr double kTitleAfterMenu = 6 - 5 - 1.0 / 60;

constexpr int kTimeoutSeconds = 300;
constexpr double kFrame = 1.0 / 60;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game time of the first log line with `text`.
std::optional<double> logTime(const std::string& log, const std::string& text) {
  size_t at = log.find("] " + text);
  if (at == std::string::npos) return std::nullopt;
  size_t open = log.rfind('[', at);
  if (open == std::string::npos) return std::nullopt;
  return std::strtod(log.c_str() + open + 1, nullptr);
}

// A picture taken `after` seconds past the first log line `mark`; with an action, that input
// instead of a picture.
struct Shot {
  const char* file;
  const char* mark;
  double after;
  const char* action = nullptr;
};

struct Match {
  std::string name;
  uint64_t seed;
  std::vector<std::string> input;  // script lines without the pictures
  std::vector<Shot> shots;
  double seconds;                       // game seconds to run
  std::vector<std::string> extra = {};  // more options of the game
  bool newDay = false;                  // the day's reward is still to be claimed
};

std::vector<std::string> menuToFight() {
  return {"at 7 click QuickPlayButton", "at 11 click FightButton"};
}

// The passive player: knocked out in the first round, counted out. The opponent's knock-out
// punch comes 11 s before "fromEnemyrefreecall"; the count-out is "Timeup".
Match losingMatch() {
  return {"loss",
          3,
          menuToFight(),
          {{kMenu, kMenuUp, kTitleAfterMenu + 0.5},
           {kLoading, kMenuUp, kTitleAfterMenu + 2},
           {kSelection, kMenuUp, kTitleAfterMenu + 4.5},
           {kRound, kMenuUp, kTitleAfterMenu + 30},
           {kPlayerFalls, "fromEnemyrefreecall", -9},
           {kPlayerDown, "from here", 4},
           {kCountedOut, "Timeup", 1.9},
           {kResult, "game fail", 3.5}},
          0};
}

// Swipes up, left and right in turn until the opponent stays down. The first swipe up lands
// its uppercut 0.2 s after its release, five frames after its start. A knock-out's cut-scene
// opens with "fromplayerrefreecall", the count and the draw come 10 s later; staying down, the
// win follows 20 s after that.
Match winningMatch() {
  std::vector<std::string> in = menuToFight();
  const char* swipes[] = {"swipe 360 500 360 800", "swipe 500 600 200 600",
                          "swipe 200 600 500 600"};
  int k = 0;
  for (double t = 30; t < 150; t += 0.6, ++k) {
    std::ostringstream line;
    line << "at " << t << ' ' << swipes[k % 3];
    in.push_back(line.str());
  }
  return {"win",
          3,
          in,
          {{kPunch, kMenuUp, kTitleAfterMenu + 30 - 6 + 5 * kFrame + 0.2},
           {kOpponentOut, "fromplayerrefreecall", 4},
           {kGetsUp, "fromplayerrefreecall", 12},
           {kStaysDown, "game win", -11},
           {kWin, "game win", 3.5},
           {"double coins", "game win", 4, "click doublePoint"},
           {kVideo, "game win", 6.5}},
          0};
}

// The back key's quit dialog, the more-games list from it, and the promotion interstitial as
// the second settings visit's house ad (the first only asks for one).
Match publisherPanels() {
  return {"publisher",
          3,
          {"at 6.5 key escape", "at 8 click QuitOurGames", "at 10 click MoreClose",
           "at 10.5 click QuitNo", "at 11 click SettingsButton", "at 11.5 click SettingsCloseButton",
           "at 13 click SettingsButton"},
          {{kQuit, kMenuUp, kTitleAfterMenu + 1.5},
           {kMoreGames, kMenuUp, kTitleAfterMenu + 3.5},
           {kPromo, kMenuUp, kTitleAfterMenu + 8}},
          0};
}

// From the main menu into the store: try on, buy and wear four items, then fight in them.
Match storeVisit() {
  std::vector<std::string> in = {"at 7 click StoreButton"};
  double t = 10;
  auto at = [&](const std::string& what, double gap = 0.4) {
    std::ostringstream line;
    line << "at " << t << " click " << what;
    in.push_back(line.str());
    t += gap;
  };
  auto buyAndWear = [&](const std::string& item) {
    at(item);
    at(item + "Control");
    at(item + "Control");
  };
  buyAndWear("chesttatoo3");  // the store opens on the chest tattoos
  for (int k = 0; k < 3; ++k) at("StoreNext", 0.3);
  buyAndWear("trunks3");
  at("StoreNext");
  buyAndWear("gloves6");  // ends at 15; the picture at 16
  t = 16.5;
  for (int k = 0; k < 7; ++k) at("StorePrevious", 0.3);
  buyAndWear("belt4");  // ends by 20; the picture at 21.5
  t = 22;
  at("StoreBackButton");
  in.push_back("at 24 click QuickPlayButton");
  in.push_back("at 28 click FightButton");
  return {"store",
          3,
          in,
          {{kStore, kMenuUp, kTitleAfterMenu + 10},
           {kStoreBelt, kMenuUp, kTitleAfterMenu + 15.5},
           {kDressedRound, kMenuUp, kTitleAfterMenu + 47}},
          0,
          {"--store-int", "TotalCoins=10000"}};
}

// A first launch played through the tutorial with the gestures each step asks for: taps,
// swipes, the three controls, then both eye circles dragged onto the eyeball four times.
Match tutorial() {
  std::vector<std::string> in = {"at 1 tap 360 400",          "at 2.5 click welcomeButton",
                                 "at 4 tap 360 400",          "at 5 tap 360 400",
                                 "at 6.5 swipe 500 400 200 400", "at 7.5 swipe 500 400 200 400",
                                 "at 9 swipe 200 400 500 400",   "at 10 swipe 200 400 500 400",
                                 "at 11.5 swipe 360 300 360 600", "at 12.5 swipe 360 300 360 600",
                                 "at 14 click Ragepunchobject",  "at 15.5 click escape",
                                 "at 17 click Defend"};
  for (double t : {25.0, 28.7, 32.4, 36.1}) {
    std::ostringstream a, b;
    a << "at " << t << " swipe 170 850 360 640";
    b << "at " << t + 0.5 << " swipe 550 430 360 640";
    in.push_back(a.str());
    in.push_back(b.str());
  }
  // The completion panel comes 3 s after the second cut-scene, which follows the fourth
  // alignment by 5 s: about 21 s after the first cut-scene here.
  return {"tutorial",
          3,
          in,
          {{kTutorialJab, "touchtocontinue", 0.8},
           {kTutorialSwipe, "touchtocontinue", 3.7},
           {kTutorialDone, "from here", 23}},
          0,
          {"--store-int", "FirstTimeUser=0"}};  // after the returning player's 1, so it wins
}

// A new day: the claim panel, a bought spin of the wheel, the gym and a punch-bag workout with
// one punch, a weight lift with a few taps, and the rate panel after a four-star tap. The first
// "yes" is the title the daily check brings up with the menu; "ok" is the punch-bag's start.
Match rewardsAndGym() {
  return {"rewards",
          3,
          {"at 6.2 click DailyClaim0Button", "at 7 click SpinButton", "at 10 click SpinBuyButton",
           "at 20 click SpinnerBackButton", "at 23 click GymButton", "at 25 click PunchbagStation",
           "at 27.6 click punchbaguiRightButton", "at 30 click punchbaguiBackButton",
           "at 33 click GymButton", "at 34 click WeightliftStation", "at 36.6 tap 280 700",
           "at 36.7 tap 280 700", "at 36.8 tap 280 700", "at 38 click weightliftBackButton",
           "at 41 click RateButton", "at 41.6 click RateStar3"},
          {{kDaily, "yes", 0.5},
           {kSpinTurning, "yes", 6.5},
           {kSpinner, "yes", 14.5},
           {kGym, "yes", 19},
           {kBagOrange, "ok", 2.9},
           {kWorkout, "ok", 3.0},
           {kBagBlue, "ok", 4.1},
           {kLiftLow, "yes", 31.2},
           {kWeightLift, "yes", 32.3},
           {kRate, "yes", 37.5}},
          0,
          {},
          true};
}

// The menu alone while its camera circles the sparring boxers: first on the key light's side,
// then, 8 s on, on the other.
Match menuCircle() {
  return {"menu", 3, {}, {{kMenuFar, kMenuUp, kTitleAfterMenu + 7}}, 0};
}

// The screens the windows run on, each a private Xvfb of that size: the window takes the
// largest 9:16 size that fits the screen, the canvas's own where it fits.
struct Screen {
  const char* name;
  const char* xvfb;
  int width, height;  // the window, so the pictures
};
const Screen kScreens[] = {{"720x1280", "800x1400x24", 720, 1280},
                           {"1080p", "1920x1080x24", 558, 992}};

struct GameRun {
  std::string skipped;  // why the game could not be run here; empty when it ran
  int code = -1;        // exit code, or -signal, or -1000 after the time-out
  std::string log;      // stdout and stderr
  std::string problem;  // why the pictures could not be planned; empty when they could
};

struct Process {
  pid_t pid = 0;
  fs::path logPath;
};

// Starts a program in its own process group, so that a time-out ends xvfb-run's children too.
std::optional<Process> spawn(std::vector<std::string> argv, const fs::path& logPath,
                             std::string& error, const std::string& display = "") {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  // The environment, with the display to run on where one is given.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (display.empty() || std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &files, &attr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
    return std::nullopt;
  }
  return Process{pid, logPath};
}

// Waits for the process until the deadline; after it, ends the whole group.
int finish(const Process& p, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (waitpid(p.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-p.pid, SIGTERM);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      kill(-p.pid, SIGKILL);
      waitpid(p.pid, &status, 0);
      return -1000;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::vector<std::string> gameArgs(const Match& m, const fs::path& dir, const fs::path& script,
                                  double seconds) {
  return {BOXING_BIN,
          "--scene",
          "MainMenu",
          "--store-int",
          "FirstTimeUser=1",
          "--seed",
          std::to_string(m.seed),
          "--data-dir",
          (dir / ("data-" + m.name)).string(),
          "--script",
          script.string(),
          "--seconds",
          std::to_string(seconds)};
}

std::vector<std::string> withExtra(std::vector<std::string> args, const Match& m) {
  if (!m.newDay) {
    const auto today = std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    for (std::string kv : {std::string("Time=1"), std::string("claimed=1"),
                           "Month=" + std::to_string(unsigned(today.month())),
                           "Day=" + std::to_string(unsigned(today.day()))})
      args.insert(args.end(), {"--store-int", kv});
  }
  args.insert(args.end(), m.extra.begin(), m.extra.end());
  return args;
}

void writeScript(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& l : lines) out << l << '\n';
}

// Plays every match headless for its log, then in a window on each screen with the pictures at
// the moments the log gives. Runs are keyed "<screen>/<match>".
std::map<std::string, GameRun> runGames(const fs::path& dir) {
  std::map<std::string, GameRun> runs;
  const std::vector<Match> matches = {losingMatch(), winningMatch(), publisherPanels(),
                                      storeVisit(),  tutorial(),     rewardsAndGym(),
                                      menuCircle()};
  // The pixels must not depend on a GPU; no sound device is needed.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string program = sdl_test::findProgram("Xvfb");
  std::vector<std::unique_ptr<sdl_test::Xvfb>> servers;
  std::string skipped = program.empty() ? "no Xvfb for the windows' screens" : "";
  for (const Screen& screen : kScreens) {
    servers.push_back(std::make_unique<sdl_test::Xvfb>(program, screen.xvfb));
    fs::create_directories(dir / screen.name);
    if (skipped.empty() && servers.back()->display.empty())
      skipped = std::string("Xvfb did not start with a ") + screen.xvfb + " screen";
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  std::map<std::string, Process> windows;
  for (const Match& m : matches) {
    GameRun headless;
    headless.skipped = skipped;
    if (!skipped.empty()) {
      for (const Screen& screen : kScreens) runs[std::string(screen.name) + "/" + m.name] = headless;
      continue;
    }
    // Headless first: where the moments are.
    const fs::path plain = dir / (m.name + "-input.txt");
    writeScript(plain, m.input);
    std::vector<std::string> args = withExtra(gameArgs(m, dir / "headless", plain, 200), m);
    args.insert(args.begin() + 1, "--headless");
    std::string error;
    std::optional<Process> p = spawn(args, dir / (m.name + "-headless.log"), error);
    if (!p) headless.problem = error;
    std::string log;
    if (p) {
      finish(*p, deadline);
      log = readFile(p->logPath);
    }
    for (size_t k = 0; k < std::size(kScreens); ++k) {
      const Screen& screen = kScreens[k];
      const std::string key = std::string(screen.name) + "/" + m.name;
      GameRun& run = runs[key] = headless;
      if (!run.problem.empty()) continue;
      const fs::path shots = dir / screen.name;
      std::vector<std::string> lines = m.input;
      double last = 0;
      for (const Shot& s : m.shots) {
        std::optional<double> t = logTime(log, s.mark);
        if (!t) {
          run.problem += std::string("no \"") + s.mark + "\" in the headless log for " + s.file + "; ";
          continue;
        }
        std::ostringstream line;
        line.precision(17);
        line << "at " << *t + s.after;
        if (s.action)
          line << ' ' << s.action;
        else
          line << " screenshot " << (shots / s.file).string();
        lines.push_back(line.str());
        last = std::max(last, *t + s.after);
      }
      if (!run.problem.empty()) {
        run.log = log;
        continue;
      }
      // Script lines must not go backwards in time.
      std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return std::strtod(a.c_str() + 3, nullptr) < std::strtod(b.c_str() + 3, nullptr);
      });
      const fs::path script = shots / (m.name + ".txt");
      writeScript(script, lines);
      // Each screen keeps its own settings: two windows must not share one database.
      args = withExtra(gameArgs(m, shots, script, last + 0.5), m);
      args.insert(args.begin() + 1, "--fixed-step");
      p = spawn(args, shots / (m.name + ".log"), error, servers[k]->display);
      if (!p) {
        run.problem = error;
        continue;
      }
      windows[key] = *p;
    }
  }
  for (auto& [key, p] : windows) {
    GameRun& run = runs[key];
    run.code = finish(p, deadline);
    run.log = readFile(p.logPath);
  }
  return runs;
}

using Rgb = std::array<int, 3>;

Rgb rgbOf(engine::Color c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b)};
}

bool near(const uint8_t* p, Rgb want, int tolerance) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(int(p[k]) - want[k]) > tolerance) return false;
  return true;
}

// Flat UI colours come out exact; the tolerance covers rounding in the renderer.
constexpr int kTolerance = 20;
constexpr double kShown = 0.6;  // labels on a panel cover the rest
constexpr double kHidden = 0.15;

enum class Expect { Shown, Hidden };

struct PanelCase {
  const char* shot;
  const char* object;
  Expect expect;
  double width = 1;  // the left part of the rectangle to look at (a bar that may have emptied)
};

// A screen's panels, and panels of other screens that must be gone from it.
const PanelCase kPanels[] = {
    {kMenu, "QuickPlayButton", Expect::Shown},
    {kMenu, "CareerButton", Expect::Shown},
    {kMenu, "StoreButton", Expect::Shown},
    {kMenu, "GymButton", Expect::Shown},
    {kMenu, "SettingsButton", Expect::Shown},
    {kMenu, "FightButton", Expect::Hidden},
    {kSelection, "FightButton", Expect::Shown},
    {kSelection, "PreviousOpponentButton", Expect::Shown},
    {kSelection, "NextOpponentButton", Expect::Shown},
    {kSelection, "OpponentSelectionBackButton", Expect::Shown},
    {kSelection, "SettingsButton", Expect::Shown},
    {kSelection, "CareerButton", Expect::Hidden},
    {kSelection, "GymButton", Expect::Hidden},
    {kRound, "DefendButton", Expect::Shown},
    {kRound, "BlockButton", Expect::Shown},
    {kRound, "PowerShotButton", Expect::Shown},
    {kRound, "RageIndicator", Expect::Hidden},  // no power shot yet: POWER stays greyed
    {kRound, "EnemyHealthFill", Expect::Shown},
    {kRound, "PlayerHealthFill", Expect::Shown, 0.5},  // a punch or two may have landed
    {kRound, "EnemyEnergyFill", Expect::Shown, 0.5},
    {kRound, "SettingsButton", Expect::Shown},
    {kRound, "QuickPlayButton", Expect::Hidden},
    {kRound, "CareerButton", Expect::Hidden},
    {kRound, "FightButton", Expect::Hidden},
    {kResult, "judge1", Expect::Shown},
    {kResult, "judge2", Expect::Shown},
    {kResult, "judge3", Expect::Shown},
    {kResult, "continuebutton", Expect::Shown},
    {kResult, "doublePoint", Expect::Hidden},  // only after a win
    {kResult, "DefendButton", Expect::Hidden},
    {kResult, "BlockButton", Expect::Hidden},
    {kResult, "QuickPlayButton", Expect::Hidden},
    {kWin, "judge3", Expect::Shown},
    {kWin, "continuebutton", Expect::Shown},
    {kWin, "doublePoint", Expect::Shown},
    {kPlayerDown, "DefendButton", Expect::Hidden},  // the fight's controls are no use down
    {kStaysDown, "DefendButton", Expect::Shown},
    // The video covers the whole screen, its skip control on top.
    {kVideo, "AdSkip", Expect::Shown},
    {kVideo, "AdVideoScreen", Expect::Shown},
    {kVideo, "doublePoint", Expect::Hidden},
    {kVideo, "continuebutton", Expect::Hidden},
    {kQuit, "QuitYes", Expect::Shown},
    {kQuit, "QuitNo", Expect::Shown},
    {kQuit, "QuitRate", Expect::Shown},
    {kQuit, "QuitMore", Expect::Shown},
    {kMoreGames, "MoreClose", Expect::Shown},
    {kMoreGames, "QuitYes", Expect::Hidden},  // the list is over the dialog
    {kPromo, "PromoDownload", Expect::Shown},
    {kPromo, "PromoClose", Expect::Shown},
    {kPromo, "QuitRate", Expect::Hidden},
    {kPromo, "MoreClose", Expect::Hidden},
    {kStore, "StoreBackButton", Expect::Shown},
    {kStore, "StorePrevious", Expect::Shown},
    {kStore, "StoreNext", Expect::Shown},
    {kStore, "gloves6Worn", Expect::Shown},
    {kStore, "gloves2Price", Expect::Shown},
    {kStore, "gloves1Wear", Expect::Shown},
    {kStore, "QuickPlayButton", Expect::Hidden},
    {kStoreBelt, "belt4Worn", Expect::Shown},
    {kStoreBelt, "belt2Price", Expect::Shown},
    {kStoreBelt, "gloves6Worn", Expect::Hidden},
    {kDressedRound, "DefendButton", Expect::Shown},
    {kDressedRound, "StorePrevious", Expect::Hidden},
    // Each step's prompt at the top, only its own control; the match's controls never show.
    {kTutorialJab, "jab", Expect::Shown},
    {kTutorialJab, "welcomeButton", Expect::Hidden},
    {kTutorialJab, "DefendButton", Expect::Hidden},
    {kTutorialSwipe, "leftslide", Expect::Shown},
    {kTutorialSwipe, "Ragepunchobject", Expect::Hidden},
    {kTutorialSwipe, "PowerShotButton", Expect::Hidden},
    {kTutorialDone, "TutorialComplete", Expect::Shown},
    {kTutorialDone, "continueaftertrained", Expect::Shown},
    {kTutorialDone, "escape", Expect::Hidden},
    {kTutorialDone, "Defend", Expect::Hidden},
    // The day's claim panel over the menu; the wheel with its buy control; the gym's stations;
    // a workout's punch controls; the rate panel after a four-star tap.
    {kDaily, "DailyClaim0Button", Expect::Shown},
    {kDaily, "QuickPlayButton", Expect::Hidden},
    {kSpinTurning, "SpinBuyButton", Expect::Shown},
    {kSpinTurning, "GymButton", Expect::Hidden},
    {kSpinner, "SpinnerBackButton", Expect::Shown},
    {kSpinner, "GymButton", Expect::Hidden},
    {kGym, "WeightliftStation", Expect::Shown},
    {kGym, "SandbagStation", Expect::Shown},
    {kGym, "GymBackButton", Expect::Shown},
    {kGym, "QuickPlayButton", Expect::Hidden},
    {kWorkout, "punchbaguiLeftButton", Expect::Shown},
    {kWorkout, "punchbaguiRightButton", Expect::Shown},
    {kWorkout, "WeightliftStation", Expect::Hidden},
    {kWeightLift, "weightliftBackButton", Expect::Shown},
    {kWeightLift, "punchbaguiRightButton", Expect::Hidden},
    {kRate, "RateStoreButton", Expect::Shown},
    {kRate, "RateThanksButton", Expect::Hidden},
    {kRate, "QuickPlayButton", Expect::Hidden},
};

class ScreenshotTest : public testing_support::GameFixture {
 protected:
  static fs::path dir() { return fs::path(BOXING_SHOTS_DIR); }

  static void SetUpTestSuite() {
    if (runs_.empty()) runs_ = runGames(dir());
  }

  static std::string logs() {
    std::string all;
    for (auto& [name, run] : runs_) all += "--- " + name + ":\n" + run.log + "\n";
    return all;
  }

  void SetUp() override {
    GameFixture::SetUp();
    if (!runs_.begin()->second.skipped.empty()) GTEST_SKIP() << runs_.begin()->second.skipped;
    // The same scene, headless: where each panel is and its colour; the ad panels too.
    loadScene("MainMenu");
    ads_.attach(eng());
  }

  const sdl_test::Picture& picture(const Screen& screen, const std::string& file) {
    const fs::path path = dir() / screen.name / file;
    auto& p = pictures_[path.string()];
    if (!p) {
      sdl_test::Picture pic;
      std::string why;
      if (!sdl_test::readPng(path.string(), pic, why)) {
        ADD_FAILURE() << file << ": " << why << "\nthe game's output:\n" << logs();
        pic = {};
      }
      p = pic;
    }
    return *p;
  }

  // The share of the object's rectangle (inside its rounded corners) drawn in its image's colour.
  double share(const sdl_test::Picture& pic, const std::string& name, double width,
               std::optional<engine::Color> colour = std::nullopt, int tolerance = kTolerance) {
    engine::GameObject& o = obj(name);
    const engine::RectTransform* rt = o.rectTransform();
    if (!rt) {
      ADD_FAILURE() << name << " has no rectangle";
      return -1;
    }
    float inset = 4;
    if (!colour) {
      const auto* img = o.getComponent<engine::Image>();
      if (!img) {
        ADD_FAILURE() << name << " has no image";
        return -1;
      }
      // Only an opaque image has a colour of its own on the screen.
      EXPECT_EQ(img->color.a, 1.0f) << name;
      colour = img->color;
      // Within this margin of the edges lie all the pixels its rounded corners cut away.
      inset = std::max(inset, 0.3f * img->cornerRadius);
    }
    engine::Rect r = rt->worldRect();
    r.w *= static_cast<float>(width);
    const sdl::Viewport vp = sdl::Viewport::fit(pic.w, pic.h, pic.w, pic.h);
    engine::Vec2 topLeft = vp.canvasToPixel({r.x + inset, r.y + r.h - inset});
    engine::Vec2 bottomRight = vp.canvasToPixel({r.x + r.w - inset, r.y + inset});
    int x0 = std::max(0, static_cast<int>(std::ceil(topLeft.x)));
    int y0 = std::max(0, static_cast<int>(std::ceil(topLeft.y)));
    int x1 = std::min(pic.w, static_cast<int>(bottomRight.x));
    int y1 = std::min(pic.h, static_cast<int>(bottomRight.y));
    if (x1 <= x0 || y1 <= y0) {
      ADD_FAILURE() << name << " lies outside the picture";
      return -1;
    }
    const Rgb want = rgbOf(*colour);
    long hits = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hits += near(pic.at(x, y), want, tolerance);
    return static_cast<double>(hits) / ((x1 - x0) * static_cast<double>(y1 - y0));
  }

  static inline std::map<std::string, GameRun> runs_;
  std::map<std::string, std::optional<sdl_test::Picture>> pictures_;
  ads::DesktopAds ads_;
};

TEST_F(ScreenshotTest, TheScriptsReachEveryScreen) {
  for (auto& [name, run] : runs_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run.problem, "") << run.log;
    EXPECT_EQ(run.code, 0) << run.log;
    // A click that finds no button means the screen it waited for never came.
    EXPECT_EQ(run.log.find("no active button"), std::string::npos) << run.log;
  }
}

TEST_F(ScreenshotTest, EveryScreenshotIsTheWholeCanvasAndNotBlank) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    for (const char* file : {kMenu, kSelection, kRound, kPlayerFalls, kPlayerDown, kCountedOut,
                             kResult, kPunch, kOpponentOut, kGetsUp, kStaysDown, kWin, kVideo,
                             kQuit, kMoreGames, kPromo, kStore, kStoreBelt, kDressedRound,
                             kTutorialJab, kTutorialSwipe, kTutorialDone, kDaily, kSpinTurning,
                             kSpinner, kGym, kWorkout, kWeightLift, kRate, kLoading, kLiftLow,
                             kBagBlue, kBagOrange, kMenuFar}) {
      SCOPED_TRACE(file);
      const sdl_test::Picture& pic = picture(sc, file);
      // The window is the canvas to the pixel: no bar, no stretch.
      ASSERT_EQ(pic.w, sc.width);
      ASSERT_EQ(pic.h, sc.height);
      std::unordered_set<uint32_t> colours;
      for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
        colours.insert(uint32_t(pic.rgb[i]) << 16 | uint32_t(pic.rgb[i + 1]) << 8 | pic.rgb[i + 2]);
      // A lit stage and anti-aliased text give hundreds at least; a blank frame a handful. The
      // count-out is black lids and one line of text; the video is a flat panel.
      const std::string f = file;
      EXPECT_GE(colours.size(),
                f == kCountedOut || f == kLoading ? 20u : f == kVideo ? 200u : 1000u);
    }
  }
}

TEST_F(ScreenshotTest, PanelsAreDrawnWhereTheSceneShowsThem) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    for (const PanelCase& c : kPanels) {
      SCOPED_TRACE(std::string(c.shot) + ": " + c.object);
      const sdl_test::Picture& pic = picture(sc, c.shot);
      if (pic.w == 0) continue;
      double s = share(pic, c.object, c.width);
      if (c.expect == Expect::Shown)
        EXPECT_GE(s, kShown) << "not drawn where the scene puts it";
      else
        EXPECT_LE(s, kHidden) << "drawn, but it belongs to another screen";
    }
  }
}

TEST_F(ScreenshotTest, ResultSaysWhoWon) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    // The two verdicts share one place: only the right one is written.
    struct Case {
      const char* shot;
      const char* shown;
      const char* hidden;
    };
    auto colourOf = [&](const char* name) { return obj(name).getComponent<engine::Label>()->color; };
    for (const Case& c : {Case{kResult, "EnemywinText", "PlayerwinText"},
                          Case{kWin, "PlayerwinText", "EnemywinText"}}) {
      SCOPED_TRACE(c.shot);
      const sdl_test::Picture& pic = picture(sc, c.shot);
      ASSERT_GT(pic.w, 0);
      EXPECT_GE(share(pic, c.shown, 1, colourOf(c.shown)), 0.03);
      EXPECT_LE(share(pic, c.shown, 1, colourOf(c.hidden)), 0.002);
    }
  }
}

// The promotion shows its first title from the frame it opens: the picture and icon in the
// title's colours, its name and description, and the first page's dot marked.
TEST_F(ScreenshotTest, ThePromotionShowsItsFirstTitle) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    const sdl_test::Picture& pic = picture(sc, kPromo);
    ASSERT_GT(pic.w, 0);
    auto* games = eng().findObjectOfType<publisher::MoreGames>();
    ASSERT_NE(games, nullptr);
    ASSERT_NE(games->GetBannerTexture(0), nullptr);
    ASSERT_NE(games->GetBannerIconTexture(0), nullptr);
    EXPECT_GE(share(pic, "PromoPage0", 1, games->GetBannerTexture(0)->color), kShown);
    EXPECT_GE(share(pic, "PromoIcon", 1, games->GetBannerIconTexture(0)->color), kShown);
    auto colourOf = [&](const char* name) { return obj(name).getComponent<engine::Label>()->color; };
    EXPECT_GE(share(pic, "PromoName", 1, colourOf("PromoName")), 0.03) << "no title";
    EXPECT_GE(share(pic, "PromoDes", 1, colourOf("PromoDes")), 0.02) << "no description";
    // The current page's dot is grey, the others white.
    const engine::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_GE(share(pic, "PromoDot1", 1, grey), kShown) << "the first page's dot is not grey";
    EXPECT_LE(share(pic, "PromoDot1", 1, white), kHidden);
    EXPECT_GE(share(pic, "PromoDot2", 1, white), kShown);
    EXPECT_GE(share(pic, "PromoDot3", 1, white), kShown);
  }
}

// The share of the picture's pixels for which `test` holds.
double pixelShare(const sdl_test::Picture& pic, const std::function<bool(const uint8_t*)>& test) {
  long hits = 0;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) hits += test(pic.at(x, y));
  return static_cast<double>(hits) / (static_cast<double>(pic.w) * pic.h);
}

TEST_F(ScreenshotTest, TheCountOutLeavesNothingOfTheGetUpGame) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    // Blue: the get-up game's circles over the knocked-down view.
    auto blue = [](const uint8_t* p) { return p[2] > p[0] + 80 && p[2] > p[1] + 20; };
    const sdl_test::Picture& down = picture(sc, kPlayerDown);
    const sdl_test::Picture& out = picture(sc, kCountedOut);
    ASSERT_GT(down.w, 0);
    ASSERT_GT(out.w, 0);
    EXPECT_GE(pixelShare(down, blue), 0.01) << "the get-up game is not there while down";
    EXPECT_EQ(pixelShare(out, blue), 0) << "the get-up game shows through the count-out";
    EXPECT_GE(pixelShare(out, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 30; }), 0.9);
    // The caption stands out: bright on the black.
    auto caption = obj("eyescloseText").getComponent<engine::Label>()->color;
    EXPECT_GE(share(out, "eyescloseText", 1, caption), 0.05);
    EXPECT_GE(caption.r * 0.2126f + caption.g * 0.7152f + caption.b * 0.0722f, 0.3f);
  }
}

// The gloves bought in the store are green, which nothing else in a round is: the player wears
// them in the ring and on the preview boxer, and not before they were bought.
TEST_F(ScreenshotTest, TheBoxersWearWhatWasBought) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    auto green = [](const uint8_t* p) { return p[1] > p[0] + 50 && p[1] > p[2] + 40; };
    const sdl_test::Picture& plain = picture(sc, kRound);
    const sdl_test::Picture& dressed = picture(sc, kDressedRound);
    const sdl_test::Picture& store = picture(sc, kStore);
    ASSERT_GT(plain.w, 0);
    ASSERT_GT(dressed.w, 0);
    ASSERT_GT(store.w, 0);
    // The opponent's green shoulder tattoo is all the green of a plain round.
      EXPECT_LE(pixelShare(plain, green), 0.001);
    EXPECT_GE(pixelShare(dressed, green), 0.002) << "no green gloves in the ring";
    EXPECT_GE(pixelShare(store, green), 0.01) << "no green gloves on the preview boxer";
  }
}

// The cover over a screen switch is one flat colour: nothing of the screens behind shows through.
TEST_F(ScreenshotTest, TheLoadingCoverHidesTheScreensBehindIt) {
  const auto* cover = obj("LoadingScreen").getComponent<engine::Image>();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->color.a, 1.0f) << "the cover is see-through";
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    const sdl_test::Picture& pic = picture(sc, kLoading);
    ASSERT_GT(pic.w, 0);
    engine::Color flat = cover->color;
    flat.a = 1;
    // Only its caption differs; anything behind would tint it.
    EXPECT_GE(share(pic, "LoadingScreen", 1, flat, 1), 0.9) << "the screens show through";
  }
}

// Where the pixels of `test` lie in the picture, from row y0 to y1: their count per row and per
// column.
struct Spread {
  std::vector<int> rows, columns;
};
Spread spread(const sdl_test::Picture& pic, const std::function<bool(const uint8_t*)>& test,
              int y0 = 0, int y1 = -1) {
  Spread s{std::vector<int>(pic.h), std::vector<int>(pic.w)};
  if (y1 < 0) y1 = pic.h;
  for (int y = std::max(0, y0); y < std::min(pic.h, y1); ++y)
    for (int x = 0; x < pic.w; ++x)
      if (test(pic.at(x, y))) ++s.rows[y], ++s.columns[x];
  return s;
}

// The barbell is dark grey iron, neutral, unlike the blue-grey walls and panels; the gloves red.
bool iron(const uint8_t* p) {
  const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
  return hi < 70 && hi - lo < 12;
}
bool glove(const uint8_t* p) { return p[0] > 140 && p[1] < 80 && p[2] < 80; }

// On the shoulders and over the head, the whole bar shows left of the lift bar's panel, a plate
// at each end, and a glove holds it on either side of the lifter.
TEST_F(ScreenshotTest, TheLifterHoldsTheWholeBar) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    for (const char* file : {kLiftLow, kWeightLift}) {
      SCOPED_TRACE(file);
      const sdl_test::Picture& pic = picture(sc, file);
      ASSERT_GT(pic.w, 0);
      const sdl::Viewport vp = sdl::Viewport::fit(pic.w, pic.h, pic.w, pic.h);
      const engine::Rect panel = obj("weightliftLiftCard").rectTransform()->worldRect();
      const float panelLeft = vp.canvasToPixel({panel.x, 0}).x;
      // The bar's row: the most iron in a row of the stage, between the header and the
      // instructions at the bottom.
      const Spread bar = spread(pic, iron, pic.h / 8, pic.h * 3 / 4);
      const int row = static_cast<int>(std::max_element(bar.rows.begin(), bar.rows.end()) -
                                       bar.rows.begin());
      const int band = pic.h / 20;
      const Spread along = spread(pic, iron, row - 2, row + 3);
      int left = pic.w, right = -1;
      for (int x = 0; x < pic.w; ++x)
        if (along.columns[x]) left = std::min(left, x), right = std::max(right, x);
      ASSERT_GE(right, left) << "no bar";
      EXPECT_GT(right - left, pic.w / 2) << "the bar is cut short";
      EXPECT_GT(left, 2) << "the bar runs off the picture";
      EXPECT_LT(right, panelLeft - 2) << "the bar runs under the lift bar's panel";
      // A plate at each end: a tall block of iron, where a panel's edge would only cut the bar.
      for (int end : {left, right}) {
        SCOPED_TRACE(end == left ? "left plate" : "right plate");
        int tall = 0;
        for (int y = std::max(0, row - 2 * band); y < std::min(pic.h, row + 2 * band); ++y) {
          bool dark = false;
          for (int x = std::max(0, end - pic.w / 15); x <= std::min(pic.w - 1, end + pic.w / 15);
               ++x)
            dark = dark || iron(pic.at(x, y));
          tall += dark;
        }
        EXPECT_GE(tall, pic.h / 20);
      }
      const Spread hands = spread(pic, glove, row - band, row + band);
      const int mid = (left + right) / 2;
      int onLeft = 0, onRight = 0;
      for (int x = left; x <= right; ++x) (x < mid ? onLeft : onRight) += hands.columns[x];
      EXPECT_GT(onLeft, 0) << "no glove on the bar's left half";
      EXPECT_GT(onRight, 0) << "no glove on the bar's right half";
    }
  }
}

// The posts are drawn in flat colours of their own: each stands in view over a good part of the
// picture's height, wherever the bag is.
TEST_F(ScreenshotTest, BothPostsOfTheBagStayInView) {
  struct Post {
    const char* name;
    Rgb colour;
  };
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    for (const char* file : {kBagBlue, kBagOrange}) {
      SCOPED_TRACE(file);
      const sdl_test::Picture& pic = picture(sc, file);
      ASSERT_GT(pic.w, 0);
      for (const Post& post : {Post{"blue", {0x4f, 0xb8, 0xff}}, Post{"orange", {0xff, 0xa0, 0x40}}}) {
        const Spread s = spread(pic, [&](const uint8_t* p) { return near(p, post.colour, 24); });
        const auto rows = std::count_if(s.rows.begin(), s.rows.end(), [](int n) { return n >= 2; });
        // The one the bag is at shows above and below it.
        EXPECT_GE(rows, pic.h / 10) << "the " << post.name << " post is hidden";
      }
    }
  }
}

// The bag at the blue post is in view beside it, not behind the boxer: its dark red fills the
// band of columns around the post.
TEST_F(ScreenshotTest, TheBagAtTheBluePostIsInView) {
  auto bag = [](const uint8_t* p) { return p[0] >= 90 && p[0] <= 175 && p[1] < 50 && p[2] < 45; };
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    const sdl_test::Picture& pic = picture(sc, kBagBlue);
    ASSERT_GT(pic.w, 0);
    const Spread post = spread(pic, [](const uint8_t* p) { return near(p, {0x4f, 0xb8, 0xff}, 24); });
    int total = 0, column = 0;
    for (int n : post.columns) total += n;
    ASSERT_GT(total, 0) << "no blue post";
    for (int seen = 0; seen < total / 2; ++column) seen += post.columns[column];
    const Spread red = spread(pic, bag);
    int beside = 0;
    for (int x = std::max(0, column - pic.w / 10); x < std::min(pic.w, column + pic.w / 10); ++x)
      beside += red.columns[x];
    EXPECT_GE(beside, 0.03 * pic.w * pic.h) << "the bag does not show at the blue post";
  }
}

// Skin is warm, whatever the light: red over green over blue in its own proportions.
bool skin(const uint8_t* p) {
  const float r = p[0], g = p[1], b = p[2];
  return r >= 20 && g > 0.55f * r && g < 0.85f * r && b > 0.3f * r && b < 0.75f * r;
}

// As the menu's camera circles the sparring boxers, the side the key light does not reach still
// shows them in their own skin: not a darker pair of strangers.
TEST_F(ScreenshotTest, TheBoxersKeepTheirSkinOnTheFarSide) {
  for (const Screen& sc : kScreens) {
    SCOPED_TRACE(sc.name);
    auto brightness = [&](const char* file) {
      const sdl_test::Picture& pic = picture(sc, file);
      const sdl::Viewport vp = sdl::Viewport::fit(pic.w, pic.h, pic.w, pic.h);
      // Above the menu's buttons, where the boxers stand.
      const engine::Rect buttons = obj("QuickPlayButton").rectTransform()->worldRect();
      const int bottom = static_cast<int>(vp.canvasToPixel({0, buttons.y + buttons.h}).y);
      std::vector<float> lum;
      for (int y = pic.h / 8; y < std::min(bottom, pic.h); ++y)
        for (int x = 0; x < pic.w; ++x)
          if (const uint8_t* p = pic.at(x, y); skin(p))
            lum.push_back(0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]);
      EXPECT_GE(lum.size(), static_cast<size_t>(pic.w * pic.h / 200)) << file << ": no boxers";
      if (lum.empty()) return 0.0f;
      // The brightest tenth: the boxers' lit skin, not the warm floor and ropes around them.
      auto tenth = lum.begin() + static_cast<long>(lum.size() * 9 / 10);
      std::nth_element(lum.begin(), tenth, lum.end());
      return *tenth;
    };
    const float lit = brightness(kMenu), far = brightness(kMenuFar);
    EXPECT_GE(far, 0.8f * lit) << "the far side is " << far << ", the lit side " << lit;
  }
}

}  // namespace
