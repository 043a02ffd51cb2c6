// Runs the built program as a player or a script would, each run in its own data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestServer.h"

// POSIX leaves this declaration to the program. runProgram builds the child's environment from it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A final newline adds no empty line: "a\nb\n" gives two entries, and empty text gives none. Blank
// lines in the middle are kept, so counts of lines include them.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The whole line has to match, time stamp included, so this fits events whose moment is fixed,
// such as "[6.000] yes".
bool hasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : lines(text))
    if (l == line) return true;
  return false;
}

// For log lines whose time is not part of the check. The size test comes first because the
// subtraction after it would wrap around on a line shorter than the tail.
bool hasLineEndingWith(const std::string& text, const std::string& tail) {
  for (const std::string& l : lines(text))
    if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  return false;
}

// What one finished run left behind. The texts are copies, so a later run in the same test does
// not change them.
struct Outcome {
  int code = -1;  // exit code, or -signal
  std::string out, err;
  // The --dump-store object: the last line of stdout.
  nlohmann::json store() const {
    std::vector<std::string> l = lines(out);
    if (l.empty()) return nullptr;
    // Parsing without exceptions: a last line that is no JSON gives a discarded value. Neither
    // that nor the null above is an object, which is why tests assert is_object() before value(),
    // which throws on other types.
    return nlohmann::json::parse(l.back(), nullptr, false);
  }
};

class BoxingRun : public ::testing::Test {
 protected:
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string. The
  // data folder is only named here, not created: some tests take its absence as proof that a
  // refused run wrote nothing.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "boxing-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    data_ = tmp_ / "data";
  }
  // The error_code form keeps a failed clean-up from throwing out of the fixture.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(tmp_, ec);
  }

  fs::path writeScript(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a child opens the file.
    fs::path p = tmp_ / name;
    std::ofstream(p) << text;
    return p;
  }

  // Runs the program with `args`. With `stopWhen`, sends SIGTERM once it holds (polled).
  Outcome run(std::vector<std::string> args, const std::function<bool()>& stopWhen = {}) {
    args.insert(args.begin(), BOXING_BIN);
    return runProgram(std::move(args), stopWhen);
  }
  // Runs args[0] with the rest.
  Outcome runProgram(std::vector<std::string> args, const std::function<bool()>& stopWhen = {}) {
    // Output goes to files rather than pipes, so a talkative child cannot block on a full pipe
    // while the test waits for its end. The names are reused by each run and truncated on opening.
    fs::path outFile = tmp_ / "stdout", errFile = tmp_ / "stderr";
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until execve has
    // used them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No display for the child, whatever the machine has: the window mode must fall back.
    std::vector<std::string> envText;
    // Entries are matched with their = sign, so a variable whose name merely begins with DISPLAY
    // is passed on.
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
          v.rfind("SDL_VIDEODRIVER=", 0) == 0)
        continue;
      envText.push_back(v);
    }
    // Inherited values of this variable were dropped above, so the child sees just this one.
    envText.push_back("SDL_VIDEODRIVER=no-such-driver");
    std::vector<char*> envp;
    // Pointers are taken once envText is complete, since a growing vector would move its strings.
    for (std::string& v : envText) envp.push_back(v.data());
    envp.push_back(nullptr);

    // The argument and environment arrays are ready before the fork, which leaves the child little
    // but system calls until it becomes the program.
    pid_t pid = fork();
    if (pid == 0) {
      int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // _exit skips the exit handlers and stream buffers copied from the test process. Code 126
      // means the output files could not be opened, 127 below that the program could not be
      // started.
      if (o < 0 || e < 0) _exit(126);
      dup2(o, 1);
      dup2(e, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    Outcome r;
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      // The code is still -1 here, so a test expecting an exit code fails as well.
      return r;
    }
    int status = 0;
    if (stopWhen) {
      // Polling ends when the condition holds, after 60 s, or when the child exits by itself. The
      // signal follows even if the condition was never met, so the test goes on to its own checks
      // instead of waiting forever.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!stopWhen() && std::chrono::steady_clock::now() < deadline &&
             waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      kill(pid, SIGTERM);
      // A run that ignores the signal is a failure, not a hung test.
      auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > grace) {
          ADD_FAILURE() << "still running 20 s after SIGTERM";
          kill(pid, SIGKILL);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // Without stopWhen this is the wait for the child's end. If a poll above has collected the
    // child already, the call fails and status keeps what that poll stored. After SIGKILL it
    // collects the killed child.
    waitpid(pid, &status, 0);
    // An exit with 2 gives 2, while a death by signal 9 gives -9, so the two cannot be confused.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
  }

  // The seed is fixed and the data folder is the same for each call within a test, so a second run
  // finds the settings the first one stored. Options in more come last.
  std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> a = {"--headless", "--data-dir", data_.string(), "--seed", "3"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }

  fs::path tmp_, data_;
};

