// The built game in its window, driven by a script through the main menu, the opponent
// selection, a round and the result of a match the player loses by doing nothing. Each
// screenshot must show the panels of its screen where the scene places them, in their colours,
// and must not show the panels of the other screens.
//
// The game runs once for all the checks (about two minutes of real time: the result needs a
// finished match), on the display in DISPLAY, else under xvfb-run; without either the checks
// skip. The pictures stay in the build tree, in tests/sdl/screenshots, to be looked at.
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
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/engine/Components.h"
#include "platform/sdl/Viewport.h"
#include "tests/sdl/Display.h"
#include "tests/sdl/PngReader.h"
#include "tests/support/Fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kMenu = "main_menu.png";
const char* const kSelection = "opponent_selection.png";
const char* const kRound = "round.png";
const char* const kResult = "result.png";

// Script times are seconds of real time from the start; game time falls behind it when frames
// are slow, as on a loaded machine, so each step waits well past its screen. The menu shows at
// 5 s of game time and the selection 2 s after quick play; the first round starts 18 s after
// the fight button (29 s here), the opponent's first punch 5 s into it. The passive player goes
// down within the round and the result follows 34 s after the punch, the judges and the
// continue button 3 s later: by about 125 s at the latest. When exactly depends on the frames,
// so the result is taken every 2 s and the first picture late enough is kept.
struct Step {
  double at;
  std::string line;
};
constexpr double kMenuShot = 6.5;
constexpr double kFirstResultShot = 92;
constexpr double kResultShotEvery = 2;
constexpr int kResultShots = 20;
constexpr int kGameSeconds = 131;
constexpr int kTimeoutSeconds = 300;
constexpr double kJudgesAfterResult = 3.5;  // the third card and the continue button, and a frame

std::string resultSlot(int k) { return "result_" + std::to_string(k) + ".png"; }
double resultSlotTime(int k) { return kFirstResultShot + k * kResultShotEvery; }

std::vector<Step> steps(const fs::path& dir) {
  auto shot = [&](const std::string& file) { return "screenshot " + (dir / file).string(); };
  std::vector<Step> out = {{kMenuShot, shot(kMenu)},
                           {7.0, "click QuickPlayButton"},
                           {10.5, shot(kSelection)},
                           {11.0, "click FightButton"},
                           {36.0, shot(kRound)}};
  for (int k = 0; k < kResultShots; ++k) out.push_back({resultSlotTime(k), shot(resultSlot(k))});
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GameRun {
  std::string skipped;        // why the game could not be run here; empty when it ran
  int code = -1;              // exit code, or -signal, or -1000 after the time-out
  std::string log;            // stdout and stderr
  std::string resultProblem;  // why no result picture was kept; empty when one was
};

// The game time at which the result screen came, from the log line of the player's loss.
std::optional<double> resultTime(const std::string& log) {
  const std::string mark = "] game fail,PelanSdk.Instance.ShowInterstitial();";
  size_t at = log.find(mark);
  if (at == std::string::npos) return std::nullopt;
  size_t open = log.rfind('[', at);
  if (open == std::string::npos) return std::nullopt;
  return std::strtod(log.c_str() + open + 1, nullptr);
}

// Keeps the first result picture taken once every judge's card is out. Game time never runs
// ahead of real time and falls behind it only on slow frames, so the lag at the end of the run
// bounds the lag at any picture.
void keepResult(GameRun& run, const fs::path& dir, double lag) {
  std::optional<double> t = resultTime(run.log);
  int chosen = -1;
  if (!t) {
    run.resultProblem = "no result in the log: the match did not end in time";
  } else {
    for (int k = kResultShots - 1; k >= 0; --k)
      if (resultSlotTime(k) >= *t + kJudgesAfterResult + lag) chosen = k;
    if (chosen < 0)
      run.resultProblem = "the result came at " + std::to_string(*t) +
                          " s of game time, too late for the last picture";
  }
  std::error_code ec;
  if (chosen >= 0 && !fs::copy_file(dir / resultSlot(chosen), dir / kResult,
                                    fs::copy_options::overwrite_existing, ec))
    run.resultProblem = "cannot keep " + resultSlot(chosen) + ": " + ec.message();
  for (int k = 0; k < kResultShots; ++k) fs::remove(dir / resultSlot(k), ec);
}

// Starts the game in its own process group, so that a time-out ends xvfb-run's children too.
GameRun runGame(const fs::path& dir) {
  GameRun run;
  std::vector<std::string> argv;
  if (!sdl_test::haveDisplay()) {
    std::string xvfbRun = sdl_test::findProgram("xvfb-run");
    if (xvfbRun.empty()) {
      run.skipped = "no DISPLAY and no xvfb-run";
      return run;
    }
    argv = {xvfbRun, "-a", "-s", "-screen 0 800x1400x24"};
  }
  // The pixels must not depend on a GPU; no sound device is needed.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  fs::remove_all(dir);
  fs::create_directories(dir / "data");  // a fresh settings file every run
  std::ofstream script(dir / "script.txt");
  for (const Step& s : steps(dir)) script << "at " << s.at << ' ' << s.line << '\n';
  script.close();
  const std::vector<std::string> game = {BOXING_BIN,
                                         "--scene",
                                         "MainMenu",
                                         "--store-int",
                                         "FirstTimeUser=1",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--script",
                                         (dir / "script.txt").string(),
                                         "--seconds",
                                         std::to_string(kGameSeconds)};
  argv.insert(argv.end(), game.begin(), game.end());

  const fs::path logPath = dir / "boxing.log";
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
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    run.log = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
    return run;
  }

  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(kTimeoutSeconds);
  auto since = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  // The first picture tells how long the program took to start: that is no lag of the game.
  double startUp = -1;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (startUp < 0 && fs::exists(dir / kMenu)) startUp = std::max(0.0, since() - kMenuShot);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGTERM);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.code = -1000;
      run.log = readFile(logPath);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  run.log = readFile(logPath);
  keepResult(run, dir, std::max(0.0, since() - std::max(startUp, 0.0) - kGameSeconds));
  return run;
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
};

