/*
 * Checks the command line parser by giving it argument lists and a made-up environment, then
 * looking at the returned action, exit code, options and message. Accepted lines must end in Run
 * with code 0, a help request in Help with code 0, and refused ones in code 2 with a message that
 * names the culprit. Tables hold the arguments and the expected outcome, and a loop parses each
 * row afresh, so rows do not depend on one another. The last two tests cover folders derived from
 * the environment and from the program's own path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using app::Options;
using app::ParseResult;
using Action = ParseResult::Action;

// An absolute first folder gives rows without --data-dir a data folder to fall back on. With both
// fields empty the parser refuses such a line with code 2, so the defaults row could not pass.
const app::Environment kEnv{"/xdg", "/home/pat"};

struct Good {
  std::vector<std::string> args;
  std::function<bool(const Options&)> holds;
  std::string what;
};

TEST(Options, AcceptsEveryOption) {
  const std::vector<Good> cases = {
      {{},
       [](const Options& o) {
         // The optional settings must be unset here, not zero: a run without seconds has no time
         // limit, and seed 0 further down counts as a given seed.
         return !o.headless && !o.fixedStep && !o.seconds && !o.seed && !o.dumpStore &&
                o.scene == "Splash" && o.scriptPath.empty() && o.storeWrites.empty() &&
                o.assetsDir.empty();
       },
       "defaults"},
      {{"--headless"}, [](const Options& o) { return o.headless; }, "headless"},
      {{"--fixed-step"},
       [](const Options& o) { return o.fixedStep && !o.headless; },
       "the window on the fixed clock"},
      {{"--seconds", "7"}, [](const Options& o) { return o.seconds == 7.0; }, "whole seconds"},
      {{"--seconds", "0.25"}, [](const Options& o) { return o.seconds == 0.25; }, "fraction"},
      {{"--seed", "18446744073709551615"},
       [](const Options& o) { return o.seed == 18446744073709551615ull; },
       "largest seed"},
      {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed 0 is a seed"},
      {{"--data-dir", "/tmp/x"},
       [](const Options& o) { return o.dataDir == "/tmp/x"; },
       "data dir"},
      {{"--dump-store"}, [](const Options& o) { return o.dumpStore; }, "dump"},
      {{"--script", "s.txt"}, [](const Options& o) { return o.scriptPath == "s.txt"; }, "script"},
      {{"--scene", "Main_Menu2"},
       [](const Options& o) { return o.scene == "Main_Menu2"; },
       "scene"},
      {{"--store-int", "TotalCoins=-40", "--store-text", "name=a=b", "--store-int", "x=2147483647"},
       [](const Options& o) {
         // The size test comes first because && stops there, which keeps the indexing within
         // bounds. The second write shows the split: name=a=b gives key name and text a=b. The
         // third uses 2147483647, the largest 32-bit int; one more is refused in the table of bad
         // arguments.
         return o.storeWrites.size() == 3 && o.storeWrites[0].key == "TotalCoins" &&
                !o.storeWrites[0].value.isText && o.storeWrites[0].value.number == -40 &&
                o.storeWrites[1].key == "name" && o.storeWrites[1].value.isText &&
                o.storeWrites[1].value.text == "a=b" && o.storeWrites[2].value.number == 2147483647;
       },
       "store writes in order, text split at the first ="},
      {{"--store-text", "empty="},
       [](const Options& o) {
         // An empty value is accepted for text only: empty= stores an empty string, while
         // --store-int with TotalCoins= is refused.
         return o.storeWrites.size() == 1 && o.storeWrites[0].value.isText &&
                o.storeWrites[0].value.text.empty();
       },
       "an empty text"},
      {{"--headless", "--autoplay"},
       [](const Options& o) { return o.autoplay == app::AutoplayMode::Fight; },
       "autoplay fights by default"},
      {{"--autoplay", "guard", "--headless"},
       [](const Options& o) { return o.autoplay == app::AutoplayMode::Guard && o.headless; },
       "autoplay guard"},
      {{"--headless", "--autoplay", "passive", "--seed", "4"},
       [](const Options& o) { return o.autoplay == app::AutoplayMode::Passive && o.seed == 4u; },
       "autoplay passive"},
      {{"--headless", "--autoplay", "tutorial"},
       [](const Options& o) { return o.autoplay == app::AutoplayMode::Tutorial; },
       "autoplay tutorial"},
      {{"--headless", "--autoplay", "--dump-store"},
       [](const Options& o) { return o.autoplay == app::AutoplayMode::Fight && o.dumpStore; },
       "an option after --autoplay is no mode"},
      {{"--headless"}, [](const Options& o) { return !o.autoplay; }, "no autoplay by default"},
      {{"--assets", "/opt/boxing/share/boxing"},
       [](const Options& o) { return o.assetsDir == "/opt/boxing/share/boxing"; },
       "assets folder"},
      {{"--script", "--headless"},
       [](const Options& o) { return o.scriptPath == "--headless" && !o.headless; },
       "a value is the next argument even when it looks like an option"},
      {{"--setup", "my-setup.xml", "--offline"},
       [](const Options& o) { return o.setupFile == "my-setup.xml" && o.offline; },
       "setup document and offline"},
      {{}, [](const Options& o) { return o.setupFile.empty() && !o.offline; },
       "the shipped setup and the network by default"},
      {{}, [](const Options& o) { return !o.today; }, "the system's day by default"},
      {{"--today", "2027-12-30"},
       [](const Options& o) { return o.today == 1830124800; },
       "a day is its midnight, UTC"},
      {{"--today", "2028-02-29"},
       [](const Options& o) { return o.today == 1835395200; },
       "a leap day"},
  };
  // EXPECT rather than ASSERT lets the loop go on after a failing row, so one run reports all of
  // them by label.
  for (const Good& c : cases) {
    ParseResult r = app::parseOptions(c.args, kEnv);
    EXPECT_EQ(r.action, Action::Run) << c.what << ": " << r.message;
    EXPECT_EQ(r.exitCode(), 0) << c.what;
    EXPECT_TRUE(c.holds(r.options)) << c.what;
  }
}

// Help wins over the unknown option after it: --bogus alone gives code 2, but behind --help it is
// not reported. The --headless in front shows that --help need not come first.
TEST(Options, HelpEndsWithZero) {
  ParseResult r = app::parseOptions({"--headless", "--help", "--bogus"}, kEnv);
  EXPECT_EQ(r.action, Action::Help);
  EXPECT_EQ(r.exitCode(), 0);
  EXPECT_NE(app::usage().find("--store-int"), std::string::npos);
  EXPECT_NE(app::usage().find("--autoplay"), std::string::npos);
}

struct Bad {
  std::vector<std::string> args;
  std::string fragment;  // the message names the option and the fault
};

// Several refused values sit right beside accepted ones. 18446744073709551616 is one above the
// largest seed, 2147483648 one above the largest store number, and 2027-02-29 fails where
// 2028-02-29 passes, since 2027 is no leap year. Seconds must be finite and above zero, and a date
// needs exactly four, two and two digits joined by hyphens.
TEST(Options, RefusesBadArgumentsWithCodeTwo) {
  const std::vector<Bad> cases = {
      {{"--bogus"}, "--bogus: unknown option"},
      {{"extra"}, "'extra': unexpected argument"},
      {{"--seconds"}, "--seconds: needs"},
      {{"--seconds", "abc"}, "--seconds: 'abc'"},
      {{"--seconds", "0"}, "--seconds: '0'"},
      {{"--seconds", "-3"}, "--seconds: '-3'"},
      {{"--seconds", "inf"}, "--seconds: 'inf'"},
      {{"--seconds", "nan"}, "--seconds: 'nan'"},
      {{"--seconds", "5s"}, "--seconds: '5s'"},
      {{"--seed", "-1"}, "--seed: '-1'"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616'"},
      {{"--seed", "1.5"}, "--seed: '1.5'"},
      {{"--store-int", "TotalCoins"}, "--store-int: 'TotalCoins' is not KEY=VALUE"},
      {{"--store-int", "=5"}, "--store-int: '=5'"},
      {{"--store-int", "TotalCoins=2147483648"}, "--store-int: '2147483648' for TotalCoins"},
      {{"--store-int", "TotalCoins=12x"}, "--store-int: '12x'"},
      {{"--store-int", "TotalCoins="}, "--store-int: '' for TotalCoins"},
      {{"--store-text", "novalue"}, "--store-text: 'novalue'"},
      {{"--store-text"}, "--store-text: needs"},
      {{"--data-dir", ""}, "--data-dir:"},
      {{"--script", ""}, "--script:"},
      {{"--assets", ""}, "--assets:"},
      {{"--assets"}, "--assets: needs"},
      {{"--setup"}, "--setup: needs"},
      {{"--setup", ""}, "--setup:"},
      {{"--scene", "../secret"}, "--scene: '../secret'"},
      {{"--scene", "Main Menu"}, "--scene: 'Main Menu'"},
      {{"--scene", ""}, "--scene: ''"},
      {{"--scene"}, "--scene: needs"},
      {{"--headless", "--autoplay", "boxer"}, "--autoplay: 'boxer' is not a mode"},
      {{"--headless", "--autoplay", "Fight"}, "--autoplay: 'Fight' is not a mode"},
      {{"--autoplay"}, "--autoplay: needs --headless"},
      {{"--headless", "--autoplay", "--script", "s.txt"}, "--autoplay: cannot be combined"},
      {{"--headless", "--seconds", "9", "--autoplay"}, "--autoplay: ends the run itself"},
      {{"--today"}, "--today: needs"},
      {{"--today", ""}, "--today: ''"},
      {{"--today", "2026-02-30"}, "--today: '2026-02-30' is not a date"},
      {{"--today", "2027-02-29"}, "--today: '2027-02-29'"},
      {{"--today", "2026-13-01"}, "--today: '2026-13-01'"},
      {{"--today", "2026-00-10"}, "--today: '2026-00-10'"},
      {{"--today", "2026-1-05"}, "--today: '2026-1-05'"},
      {{"--today", "26-12-30"}, "--today: '26-12-30'"},
      {{"--today", "2026/12/30"}, "--today: '2026/12/30'"},
      {{"--today", "+026-12-30"}, "--today: '+026-12-30'"},
      {{"--today", "2026-12-30T00:00"}, "--today: '2026-12-30T00:00'"},
      {{"--today", "today"}, "--today: 'today'"},
  };
  for (const Bad& c : cases) {
    ParseResult r = app::parseOptions(c.args, kEnv);
    std::string shown = c.args.empty() ? "" : c.args[0];
    EXPECT_EQ(r.action, Action::Fail) << shown;
    EXPECT_EQ(r.exitCode(), 2) << shown;
    // A substring match, so a row can give just the start of a message, such as '--seconds:
    // needs', and leave the rest of the wording free.
    EXPECT_NE(r.message.find(c.fragment), std::string::npos)
        << "message '" << r.message << "' lacks '" << c.fragment << "'";
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
  }
}

// Messages quote what was typed, so control bytes in it must come out as visible text. The newline
// in the seed row becomes a backslash followed by x0a, and the 2 after it stays as it is.
TEST(Options, MessagesEscapeControlBytesAndCutLongValues) {
  // ESC [2J clears a terminal and byte 7 rings its bell, so printing this unescaped would act on
  // the screen.
  const std::string esc = "\x1b[2J\x07";
  const std::string huge(100000, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The rows put the bytes in a value, in a store key and in an option's own name, since a message
  // can quote any of these.
  const std::vector<Case> cases = {
      {{"--seconds", esc}, "--seconds: '\\x1b[2J\\x07'"},
      {{"--seed", "1\n2"}, "--seed: '1\\x0a2'"},
      {{"--ads", huge}, "--ads: 'xxxx"},
      {{"--scene", esc + huge}, "--scene: '\\x1b[2J"},
      {{"--store-int", "Key" + esc + "=z"}, "for Key\\x1b[2J\\x07 is not"},
      {{"--store-text", huge}, "--store-text: 'xxx"},
      {{"--headless", "--autoplay", "boxer\r"}, "--autoplay: 'boxer\\x0d'"},
      {{"--bogus" + esc}, "--bogus\\x1b[2J\\x07: unknown option"},
      {{huge}, "'xxx"},
  };
  for (const Case& c : cases) {
    ParseResult r = app::parseOptions(c.args, kEnv);
    SCOPED_TRACE(c.fragment);
    EXPECT_EQ(r.exitCode(), 2);
    EXPECT_NE(r.message.find(c.fragment), std::string::npos) << r.message.substr(0, 200);
    EXPECT_LT(r.message.size(), 300u) << "a long value is cut";
    for (char ch : r.message) {
      // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
      // cast keeps them out of the check.
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_FALSE(u < 0x20 || u == 0x7f) << "raw control byte " << int(u);
    }
  }
}

// The data folder is picked in order: --data-dir as given, then boxing under the first environment
// folder if that is absolute, then .local/share/boxing under the second. A relative first folder
// is passed over, so relative/xdg with /home/pat gives /home/pat/.local/share/boxing. With nothing
// to go by, the parser refuses and points to --data-dir.
TEST(Options, DataDirFollowsTheEnvironment) {
  struct Case {
    app::Environment env;
    std::vector<std::string> args;
    std::string dir;  // empty: refused
  };
  const std::vector<Case> cases = {
      {{"/xdg", "/home/pat"}, {}, "/xdg/boxing"},
      {{"", "/home/pat"}, {}, "/home/pat/.local/share/boxing"},
      {{"relative/xdg", "/home/pat"}, {}, "/home/pat/.local/share/boxing"},
      {{"/xdg", "/home/pat"}, {"--data-dir", "mine"}, "mine"},
      {{"", ""}, {"--data-dir", "mine"}, "mine"},
      {{"", ""}, {}, ""},
  };
  for (const Case& c : cases) {
    ParseResult r = app::parseOptions(c.args, c.env);
    if (c.dir.empty()) {
      EXPECT_EQ(r.exitCode(), 2);
      EXPECT_NE(r.message.find("--data-dir"), std::string::npos) << r.message;
    } else {
      EXPECT_EQ(r.exitCode(), 0) << r.message;
      EXPECT_EQ(r.options.dataDir, c.dir);
    }
  }
  EXPECT_EQ(app::settingsFile("/d/boxing"), "/d/boxing/settings.sqlite");
}

// The program's name and the folder holding it are dropped and share/boxing is added:
// /opt/kc/bin/boxing gives /opt/kc/share/boxing. The folder need not be called bin, as the row
// with the build tree's app folder shows.
TEST(Options, AssetsAreFoundBesideTheProgram) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/local/bin/boxing", "/usr/local/share/boxing"},
      {"/opt/kc/bin/boxing", "/opt/kc/share/boxing"},
      {"/home/pat/src/build/app/boxing", "/home/pat/src/build/share/boxing"},
  };
  for (const auto& [exe, assets] : cases) EXPECT_EQ(app::assetsBeside(exe), assets) << exe;
}

}  // namespace