// Two launches on one data folder. The first finds no FirstTimeUser and leaves it at 1, which is
// what lets the second reach the main menu's title.
TEST_F(BoxingRun, FirstLaunchStartsTheTutorialAndTheNextShowsTheMainMenu) {
  // The back key at 6.5 s finds no main menu during the tutorial.
  fs::path esc = writeScript("esc.txt", "at 6.5 key escape\n");
  Outcome first = run(headless(
      {"--scene", "MainMenu", "--seconds", "7", "--dump-store", "--script", esc.string()}));
  ASSERT_EQ(first.code, 0) << first.err;
  // The key press is tested by what is missing: no title line, and no quit request such as the
  // same press brings on the main menu.
  EXPECT_FALSE(hasLineEndingWith(first.out, "] yes")) << first.out;
  EXPECT_FALSE(hasLineEndingWith(first.out, "PelanSdk.Instance.OnQuitGame()")) << first.out;
  nlohmann::json st = first.store();
  ASSERT_TRUE(st.is_object()) << first.out;
  EXPECT_EQ(st.value("FirstTimeUser", -1), 1);
  EXPECT_TRUE(fs::exists(data_ / "settings.sqlite"));

  // No --store-int here: the launch counts as a returning one through the stored value alone.
  Outcome second = run(headless({"--scene", "MainMenu", "--seconds", "7"}));
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_TRUE(hasLine(second.out, "[6.000] yes")) << second.out;
}

