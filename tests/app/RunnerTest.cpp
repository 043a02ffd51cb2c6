/*
 * Runs the game through app::run with hand-made options, then judges it by exit code, by the text
 * on the two output streams and by what a stub window counted. Smaller tests feed the stop rule,
 * the log line format and the store dump directly. The window runs use the fixed clock of 60
 * frames a second, so frame counts can be compared exactly whatever the machine's speed. Data goes
 * to temporary folders, and tests that damage assets work on a copy.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

struct StopCase {
  std::string what;
  std::optional<double> seconds;
  // Turns on the rule that ends a run after a long pause; without it a paused run goes on.
  bool watchPause;
  std::vector<float> scales;  // time scale of each frame in turn, repeated to the end
  int frames;                 // frames offered
  int stopsAfter;             // frames run when the rule stops; -1: never
  bool told;                  // the stop comes with a message
};

// `paused` frames at time scale 0, then one at 1.
std::vector<float> pausedThenMoving(int paused) {
  std::vector<float> v(paused, 0.f);
  v.push_back(1);
  return v;
}

// Game time and pause time are counted apart. Seven seconds at 60 frames a second end on frame
// 420. A pause must last 600 s of run time, which is 36000 frames, because game time stands still
// at scale 0. The broken pause has 35999 still frames and then a moving one, so the count starts
// again one frame short of the limit.
TEST(StopRule, EndsAtTheGameTimeOrAfterALongPause) {
  const std::vector<StopCase> cases = {
      {"seven seconds", 7.0, true, {1}, 1000, 420, false},
      {"no limit runs on", std::nullopt, true, {1}, 50000, -1, false},
      {"paused ten minutes", std::nullopt, true, {0}, 40000, 36000, true},
      {"paused with a limit that game time never reaches", 7.0, true, {0}, 40000, 36000, true},
      {"a window can stay paused", std::nullopt, false, {0}, 40000, -1, false},
      {"a pause broken by a moving frame starts again", std::nullopt, true, pausedThenMoving(35999),
       40000, -1, false},
      {"slow motion is not a pause", std::nullopt, true, {0.01f}, 40000, -1, false},
  };
  for (const StopCase& c : cases) {
    // A new rule per case, because it carries the pause counted so far from one frame to the next.
    app::StopRule rule(c.seconds, c.watchPause);
    double gameTime = 0;
    int stoppedAt = -1;
    std::string why;
    for (int f = 0; f < c.frames; ++f) {
      float scale = c.scales[f % c.scales.size()];
      // The step is rounded to float before it is added. The float nearest 1/60 lies slightly
      // above it, so 420 steps add up to just over 7 and the limit is met on frame 420, not one
      // later.
      gameTime += static_cast<float>(kFrame * scale);
      if (rule.afterFrame(gameTime, scale, kFrame, why)) {
        stoppedAt = f + 1;
        break;
      }
    }
    EXPECT_EQ(stoppedAt, c.stopsAfter) << c.what;
    EXPECT_EQ(!why.empty(), c.told) << c.what << ": " << why;
    if (c.told) {
      EXPECT_NE(why.find("paused"), std::string::npos) << why;
    }
  }
}

// Times are rounded to three decimals, so 0.0125 prints as 0.013. Line breaks in the text turn
// into spaces, which keeps an entry on one line: the newline and the trailing carriage return each
// become one space.
TEST(RunOutput, OneLinePerLogEntry) {
  EXPECT_EQ(app::formatLogLine(6.0000005, "yes"), "[6.000] yes");
  EXPECT_EQ(app::formatLogLine(0.0125, "a"), "[0.013] a");
  EXPECT_EQ(app::formatLogLine(61.5, "two\nlines\r"), "[61.500] two lines ");
}

TEST(RunOutput, StoreDumpIsOneJsonObject) {
  store::SettingsStore s;
  s.setInt("TotalCoins", 300);
  s.setInt("neg", -2);
  s.setString("date", "2024-01-02");
  s.setString("quote", "say \"hi\"\n");
  // The explicit length passes just these two bytes, neither of which can occur in UTF-8. The JSON
  // library throws by default when it writes such a string, so the dump has to handle it and still
  // give a string.
  s.setString("raw", std::string("\xff\xfe", 2));  // not UTF-8
  std::string dumped = app::storeJson(s);
  EXPECT_EQ(dumped.find('\n'), std::string::npos) << dumped;
  nlohmann::json j = nlohmann::json::parse(dumped);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.size(), 5u);
  EXPECT_TRUE(j["TotalCoins"].is_number_integer());
  EXPECT_EQ(j["TotalCoins"], 300);
  EXPECT_EQ(j["neg"], -2);
  EXPECT_EQ(j["date"], "2024-01-02");
  EXPECT_EQ(j["quote"], "say \"hi\"\n");
  EXPECT_TRUE(j["raw"].is_string());
  EXPECT_EQ(app::storeJson(store::SettingsStore()), "{}");
}

TEST(RunAutoplay, AMatchThatOutlastsTheLimitPrintsATimeoutAndExitsWithOne) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "boxing-runner-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  app::RunSetup setup;
  setup.options.headless = true;
  setup.options.dataDir = dir;
  setup.options.seed = 3;
  setup.options.autoplay = app::AutoplayMode::Guard;
  setup.assetsDir = BOXING_ASSETS_DIR;
  setup.autoplayLimit = 40;  // the walk-in is over, the first round is not
  std::ostringstream out, err;
  const int code = app::run(setup, out, err);
  // Removed before the checks, so that a failing ASSERT below, which leaves the test at once, does
  // not leave the folder behind.
  fs::remove_all(dir);

  EXPECT_EQ(code, 1) << err.str();
  EXPECT_NE(err.str().find("40 s"), std::string::npos) << err.str();
  std::string last, line;
  for (std::istringstream in(out.str()); std::getline(in, line);) last = line;
  // With exceptions turned off, bad text yields a discarded value that is no object, so the ASSERT
  // reports it together with the output.
  nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
  ASSERT_TRUE(j.is_object()) << out.str();
  EXPECT_EQ(j.value("result", ""), "timeout");
  EXPECT_EQ(j.value("rounds", -1), 1);
  EXPECT_NEAR(j.value("game_seconds", 0.0), 40, 0.05);
}

// A window that draws nothing: it only notes the game time of each screenshot.
class CountingWindow : public app::Frontend {
 public:
  // Must come before the first screenshot, as saveScreenshot reads the time through this pointer.
  // The window does not own the engine.
  void attach(engine::Engine& e) override { engine_ = &e; }
  bool pollEvents(engine::Engine&) override {
    ++polls;
    return true;
  }
  bool saveScreenshot(const std::string&, std::string&) override {
    shotsAt.push_back(engine_->time());
    return true;
  }
  int polls = 0;
  std::vector<double> shotsAt;

 private:
  engine::Engine* engine_ = nullptr;
};

TEST(RunWindow, OnTheFixedClockTheWindowStepsLikeAHeadlessRun) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "boxing-runner-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  CountingWindow window;
  app::RunSetup setup;
  setup.options.fixedStep = true;
  setup.options.dataDir = dir;
  setup.options.seed = 3;
  setup.options.seconds = 2;
  setup.options.scene = "MainMenu";
  setup.script = app::parseScript("at 1.5 screenshot a.png\n", "s.txt");
  setup.assetsDir = BOXING_ASSETS_DIR;
  setup.window = &window;
  std::ostringstream out, err;
  const int code = app::run(setup, out, err);
  fs::remove_all(dir);

  EXPECT_EQ(code, 0) << err.str();
  // 2 s of game time in 120 frames, however fast the frames were; the screenshot at the
  // script's time to the frame.
  EXPECT_EQ(window.polls, 120);
  ASSERT_EQ(window.shotsAt.size(), 1u);
  // The tolerance is far below a frame of 1/60 s, so a screenshot taken one frame early or late
  // fails.
  EXPECT_NEAR(window.shotsAt[0], 1.5, 1e-6);
}

// A window in which the game stays paused: every poll sets the time scale to 0. It closes
// itself after `closeAfter` polls, so a run that never stops ends the test anyway.
class PausedWindow : public app::Frontend {
 public:
  explicit PausedWindow(int closeAfter) : closeAfter_(closeAfter) {}
  void attach(engine::Engine&) override {}
  bool pollEvents(engine::Engine& e) override {
    e.setTimeScale(0);
    // With closeAfter 37000 the first 37000 polls return true and the next returns false, so a
    // window that closes itself has counted 37001.
    return ++polls <= closeAfter_;
  }
  bool saveScreenshot(const std::string&, std::string&) override { return true; }
  int polls = 0;

 private:
  int closeAfter_;
};

// In a window the pause rule depends on seconds being set: with 5 s the run stops after its long
// pause, without it the pause lasts until the window closes. Both ends give exit code 0, so the
// message and the poll count tell them apart.
TEST(RunWindow, AWindowRunWithSecondsLeftPausedStopsLikeAHeadlessOne) {
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  struct Case {
    const char* what;
    std::optional<double> seconds;
    bool stops;  // by the pause rule, before the window closes
  };
  const Case cases[] = {
      {"told to end after 5 s", 5.0, true},
      {"a player's own window may stay paused", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PausedWindow window(37000);
    app::RunSetup setup;
    setup.options.fixedStep = true;
    setup.options.dataDir = (dir.path() / "data").string();
    setup.options.seed = 3;
    setup.options.seconds = c.seconds;
    setup.options.scene = "DevTest";
    setup.assetsDir = BOXING_ASSETS_DIR;
    setup.window = &window;
    std::ostringstream out, err;
    EXPECT_EQ(app::run(setup, out, err), 0) << err.str();
    EXPECT_EQ(err.str().find("paused for 600 s") != std::string::npos, c.stops) << err.str();
    // 600 s of run time at 60 frames a second.
    EXPECT_EQ(window.polls, c.stops ? 36000 : 37001);
  }
}

// A second game on a folder in use plays on without saving. The message reaches err with and
// without a window; the toast, found in the log on out, appears only with one.
TEST(RunWindow, SavingOffIsShownInTheWindowOnceInTheWordsOfTheMessage) {
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string data = (dir.path() / "data").string();
  // The first game on this folder is still running.
  auto first = store::SettingsStore::open(app::settingsFile(data));
  // Committed so that 600 is in the file before the second game opens it; first stays open through
  // both runs to keep the folder in use.
  first->setInt("TotalCoins", 600);
  first->commit();
  for (bool withWindow : {true, false}) {
    SCOPED_TRACE(withWindow ? "window" : "headless");
    CountingWindow window;
    app::RunSetup setup;
    setup.options.fixedStep = true;
    setup.options.headless = !withWindow;
    setup.options.dataDir = data;
    setup.options.seed = 3;
    setup.options.seconds = 8;
    setup.options.scene = "MainMenu";
    // A write of the number 5, not text. It gives the second game something to save, so finding
    // 600 at the end shows that it did not reach the file.
    setup.options.storeWrites = {{"TotalCoins", {false, 5, {}}}};
    setup.assetsDir = BOXING_ASSETS_DIR;
    setup.window = withWindow ? &window : nullptr;
    std::ostringstream out, err;
    EXPECT_EQ(app::run(setup, out, err), 0) << err.str();
    const std::string words = "settings: " + app::settingsFile(data) +
                              " is in use by another game; playing on its values, saving is off";
    EXPECT_NE(err.str().find("boxing: " + words + "\n"), std::string::npos) << err.str();
    size_t toasts = 0;
    // Each search starts one character after the last hit, so a repeated toast is counted too. The
    // leading bracket ties the match to the end of a log line's time stamp.
    for (size_t at = out.str().find("] Toast: " + words + "\n"); at != std::string::npos;
         at = out.str().find("] Toast: " + words + "\n", at + 1))
      ++toasts;
    EXPECT_EQ(toasts, withWindow ? 1u : 0u) << out.str();
  }
  EXPECT_EQ(first->getInt("TotalCoins"), 600);
  first.reset();
  EXPECT_EQ(store::SettingsStore::open(app::settingsFile(data))->getInt("TotalCoins"), 600)
      << "the second game wrote nothing";
}

// Bad names in options end the run with code 2 before the data folder is made. Opening a pipe for
// reading blocks while it has no writer, and /dev/zero never ends, so the refusal has to come from
// the file's type and not from reading it.
TEST(RunOptions, FilesAndScenesNamedByOptionsAreCheckedFirst) {
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir.path() / "big.xml";
  std::ofstream(big).close();
  fs::resize_file(big, (1u << 20) + 1);  // sparse: the size is what counts
  struct Case {
    std::string scene, setupFile;
    std::string message;
  };
  const Case cases[] = {
      {"NoSuchScene", "", "--scene: no scene named NoSuchScene in "},
      {"MainMenu", fifo.string(), "--setup: " + fifo.string() + " is not a regular file"},
      {"MainMenu", "/dev/zero", "--setup: /dev/zero is not a regular file"},
      {"MainMenu", big.string(), "--setup: " + big.string() + " is larger than 1 MiB"},
      {"MainMenu", (dir.path() / "none.xml").string(),
       "--setup: " + (dir.path() / "none.xml").string() + " cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    app::RunSetup setup;
    setup.options.headless = true;
    setup.options.dataDir = (dir.path() / "data").string();
    setup.options.seconds = 1;
    setup.options.scene = c.scene;
    setup.options.setupFile = c.setupFile;
    setup.assetsDir = BOXING_ASSETS_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(app::run(setup, out, err), 2) << err.str();
    EXPECT_EQ(err.str().rfind("boxing: " + c.message, 0), 0u) << err.str();
    EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing is written before the options hold";
  }
}

// The broken scene is loaded after the start, so the run ends with 1, unlike the 2 for a bad
// --scene. The number 1e999 is beyond the largest double, about 1.8e308.
TEST(RunScenes, AMainSceneRefusedDuringPlayEndsTheRunWithOne) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path assets = dir.path() / "assets";
  fs::copy(BOXING_ASSETS_DIR, assets, fs::copy_options::recursive);
  struct Case {
    const char* name;
    std::string mainMenu;
    std::string message;
  };
  const Case cases[] = {
      {"a number too large for JSON", R"({"objects": [{"name": "M", "position": [0, 1e999, 0]}]})",
       "scenes/MainMenu.json: object 'M': field 'position': not valid JSON"},
      {"an unknown component", R"({"objects": [{"name": "M", "components": [{"type": "Nope"}]}]})",
       "scenes/MainMenu.json: object 'M': unknown component 'Nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the run reads it.
    std::ofstream(assets / "scenes" / "MainMenu.json", std::ios::trunc) << c.mainMenu;
    app::RunSetup setup;
    setup.options.headless = true;
    setup.options.dataDir = (dir.path() / "data").string();
    setup.options.seconds = 30;  // the splash hands over long before
    setup.assetsDir = assets.string();
    std::ostringstream out, err;
    EXPECT_EQ(app::run(setup, out, err), 1) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST(RunScenes, ADamagedCatalogueStopsTheStartNamingTheFileClipAndField) {
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path assets = dir.path() / "assets";
  fs::copy(BOXING_ASSETS_DIR, assets, fs::copy_options::recursive);
  struct Case {
    fs::path file;
    std::string text, message;
  };
  const Case cases[] = {
      {"audio/clips.json", "[]", "audio/clips.json: expected an object"},
      {"audio/clips.json", R"({"clips": {"bell_end": {"length": 1e9, "synth": "bell"}}})",
       "audio/clips.json: clip 'bell_end': field 'length': 1000000000.0 is out of range"},
      {"animations/ui.json", R"({"clips": {"Title": {"loop": "no"}}})",
       "animations/ui.json: clip 'Title': field 'loop': expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Read before the overwrite and put back at the end of the loop. Otherwise the damaged audio
    // catalogue would still be there in the third case, and its error could come up instead of the
    // animation one.
    const std::string original = [&] {
      std::ifstream in(assets / c.file);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    std::ofstream(assets / c.file, std::ios::trunc) << c.text;
    app::RunSetup setup;
    setup.options.headless = true;
    setup.options.dataDir = (dir.path() / "data").string();
    setup.options.seconds = 1;
    setup.assetsDir = assets.string();
    std::ostringstream out, err;
    EXPECT_EQ(app::run(setup, out, err), 1) << err.str();
    EXPECT_NE(err.str().find("cannot start the engine: " + c.message), std::string::npos)
        << err.str();
    std::ofstream(assets / c.file, std::ios::trunc) << original;
  }
}

}  // namespace
