/*
 * Checks the script parser and the script player. The parsing tests hand text to parseScript, or
 * files to loadScript, and compare the commands or the error that comes back. The playing tests go
 * through ScriptPlay::play, which parses a script, runs it against a real engine on a small scene
 * of buttons, and records the input state frame by frame. Screenshots, warnings and the finished
 * state land in fixture members, so a test has to call play before it looks at them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using app::Script;
using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// A one-line script and the command it must give. The key and the points are compared just for the
// kinds that use them, so Escape in a tap or click row is a filler; text is compared in all rows.
struct GoodLine {
  std::string line;
  Kind kind;
  double time;
  engine::Key key;
  engine::Vec2 from, to;
  std::string text;
};

TEST(ScriptParse, ReadsEveryCommand) {
  const std::vector<GoodLine> cases = {
      {"at 6.5 key escape", Kind::Key, 6.5, engine::Key::Escape, {}, {}, ""},
      {"at 0 key r", Kind::Key, 0, engine::Key::R, {}, {}, ""},
      {"  at 2   key z  ", Kind::Key, 2, engine::Key::Z, {}, {}, ""},
      {"at 1.25 tap 360 640", Kind::Tap, 1.25, engine::Key::Escape, {360, 640}, {}, ""},
      {"at 3 tap 0 1280", Kind::Tap, 3, engine::Key::Escape, {0, 1280}, {}, ""},
      {"at 4\tswipe 100 200.5 600 1000",
       Kind::Swipe,
       4,
       engine::Key::Escape,
       {100, 200.5f},
       {600, 1000},
       ""},
      {"at 5 click PlayButton", Kind::Click, 5, engine::Key::Escape, {}, {}, "PlayButton"},
      {"at 5 click Quick Play", Kind::Click, 5, engine::Key::Escape, {}, {}, "Quick Play"},
      {"at 9 screenshot shots/menu 1.png\r",
       Kind::Screenshot,
       9,
       engine::Key::Escape,
       {},
       {},
       "shots/menu 1.png"},
  };
  for (const GoodLine& c : cases) {
    Script s = app::parseScript(c.line, "s.txt");
    // Stops here on a parse error, because the lines below index the first command.
    ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
    ASSERT_EQ(s.commands.size(), 1u) << c.line;
    const ScriptCommand& got = s.commands[0];
    EXPECT_EQ(got.kind, c.kind) << c.line;
    EXPECT_EQ(got.line, 1) << c.line;
    EXPECT_DOUBLE_EQ(got.time, c.time) << c.line;
    if (c.kind == Kind::Key) {
      EXPECT_EQ(got.key, c.key) << c.line;
    }
    if (c.kind == Kind::Tap || c.kind == Kind::Swipe) {
      // The coordinates, 200.5 included, are exact in binary floating point, so no tolerance is
      // needed.
      EXPECT_EQ(got.from, c.from) << c.line;
    }
    if (c.kind == Kind::Swipe) {
      EXPECT_EQ(got.to, c.to) << c.line;
    }
    // Key, tap and swipe must leave the text empty. For click and screenshot it is the rest of the
    // line: the inner space of "Quick Play" stays, the trailing carriage return goes.
    EXPECT_EQ(got.text, c.text) << c.line;
  }
}

// The script has a comment, an empty line, a line of spaces and an indented comment before its
// first command, and its last line has no newline.
TEST(ScriptParse, SkipsBlanksAndCommentsAndKeepsLineNumbers) {
  Script s = app::parseScript(
      "# a returning launch\n\n   \n  # indented comment\nat 1 key escape\r\nat 1 tap 10 10\n"
      "at 2 key r",
      "s.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].line, 5);
  EXPECT_EQ(s.commands[1].line, 6);
  EXPECT_EQ(s.commands[2].line, 7);
  EXPECT_TRUE(app::parseScript("", "s.txt").ok());

  // A byte-order mark at the start of the file is not part of the first line.
  s = app::parseScript(
      "\xEF\xBB\xBF"
      "at 1 key escape\n",
      "s.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].key, engine::Key::Escape);
  s = app::parseScript(
      "\xEF\xBB\xBF"
      "# a comment\nat 1 key r\n",
      "s.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  // The mark must be dropped before the comment check, or the first line would not start with '#'
  // and would be parsed as a command.
  EXPECT_EQ(s.commands.size(), 1u);
}

// A script that must fail, the line the error must name, and a piece of the message expected after
// the file and line.
struct BadScript {
  std::string text;
  int line;
  std::string fragment;
};

TEST(ScriptParse, NamesTheFileAndLineOfABadLine) {
  const std::vector<BadScript> cases = {
      {"at 1 jump", 1, "unknown command 'jump'"},
      {"# ok\nkey escape", 2, "expected 'at T"},
      {"at", 1, "expected 'at T"},
      {"at 1", 1, "expected 'at T"},
      {"at soon key escape", 1, "'soon' is not a time"},
      {"at -1 key escape", 1, "'-1' is not a time"},
      {"at inf key escape", 1, "'inf' is not a time"},
      {"at 1s key escape", 1, "'1s' is not a time"},
      {"at 1 key q", 1, "unknown key 'q'"},
      {"at 1 key Escape", 1, "unknown key 'Escape'"},
      {"at 1 key", 1, "key takes one key"},
      {"at 1 key r z", 1, "key takes one key"},
      {"at 1 tap 10", 1, "tap takes X Y"},
      {"at 1 tap 10 20 30", 1, "tap takes X Y"},
      {"at 1 tap x 20", 1, "'x 20' is not a point"},
      {"at 1 tap 721 20", 1, "outside the 720 x 1280 canvas"},
      {"at 1 tap 10 -1", 1, "outside the 720 x 1280 canvas"},
      {"at 1 swipe 1 2 3", 1, "swipe takes X1 Y1 X2 Y2"},
      {"at 1 swipe 1 2 3 1300", 1, "outside the 720 x 1280 canvas"},
      {"at 1 click", 1, "click takes an object name"},
      {"at 1 screenshot", 1, "screenshot takes a file name"},
      {"at 5 key r\nat 4.5 key r", 2, "time 4.5 comes before 5 of line 1"},
      // Text from the file is shown escaped and cut, never raw.
      {"at 1 key \x1b[2J\x07", 1, "unknown key '\\x1b[2J\\x07' (escape"},
      {"at 1 " + std::string(500, 'j'), 1,
       "unknown command '" + std::string(60, 'j') + "...' (key"},
      {"at 1 key " + std::string(59, 'k') + "\xC3\xA9", 1,
       "unknown key '" + std::string(59, 'k') + "...' (escape"},
      {"at \x1b]0;x\x07 key r", 1, "'\\x1b]0;x\\x07' is not a time"},
      {"at 5 key r\n\nat 5 key z\nat 2 key r", 4, "comes before 5 of line 3"},
  };
  for (const BadScript& c : cases) {
    Script s = app::parseScript(c.text, "dir/s.txt");
    EXPECT_FALSE(s.ok()) << c.text;
    // One bad line discards the whole script: in "at 5 key r" followed by "at 4.5 key r" the first
    // line is good, yet no command is returned.
    EXPECT_TRUE(s.commands.empty()) << c.text;
    EXPECT_EQ(s.errorLine, c.line) << c.text;
    std::string prefix = "dir/s.txt:" + std::to_string(c.line) + ": ";
    // With a start position of 0, rfind can match at index 0 alone, so this is a "starts with"
    // test.
    EXPECT_EQ(s.error.rfind(prefix, 0), 0u) << s.error;
    EXPECT_NE(s.error.find(c.fragment), std::string::npos)
        << "'" << s.error << "' lacks '" << c.fragment << "'";
  }
}

TEST(ScriptParse, AnUnreadableFileIsAnError) {
  Script s = app::loadScript("/nonexistent/boxing/script.txt");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error.find("/nonexistent/boxing/script.txt"), std::string::npos) << s.error;
  // A folder exists and can be opened on some systems, so it needs a refusal of its own.
  EXPECT_FALSE(app::loadScript(fs::temp_directory_path().string()).ok()) << "a folder";
}

TEST(ScriptParse, OnlyARegularFileUpToTheCapIsRead) {
  testing_support::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path fifo = dir.path() / "fifo";
  // A plain blocking open of this pipe would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir.path() / "big.txt";
  const fs::path full = dir.path() / "full.txt";
  {
    // Comment lines up to the cap exactly: read whole; one byte more is refused.
    std::string line = "# " + std::string(62, '.') + "\n";
    std::string text;
    while (text.size() + line.size() <= app::kMaxScriptBytes) text += line;
    // Fills the text to the cap exactly. A line is 65 bytes, so with a cap of 1048576 bytes 16131
    // lines take 1048515, and the last 61 are 60 '#' and a newline. At least one byte must be left
    // over here, or the unsigned subtraction wraps.
    text += std::string(app::kMaxScriptBytes - text.size() - 1, '#') + "\n";
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before loadScript reads it.
    std::ofstream(full, std::ios::binary) << text;
    std::ofstream(big, std::ios::binary) << text << "#";
  }
  struct Case {
    fs::path file;
    std::string fragment;  // empty: read
  };
  // /dev/zero never reaches an end and reports a size of 0, so a size check by itself would not
  // stop it.
  const Case cases[] = {
      {fifo, "is not a regular file"},  // opening it would wait for a writer
      {"/dev/zero", "is not a regular file"},
      {big, "is larger than 1 MiB"},
      {full, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Script s = app::loadScript(c.file.string());
    if (c.fragment.empty()) {
      EXPECT_TRUE(s.ok()) << s.error;
      continue;
    }
    EXPECT_FALSE(s.ok());
    // The whole message is compared. It has no line number, since the file is refused before any
    // line is parsed.
    EXPECT_EQ(s.error, "--script: " + c.file.string() + " " + c.fragment);
  }
}

// ---------------------------------------------------------------- playing a script

constexpr double kFrame = 1.0 / 60.0;

// Buttons on the canvas, centred where the scene puts them: "Play" at (100, 200), the second
// "Twin" (the first has no button) at (500, 900); "Shut" is switched off.
const char* kScene = R"({"objects": [{
  "name": "Canvas",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas"}],
  "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [100, 200], "sizeDelta": [80, 40]},
      {"type": "Button"}]},
    {"name": "Twin", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [50, 50], "sizeDelta": [20, 20]}]},
    {"name": "Twin", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [500, 900], "sizeDelta": [60, 60]},
      {"type": "Button"}]},
    {"name": "Shut", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [300, 300], "sizeDelta": [60, 60]},
      {"type": "Button"}]}
  ]}]})";

// What the engine's input showed in one frame.
struct Seen {
  // The down and up flags mark the frame of the change, while held lasts as long as the press: a
  // swipe shows down once, then held alone, then up.
  bool escDown = false, escHeld = false, rDown = false;
  bool down = false, held = false, up = false;
  engine::Vec2 pos;
};

// Gives each test its own assets folder holding the Buttons scene, and removes it afterwards.
class ScriptPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "boxing-script-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own buffer, and pattern then
    // holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "Buttons.json") << kScene;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of the test.
    fs::remove_all(dir_, ec);
  }

  // Plays `text` for `frames` frames and returns what the input showed in each.
  std::vector<Seen> play(const std::string& text, int frames) {
    Script s = app::parseScript(text, "t.txt");
    // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
    // vector.
    EXPECT_TRUE(s.ok()) << s.error;
    engine::EngineConfig cfg;
    cfg.assetsDir = dir_.string();
    // Declared before the engine that takes it, so it is destroyed after the engine.
    store::SettingsStore st;
    engine::Engine e(cfg, st);
    e.loadSceneNow("Buttons");
    app::ScriptPlayer player(s, {[this](const ScriptCommand& c) { shots_.push_back(c.text); },
                                 [this](const std::string& w) { warnings_.push_back(w); }});
    std::vector<Seen> seen;
    for (int f = 0; f < frames; ++f) {
      // The player must act before the step for its input to show in the same frame. The time is
      // worked out from the frame number, so rounding does not build up.
      player.beforeFrame(e, f * kFrame);
      e.step(kFrame);
      const engine::Input& in = e.input();
      seen.push_back({in.keyDown(engine::Key::Escape), in.keyHeld(engine::Key::Escape),
                      in.keyDown(engine::Key::R), in.pointer().down, in.pointer().held,
                      in.pointer().up, in.pointer().position});
    }
    // Copied out because the player ends with this call.
    finished_ = player.finished();
    return seen;
  }

  fs::path dir_;
  std::vector<std::string> shots_;
  std::vector<std::string> warnings_;
  bool finished_ = false;
};

// Frame 2 is at about 0.033 s, too early, so frame 3 is the first that is due. Two commands with
// the same time both take effect in that frame.
TEST_F(ScriptPlay, AKeyGoesDownInTheFrameAtItsTimeAndUpTheNext) {
  // 0.05 s is frame 3 at 1/60 s a frame, though 3 * (1/60) is not exactly 0.05.
  std::vector<Seen> s = play("at 0.05 key escape\nat 0.05 key r", 6);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(s[f].escDown, f == 3) << "frame " << f;
    EXPECT_EQ(s[f].escHeld, f == 3) << "frame " << f;
    EXPECT_EQ(s[f].rDown, f == 3) << "frame " << f;
  }
  EXPECT_TRUE(finished_);
}

TEST_F(ScriptPlay, ATapPressesAndReleasesOnConsecutiveFrames) {
  // 0.1 s is frame 6, so the release falls on frame 7, at the same point.
  std::vector<Seen> s = play("at 0.1 tap 360 640", 9);
  for (int f = 0; f < 9; ++f) {
    EXPECT_EQ(s[f].down, f == 6) << "frame " << f;
    EXPECT_EQ(s[f].held, f == 6) << "frame " << f;
    EXPECT_EQ(s[f].up, f == 7) << "frame " << f;
  }
  EXPECT_EQ(s[6].pos, (engine::Vec2{360, 640}));
  EXPECT_EQ(s[7].pos, (engine::Vec2{360, 640}));
}

// The press is on frame 0 and the release on frame 6. In between, each frame covers a fifth of the
// way, (100, 200), so frame 3 is at (400, 700).
TEST_F(ScriptPlay, ASwipeMovesOverFiveFramesThenReleases) {
  std::vector<Seen> s = play("at 0 swipe 100 100 600 1100", 9);
  EXPECT_TRUE(s[0].down);
  EXPECT_EQ(s[0].pos, (engine::Vec2{100, 100}));
  for (int f = 1; f <= 5; ++f) {
    EXPECT_TRUE(s[f].held && !s[f].down && !s[f].up) << "frame " << f;
    EXPECT_NEAR(s[f].pos.x, 100 + 100 * f, 1e-3) << "frame " << f;
    EXPECT_NEAR(s[f].pos.y, 100 + 200 * f, 1e-3) << "frame " << f;
  }
  EXPECT_TRUE(s[6].up);
  EXPECT_EQ(s[6].pos, (engine::Vec2{600, 1100}));
  EXPECT_FALSE(s[7].held || s[7].up || s[7].down);
}

TEST_F(ScriptPlay, AClickPressesTheCentreOfTheActiveButtonOfThatName) {
  // 0.5 s is frame 30 and its release frame 31, so 33 frames cover both clicks. A lookup that
  // stopped at the first "Twin" would not reach (500, 900).
  std::vector<Seen> s = play("at 0 click Play\nat 0.5 click Twin", 33);
  EXPECT_TRUE(s[0].down);
  EXPECT_EQ(s[0].pos, (engine::Vec2{100, 200}));
  EXPECT_TRUE(s[1].up);
  EXPECT_EQ(s[1].pos, (engine::Vec2{100, 200}));
  EXPECT_TRUE(s[30].down);
  EXPECT_EQ(s[30].pos, (engine::Vec2{500, 900}));
  EXPECT_TRUE(s[31].up);
  EXPECT_TRUE(warnings_.empty());
}

// "Shut" exists but is inactive and "Nobody" does not exist. Both are skipped with a warning, and
// the key at 0.1 s still arrives on frame 6.
TEST_F(ScriptPlay, AClickWithoutAnActiveButtonWarnsAndGoesOn) {
  std::vector<Seen> s = play("at 0 click Shut\nat 0 click Nobody\nat 0.1 key escape", 8);
  for (int f = 0; f < 8; ++f) EXPECT_FALSE(s[f].down || s[f].up) << "frame " << f;
  EXPECT_TRUE(s[6].escDown);
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[0].find("t.txt:1:"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("'Shut'"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[1].find("t.txt:2:"), std::string::npos) << warnings_[1];
}

TEST_F(ScriptPlay, ScreenshotsAreHandedToTheFrontEndAtTheirTime) {
  // Frame 12, the last of the 13, is at 0.2 s. Both screenshots are due in it and must keep their
  // script order.
  play("at 0.2 screenshot a.png\nat 0.2 screenshot b.png\nat 9 screenshot late.png", 13);
  EXPECT_EQ(shots_, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_FALSE(finished_) << "the line at 9 s is still waiting";
}

}  // namespace