// Without --scene the run begins at the splash, so the title's exact time is not fixed, and the
// stamp is read from the log instead.
TEST_F(BoxingRun, ByDefaultTheSplashLeadsToTheMainMenu) {
  Outcome r = run(headless({"--seconds", "20", "--store-int", "FirstTimeUser=1", "--dump-store"}));
  ASSERT_EQ(r.code, 0) << r.err;
  // Stays at -1, which fails the check below, if the title never shows. Otherwise the last match
  // counts: substr(1) drops the bracket and stod stops at the next one, so "[7.250] yes" gives
  // 7.25.
  double title = -1;
  const std::string tail = "] yes";
  for (const std::string& l : lines(r.out))
    if (l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
      title = std::stod(l.substr(1));
  EXPECT_GE(title, 6.0) << "the main menu's title, 6 s after the main scene loaded\n" << r.out;
  nlohmann::json st = r.store();
  ASSERT_TRUE(st.is_object()) << r.out;
  EXPECT_EQ(st.value("SceneLoadCount", -1), 1) << "the splash scene ran";
}

// The counterpart of the press during the tutorial. It comes at 6.5 s, after the menu is up, and
// the request is expected with that very time stamp.
TEST_F(BoxingRun, TheBackKeyOnTheMainMenuAsksToQuit) {
  fs::path esc = writeScript("esc.txt", "# the main menu shows at 5 s\nat 6.5 key escape\n");
  Outcome r = run(headless({"--scene", "MainMenu", "--seconds", "7", "--store-int",
                            "FirstTimeUser=1", "--script", esc.string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(hasLine(r.out, "[6.000] yes")) << "a stored 1 is a returning launch\n" << r.out;
  EXPECT_TRUE(hasLine(r.out, "[6.500] PelanSdk.Instance.OnQuitGame()")) << r.out;
}

TEST_F(BoxingRun, QuittingFromTheDialogEndsWithZeroAndKeepsTheCoins) {
  // The screenshot line at 30 s would say it was skipped: it is never reached.
  fs::path quit =
      writeScript("quit.txt", "at 6.5 key escape\nat 7 click QuitYes\nat 30 screenshot late.png\n");
  // The 60 s are an upper limit. The script's click at 7 s should end the run long before it, and
  // the silence about the screenshot shows that it did.
  Outcome r =
      run(headless({"--scene", "MainMenu", "--seconds", "60", "--store-int", "FirstTimeUser=1",
                    "--store-int", "TotalCoins=1234", "--script", quit.string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("late.png"), std::string::npos) << "ended by the button\n" << r.err;
  // A fresh process reads the balance back, so the coins must have reached the file before the
  // first one ended.
  Outcome next = run(headless({"--seconds", "0.1", "--dump-store"}));
  EXPECT_EQ(next.store().value("TotalCoins", -1), 1234);
}

TEST_F(BoxingRun, StoreWritesComeBeforeTheSceneAndAreKept) {
  // TotalCoins is given twice to pin the order: options apply from left to right, so 300 replaces
  // 250. The quotes in the note check that the dump escapes text properly.
  Outcome r = run(headless({"--seconds", "0.5", "--store-int", "TotalCoins=250", "--store-text",
                            "note=a \"b\"", "--store-int", "TotalCoins=300", "--dump-store"}));
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json st = r.store();
  ASSERT_TRUE(st.is_object()) << r.out;
  EXPECT_EQ(st.value("TotalCoins", -1), 300);
  EXPECT_EQ(st.value("note", ""), "a \"b\"");

  // No store options this time, so the 300 can only come from the file.
  Outcome again = run(headless({"--seconds", "0.5", "--dump-store"}));
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.store().value("TotalCoins", -1), 300) << again.out;
}

// A refusal has one form: exit code 2, a single line on stderr that names the culprit, and nothing
// on stdout.
TEST_F(BoxingRun, BadArgumentsAndScriptLinesExitWithTwo) {
  fs::path bad = writeScript("bad.txt", "at 1 key escape\nat 2 jump\n");
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The cases cover a value that is no number, an unknown option, a scene name with a path in it,
  // a date the calendar lacks, and two script errors. In bad.txt the first line is valid and the
  // second is not, hence ":2:".
  const std::vector<Case> cases = {
      {headless({"--seconds", "soon"}), "--seconds"},
      {headless({"--frobnicate"}), "--frobnicate"},
      {headless({"--scene", "../MainMenu"}), "--scene"},
      {headless({"--today", "2026-02-30", "--seconds", "1"}), "--today"},
      {headless({"--script", bad.string()}), bad.string() + ":2:"},
      {headless({"--script", (tmp_ / "missing.txt").string()}), "missing.txt"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.fragment;
    EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // Checked after all the cases, as one run that got as far as opening its store would have left
  // the folder behind.
  EXPECT_FALSE(fs::exists(data_)) << "a refused run leaves the settings alone";
}

// The day of the daily check is the one asked for: a year on, the same date is a new day, and
// the workouts are there again.
TEST_F(BoxingRun, TodayPicksTheDayOfTheDailyCheck) {
  // The steps build on one another through the shared store and must keep their order. The run
  // before them stores 2026-12-30, so the first step finds the same day and the workouts stay at
  // 0. The second is a year on and sets them to 1. The third repeats its date, and they stay at 0
  // again.
  struct Step {
    const char* today;
    const char* logLine;
    int year;
    int workouts;  // what each workout's key holds after the check
  } steps[] = {
      {"2026-12-30", "] SAmeDay", 2026, 0},
      {"2027-12-30", "] Takereward", 2027, 1},
      {"2027-12-30", "] SAmeDay", 2027, 0},
  };
  Outcome fresh = run(headless({"--scene", "MainMenu", "--seconds", "7", "--store-int",
                                "FirstTimeUser=1", "--today", "2026-12-30", "--dump-store"}));
  ASSERT_EQ(fresh.code, 0) << fresh.err;
  // The logged clock starts at midnight of the day asked for. The seconds are left out of the
  // comparison.
  EXPECT_NE(fresh.out.find("] 2026-12-30 00:00:"), std::string::npos) << fresh.out;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.today);
    // Each run sets the workouts to 0 before the scene, so a 1 afterwards was put there by this
    // run's daily check and is not left over from an earlier one.
    Outcome r = run(headless({"--scene", "MainMenu", "--seconds", "7", "--today", s.today,
                              "--store-int", "WeightLift=0", "--store-int", "punchbaglift=0",
                              "--store-int", "Sandbag=0", "--dump-store"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLineEndingWith(r.out, s.logLine)) << r.out;
    const nlohmann::json st = r.store();
    // Month and day are the same in each step. Only the year tells a new day from the old one.
    EXPECT_EQ(st.value("Month", 0), 12);
    EXPECT_EQ(st.value("Day", 0), 30);
    EXPECT_EQ(st.value("Year", 0), s.year);
    for (const char* key : {"WeightLift", "punchbaglift", "Sandbag"})
      EXPECT_EQ(st.value(key, -1), s.workouts) << key;
  }
}

// The name is well formed, unlike "../MainMenu", so it is refused for not being found. It still
// counts as a bad option, with code 2, and not as a failed run.
TEST_F(BoxingRun, ASceneNamedByTheOptionThatDoesNotExistIsABadOption) {
  Outcome r = run(headless({"--scene", "NoSuchScene", "--seconds", "1"}));
  EXPECT_EQ(r.code, 2);
  // rfind with position 0 tests the beginning of the text. The folder that follows is not
  // compared.
  EXPECT_EQ(r.err.rfind("boxing: --scene: no scene named NoSuchScene in ", 0), 0u) << r.err;
  EXPECT_FALSE(fs::exists(data_)) << "nothing written";
}

TEST_F(BoxingRun, AnInstalledGameRunsFromWhereverItsFolderIsMoved) {
  const fs::path first = tmp_ / "first", moved = tmp_ / "moved";
  // Installs from the build folder with CMake itself, so the program has to be built before this
  // test runs.
  Outcome install =
      runProgram({BOXING_CMAKE, "--install", BOXING_BUILD_DIR, "--prefix", first.string()});
  ASSERT_EQ(install.code, 0) << install.out << install.err;
  ASSERT_TRUE(fs::is_regular_file(first / "bin" / "boxing"));
  ASSERT_TRUE(fs::is_regular_file(first / "share" / "boxing" / "scenes" / "Splash.json"));
  // After the rename the install prefix no longer exists. A program that held on to that path
  // would not find its scenes.
  fs::rename(first, moved);
  const std::string bin = (moved / "bin" / "boxing").string();
  // A returning player's launch, which shows the main menu's title at 6 s.
  auto launch = [&](std::vector<std::string> more) {
    // The data folder stays outside the installed one, so moving the game does not touch its
    // settings.
    std::vector<std::string> a =
        headless({"--scene", "MainMenu", "--seconds", "7", "--store-int", "FirstTimeUser=1"});
    a.insert(a.end(), more.begin(), more.end());
    a.insert(a.begin(), (moved / "bin" / "boxing").string());
    return runProgram(a);
  };

  Outcome r = launch({});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(hasLine(r.out, "[6.000] yes")) << r.out;

  // What it read was its own copy: with the copy gone it says where it looked ...
  fs::rename(moved / "share" / "boxing", tmp_ / "assets");
  // Code 1 sets missing assets apart from a bad option, which gives 2. The message has to name
  // both the folder it tried and the option that helps.
  r = launch({});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find((moved / "share" / "boxing").string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--assets"), std::string::npos) << r.err;

  // ... and --assets points it anywhere.
  r = launch({"--assets", (tmp_ / "assets").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(hasLine(r.out, "[6.000] yes")) << r.out;
}

// The file is 4096 bytes of x, which is no SQLite database. The game has to start with a new store
// and keep the old bytes under another name rather than delete them.
TEST_F(BoxingRun, ASettingsFileThatIsNoDatabaseIsMovedAside) {
  fs::create_directories(data_);
  const std::string junk(4096, 'x');
  std::ofstream(data_ / "settings.sqlite") << junk;
  Outcome r = run(headless({"--scene", "MainMenu", "--seconds", "1", "--dump-store"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("moved it to"), std::string::npos) << r.err;
  int aside = 0;
  for (const auto& f : fs::directory_iterator(data_)) {
    // Only the beginning of the new name is fixed, so the folder is searched for it. Exactly one
    // such file may appear.
    if (f.path().filename().string().rfind("settings.sqlite.broken-", 0) == 0) {
      ++aside;
      EXPECT_EQ(readFile(f.path()), junk);
    }
  }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(r.store().value("FirstTimeUser", -1), 1) << "the game went on as a first launch";
}

// A child killed by SIGTERM would give -15, so the code 0 shows that the program caught the signal
// and ended in its own way. The dump on stdout has to come after that.
TEST_F(BoxingRun, TerminationEndsCleanlyAndKeepsTheSettings) {
  fs::path file = data_ / "settings.sqlite";
  // Without --seconds the run goes on until stopped; the store file exists once it started.
  Outcome r = run(headless({"--store-int", "TotalCoins=77", "--dump-store"}),
                  [&] { return fs::exists(file); });
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.store().value("TotalCoins", -1), 77) << r.out;

  // The store is read again by a new process, which shows that the stopped run had saved it.
  Outcome again = run(headless({"--seconds", "0.1", "--dump-store"}));
  EXPECT_EQ(again.store().value("TotalCoins", -1), 77) << again.out;
}

TEST_F(BoxingRun, WithoutADisplayTheWindowModeRunsHeadlessForAMinute) {
  // headless() is not used, since it would add the option that this test leaves out. There is no
  // --seconds and no stopWhen either, so the test ends only because the program sets itself a
  // limit.
  Outcome r =
      run({"--data-dir", data_.string(), "--scene", "MainMenu", "--store-int", "FirstTimeUser=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("60 s"), std::string::npos) << r.err;
  EXPECT_TRUE(hasLine(r.out, "[6.000] yes")) << r.out;
}

// Matches as hasLineEndingWith does, but counts, for events that must happen a given number of
// times.
int countLinesEndingWith(const std::string& text, const std::string& tail) {
  int n = 0;
  for (const std::string& l : lines(text))
    if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) ++n;
  return n;
}

// With no video to show, the request for double coins is still made, as the GOLD X2 line tells,
// but brings the toast and no second payment.
TEST_F(BoxingRun, AutoplayWithoutAReadyVideoShowsTheToastAndPaysTheWinOnly) {
  Outcome r = run({"--headless", "--data-dir", data_.string(), "--seed", "3", "--store-int",
                   "TotalCoins=500", "--autoplay", "--ads", "none"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(hasLineEndingWith(r.out, "] GOLD X2"));
  EXPECT_TRUE(hasLineEndingWith(r.out, "] Toast: Sorry,video is not ready ,please wait !"));
  nlohmann::json j = nlohmann::json::parse(lines(r.out).back(), nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["result"], "win");
  // Compared with coins_before and not with the 500 stored, because the day's reward may raise the
  // balance before the fight.
  EXPECT_EQ(j["coins_after"].get<int>(), j["coins_before"].get<int>() + 300);
}

// Takes the real values from the game's own services file and searches both output streams of two
// runs for each of them.
TEST_F(BoxingRun, NoAccountIdentifierReachesTheLog) {
  std::ifstream f(std::string(BOXING_ASSETS_DIR) + "/publisher/services.txt");
  std::vector<std::string> secrets;
  for (std::string line; std::getline(f, line);) {
    size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    std::string key = line.substr(0, line.find_first_of(" =")), value = line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(' '));
    // Three ad units and the other three keys make the six expected below. The package and store
    // addresses are left out.
    if (key.rfind("ad_unit", 0) == 0 || key == "video_game_id" || key == "attribution_dev_key" ||
        key == "developer_id")
      secrets.push_back(value);
  }
  // Guards the search: had the file not been read, the list would be empty and the loops below
  // would pass without checking anything.
  ASSERT_EQ(secrets.size(), 6u);
  // A played match with its videos, interstitial and the quit dialog's store pages.
  fs::path script = writeScript("pages.txt",
                                "at 6.5 key escape\nat 7 click QuitMore\nat 7.5 click QuitRate\n");
  Outcome menu = run(headless({"--scene", "MainMenu", "--seconds", "9", "--store-int",
                               "FirstTimeUser=1", "--script", script.string()}));
  Outcome match = run({"--headless", "--data-dir", data_.string(), "--seed", "3", "--autoplay"});
  ASSERT_EQ(menu.code, 0) << menu.err;
  ASSERT_EQ(match.code, 0) << match.err;
  // Shows that the quit dialog did open a page, so the menu run really went through the code that
  // logs addresses.
  EXPECT_NE(menu.out.find("open url: https://"), std::string::npos) << menu.out;
  for (const std::string& s : secrets)
    for (const Outcome* o : {&menu, &match}) {
      EXPECT_EQ(o->out.find(s), std::string::npos) << s;
      EXPECT_EQ(o->err.find(s), std::string::npos) << s;
    }
}

// Each mode goes through the same checks of form, time, knock-downs and coins first, then through
// its own check of how the match went. The table holds what differs.
TEST_F(BoxingRun, AutoplayEndsEachModeWithItsResultLine) {
  struct Case {
    std::vector<std::string> mode;  // the words after --autoplay
    std::string seed;
    bool returning;  // the launch is a returning one already
    std::function<void(const nlohmann::json&, const std::string& out)> check;
  };
  const std::vector<Case> cases = {
      {{},  // fights by default; this seed gives a win
       "3",
       false,
       [](const nlohmann::json& j, const std::string&) {
         EXPECT_EQ(j["result"], "win");
         EXPECT_GE(j["knockdowns_opponent"].get<int>(), 1) << "a win is a count-out";
       }},
      {{"guard"},
       "3",
       true,
       [](const nlohmann::json& j, const std::string& out) {
         // A bot that only guards is neither knocked down nor wins, so the match runs its full
         // twelve rounds, each closed by one TimeOut line.
         EXPECT_EQ(j["result"], "loss") << "twelve rounds go to the opponent";
         EXPECT_EQ(j["rounds"], 12);
         EXPECT_EQ(j["knockdowns_player"], 0);
         EXPECT_EQ(countLinesEndingWith(out, "] TimeOut"), 12);
       }},
      {{"passive"},
       "5",
       false,
       [](const nlohmann::json& j, const std::string& out) {
         EXPECT_EQ(j["result"], "loss");
         EXPECT_GE(j["knockdowns_player"].get<int>(), 1);
         // Fewer than twelve rounds, as a count-out ends the match early.
         EXPECT_LT(j["rounds"].get<int>(), 12);
         EXPECT_TRUE(hasLineEndingWith(out, "] EnemyWins")) << "counted out";
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.mode.empty() ? "default" : c.mode[0];
    // Each case starts from an empty store. Otherwise FirstTimeUser and the coins of the case
    // before would carry over.
    fs::remove_all(data_);
    std::vector<std::string> args = {"--headless", "--data-dir",  data_.string(),  "--seed",
                                     c.seed,       "--store-int", "TotalCoins=500"};
    // Left out for the other cases, so that the program has to make the launch a returning one
    // itself.
    if (c.returning) args.insert(args.end(), {"--store-int", "FirstTimeUser=1"});
    args.push_back("--autoplay");
    args.insert(args.end(), c.mode.begin(), c.mode.end());
    Outcome r = run(args);
    ASSERT_EQ(r.code, 0) << what << "\n" << r.err;
    // stderr mentions the key exactly when the program had to set it, and keeps quiet when the
    // launch was a returning one already.
    EXPECT_EQ(r.err.find("FirstTimeUser") != std::string::npos, !c.returning) << what << r.err;

    // One JSON line, after the game's log.
    std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 2u) << what;
    // The line before the JSON starts with a bracket as log lines do, so the result is one line
    // and nothing else follows the log.
    EXPECT_EQ(out[out.size() - 2].rfind("[", 0), 0u) << what;
    nlohmann::json j = nlohmann::json::parse(out.back(), nullptr, false);
    ASSERT_TRUE(j.is_object()) << what << ": " << out.back();
    for (const char* key : {"rounds", "knockdowns_player", "knockdowns_opponent", "coins_before",
                            "coins_after", "frames"})
      ASSERT_TRUE(j.contains(key) && j[key].is_number_integer()) << what << ": " << key;
    for (const char* key : {"game_seconds", "wall_seconds"})
      ASSERT_TRUE(j.contains(key) && j[key].is_number()) << what << ": " << key;
    ASSERT_TRUE(j.contains("result") && j["result"].is_string()) << what;
    EXPECT_TRUE(j["result"] == "win" || j["result"] == "loss") << what << ": " << j["result"];

    EXPECT_GE(j["rounds"].get<int>(), 1) << what;
    EXPECT_LE(j["rounds"].get<int>(), 12) << what;
    EXPECT_GT(j["frames"].get<int>(), 0) << what;
    // Game time advances by 1/60 s a frame: 5400 frames make 90 s, however long the run took on
    // the wall clock.
    EXPECT_NEAR(j["game_seconds"].get<double>(), j["frames"].get<int>() / 60.0, 0.01) << what;
    // Knock-downs as the log tells them.
    EXPECT_EQ(j["knockdowns_player"], countLinesEndingWith(r.out, "] from here")) << what;
    // Two different log lines mark an opponent's knock-down. As the tails are compared to the end
    // of the line, the one ending in 2 is not counted by the first call.
    EXPECT_EQ(j["knockdowns_opponent"], countLinesEndingWith(r.out, "] fromplayerrefreecall") +
                                            countLinesEndingWith(r.out, "] fromplayerrefreecall2"))
        << what;
    // A win pays 300 coins, a loss nothing, and the video the fighting bot asks for after a
    // win (ready by default) pays 300 more, once; the next launch finds the same balance. The
    // day's reward, claimed on the menu, comes before the fight.
    const bool doubled = r.out.find("] GOLD X2") != std::string::npos;
    EXPECT_EQ(doubled, j["result"] == "win") << what;
    EXPECT_EQ(doubled, r.out.find("] The ad was successfully shown.") != std::string::npos) << what;
    EXPECT_GT(j["coins_before"].get<int>(), 500) << what;
    // With 600 coins before the fight, a win with its video gives 600 + 300 + 300 = 1200, and a
    // loss leaves 600.
    EXPECT_EQ(j["coins_after"].get<int>(),
              j["coins_before"].get<int>() + (j["result"] == "win" ? 300 : 0) + (doubled ? 300 : 0))
        << what;
    Outcome next = run(headless({"--seconds", "0.1", "--dump-store"}));
    EXPECT_EQ(next.store().value("TotalCoins", -1), j["coins_after"].get<int>()) << what;
    EXPECT_EQ(next.store().value("FirstTimeUser", -1), 1) << what;
    c.check(j, r.out);
  }
}

// The start-up fetch from a configuration server on this machine, and without it.
class BoxingRunRemote : public BoxingRun {
 protected:
  // Fills the two empty address elements of the game's own setup file; 17 and 29 are the lengths
  // of the texts replaced. Both elements must be present and empty in that file: otherwise find
  // returns npos and replace throws. The leading < keeps the first search from matching inside
  // BackUpXmlUrl.
  fs::path setupFile(const std::string& primary, const std::string& backup) {
    std::ifstream in(std::string(BOXING_ASSETS_DIR) + "/resources/EditorDetails.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find("<XmlUrl></XmlUrl>"), 17, "<XmlUrl>" + primary + "</XmlUrl>");
    text.replace(text.find("<BackUpXmlUrl></BackUpXmlUrl>"), 29,
                 "<BackUpXmlUrl>" + backup + "</BackUpXmlUrl>");
    return writeScript("setup.xml", text);
  }
  // Game time of the main menu's title ("yes", 6 s after the main scene of a returning player;
  // the daily check shows it a second before, so the last one counts).
  static double titleAt(const std::string& out) {
    // -1 stands for no title at all. "] yes" is five characters long, and a line such as "[6.050]
    // yes" gives 6.05.
    double t = -1;
    for (const std::string& l : lines(out))
      if (l.size() > 5 && l.compare(l.size() - 5, 5, "] yes") == 0) t = std::stod(l.substr(1));
    return t;
  }
};

TEST_F(BoxingRunRemote, TheDocumentIsFetchedBeforeTheMainMenu) {
  testing_support::TestServer server;
  // Only the primary address is served. The backup is named in the setup but should not be asked
  // for.
  server.serve("/c.xml", "<gameconfigs><g2 st=\"0_a_b_0\"/></gameconfigs>");
  fs::path setup = setupFile(server.url("/c.xml"), server.url("/b.xml"));
  Outcome r = run(
      headless({"--seconds", "7", "--store-int", "FirstTimeUser=1", "--setup", setup.string()}));
  ASSERT_EQ(r.code, 0) << r.err;
  // Frames last 1/60 s, so 0.017 is the first and 0.033 the second.
  EXPECT_TRUE(hasLine(r.out, "[0.017] yes connected")) << r.out;
  EXPECT_TRUE(hasLine(r.out, "[0.033] null")) << r.out;
  // 6.05 is the title's usual 6 s plus three frames, so the splash and the fetch together take
  // next to no game time here.
  EXPECT_NEAR(titleAt(r.out), 6.05, 0.02) << r.out;
  // One request to the primary address and none to the backup, as the first answer was good
  // enough.
  EXPECT_EQ(server.hits("/c.xml"), 1);
  EXPECT_EQ(server.hits("/b.xml"), 0);
}

TEST_F(BoxingRunRemote, WithTheServerGoneOrOfflineTheMainMenuStillFollows) {
  int port = 0;
  {
    // The server lives only in this block. Its port was free a moment ago and has no listener once
    // the block ends, so connections to it fail.
    testing_support::TestServer server;
    port = server.port();
  }
  const std::string gone = "http://127.0.0.1:" + std::to_string(port);
  fs::path setup = setupFile(gone + "/c.xml", gone + "/b.xml");
  // Both ways of having no document, a server that does not answer and --offline, must lead to the
  // same log and on to the menu.
  for (bool offline : {false, true}) {
    std::vector<std::string> args = {"--seconds",       "13",      "--store-int",
                                     "FirstTimeUser=1", "--setup", setup.string()};
    if (offline) args.push_back("--offline");
    Outcome r = run(headless(args));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "[0.017] yes connected")) << r.out;
    // This line followed the fetched document in the test above, so it must not appear when
    // nothing was fetched.
    EXPECT_FALSE(hasLineEndingWith(r.out, "] null")) << r.out;
    double title = titleAt(r.out);
    EXPECT_GT(title, 0) << r.out;
    EXPECT_LT(title, 6 + 12) << "the main scene within 12 s of game time\n" << r.out;
  }
}

TEST_F(BoxingRunRemote, ASetupFileThatCannotBeReadIsABadOption) {
  // The file is never created. The error must name the option and end with 2, like other bad
  // options.
  Outcome r = run(headless({"--seconds", "1", "--setup", (tmp_ / "none.xml").string()}));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--setup"), std::string::npos) << r.err;
}

// A returning launch left at the main menu runs the day's check; the gym bot then uses up the
// three workouts, each with its time-up panel, and says so in its last line.
TEST_F(BoxingRun, TheGymBotDoesTheThreeWorkoutsOfTheDay) {
  Outcome menu = run(headless({"--seconds", "20", "--store-int", "FirstTimeUser=1", "--dump-store"}));
  ASSERT_EQ(menu.code, 0) << menu.err;
  const nlohmann::json stored = menu.store();
  EXPECT_EQ(stored.value("Time", 0), 1);
  // The run has no --today, so the expected date comes from the system clock. Flooring to days
  // gives the date in UTC.
  const auto today = std::chrono::year_month_day{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  EXPECT_EQ(stored.value("Month", 0), static_cast<int>(unsigned(today.month())));
  EXPECT_EQ(stored.value("Day", 0), static_cast<int>(unsigned(today.day())));
  for (const char* key : {"WeightLift", "punchbaglift", "Sandbag"})
    EXPECT_EQ(stored.value(key, -1), 1) << key;

  // Works on the store the menu run left, where the three workouts stand at 1. Without that first
  // launch there would be no such starting point.
  Outcome r = run(headless({"--autoplay", "gym", "--dump-store"}));
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 3u);
  // With --dump-store the store is the last line, so the bot's result is the one before it. At
  // least one log line makes three.
  nlohmann::json j = nlohmann::json::parse(out[out.size() - 2], nullptr, false);
  ASSERT_TRUE(j.is_object()) << out[out.size() - 2];
  EXPECT_EQ(j.value("result", ""), "done");
  EXPECT_EQ(j.value("workouts_done", 0), 3);
  ASSERT_TRUE(j["workouts"].is_array());
  ASSERT_EQ(j["workouts"].size(), 3u);
  for (const auto& w : j["workouts"]) {
    EXPECT_TRUE(w.value("done", false)) << w.dump();
    EXPECT_GT(w.value("perfect", 0), 0) << "good timing gets perfect ratings: " << w.dump();
    EXPECT_TRUE(w.contains("bar_filled")) << w.dump();
  }
  // One time-up for each workout, so none was skipped or cut short.
  EXPECT_EQ(countLinesEndingWith(r.out, "] TimeOut"), 3);
  // From 1 to 0: a workout that has been done is used up for the day.
  for (const char* key : {"WeightLift", "punchbaglift", "Sandbag"})
    EXPECT_EQ(r.store().value(key, -1), 0) << key;
}

}  // namespace