class ScreenshotTest : public testing_support::GameFixture {
 protected:
  static fs::path dir() { return fs::path(BOXING_SHOTS_DIR); }

  static void SetUpTestSuite() {
    if (!run_) run_ = runGame(dir());
  }

  void SetUp() override {
    GameFixture::SetUp();
    if (!run_->skipped.empty()) GTEST_SKIP() << run_->skipped;
    // The same scene, headless: where each panel is and its colour.
    loadScene("MainMenu");
  }

  const sdl_test::Picture& picture(const std::string& file) {
    auto& p = pictures_[file];
    if (!p) {
      sdl_test::Picture pic;
      std::string why;
      if (!sdl_test::readPng((dir() / file).string(), pic, why)) {
        ADD_FAILURE() << file << ": " << why << "\nthe game's output:\n" << run_->log;
        pic = {};
      }
      p = pic;
    }
    return *p;
  }

  // The share of the object's rectangle (inside its rounded corners) drawn in its image's colour.
  double share(const sdl_test::Picture& pic, const std::string& name, double width,
               std::optional<engine::Color> colour = std::nullopt) {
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
      for (int x = x0; x < x1; ++x) hits += near(pic.at(x, y), want, kTolerance);
    return static_cast<double>(hits) / ((x1 - x0) * static_cast<double>(y1 - y0));
  }

  static inline std::optional<GameRun> run_;
  std::map<std::string, std::optional<sdl_test::Picture>> pictures_;
};

TEST_F(ScreenshotTest, TheScriptReachesEveryScreen) {
  EXPECT_EQ(run_->code, 0) << run_->log;
  // A click that finds no button means the screen it waited for never came.
  EXPECT_EQ(run_->log.find("no active button"), std::string::npos) << run_->log;
  EXPECT_EQ(run_->resultProblem, "") << run_->log;
}

TEST_F(ScreenshotTest, NoScreenshotIsBlank) {
  for (const char* file : {kMenu, kSelection, kRound, kResult}) {
    SCOPED_TRACE(file);
    const sdl_test::Picture& pic = picture(file);
    ASSERT_GE(pic.w, 360);
    ASSERT_GE(pic.h, 640);
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
      colours.insert(uint32_t(pic.rgb[i]) << 16 | uint32_t(pic.rgb[i + 1]) << 8 | pic.rgb[i + 2]);
    // A lit stage and anti-aliased text give thousands; a blank or UI-only frame a handful.
    EXPECT_GE(colours.size(), 1000u);
  }
}

TEST_F(ScreenshotTest, PanelsAreDrawnWhereTheSceneShowsThem) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(std::string(c.shot) + ": " + c.object);
    const sdl_test::Picture& pic = picture(c.shot);
    if (pic.w == 0) continue;
    double s = share(pic, c.object, c.width);
    if (c.expect == Expect::Shown)
      EXPECT_GE(s, kShown) << "not drawn where the scene puts it";
    else
      EXPECT_LE(s, kHidden) << "drawn, but it belongs to another screen";
  }
}

TEST_F(ScreenshotTest, ResultSaysWhoWon) {
  const sdl_test::Picture& pic = picture(kResult);
  ASSERT_GT(pic.w, 0);
  // The two verdicts share one place; the passive player loses, so only the loss is written.
  auto colourOf = [&](const char* name) { return obj(name).getComponent<engine::Label>()->color; };
  EXPECT_GE(share(pic, "EnemywinText", 1, colourOf("EnemywinText")), 0.03);
  EXPECT_LE(share(pic, "EnemywinText", 1, colourOf("PlayerwinText")), 0.002);
}

}  // namespace
