/*
 * Drives SettingsStore against real SQLite files in temporary folders and checks what reaches the
 * disk, what stays in memory and what is reported. A typical test fills a store, closes it, harms
 * or locks the file from outside, then opens it again and compares values. The fixture gathers the
 * messages of stores opened through it in one list, so a test with several rounds clears that list
 * between them. Closing a store saves what is pending and lets go of the file, so a test closes
 * one store before it expects the next to save. Crashes and permission limits are played in forked
 * children, which end without returning into the test runner.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using store::SettingsStore;

namespace {

// A private folder per test, removed afterwards even when a test left it read-only.
using TempDir = testing_support::TempDir;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so a seed and length yield the same
// bytes on every run and a failing case can be repeated.
std::string randomBytes(unsigned seed, size_t n) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// Runs SQL on the file behind the store's back, as another program would.
void rawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message belongs to SQLite, so it is copied before being freed. The check on `rc` comes
  // last so that a failed statement still closes the connection and leaves no lock on the file.
  std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The flag tells text (true) from a number (false). The field not in use stays zero or empty, so
// values built here compare equal to the store's own: number(0) is {false, 0, ""} and text("") is
// {true, 0, ""}, which differ in the flag alone.
SettingsStore::Value number(int n) { return {false, n, {}}; }
SettingsStore::Value text(std::string s) { return {true, 0, std::move(s)}; }

class SettingsStoreTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps gtest from running the test body, so no test goes on to build paths
  // from an empty folder name.
  void SetUp() override { ASSERT_FALSE(dir.path().empty()) << "no temporary folder"; }

  fs::path file() const { return dir.path() / "settings.db"; }

  // The callback holds `this`, so a store opened here must close before the fixture goes away.
  // Messages sent while a store closes land in `reports` as well, which is why some tests count
  // them only after a reset.
  std::unique_ptr<SettingsStore> openStore(const fs::path& path) {
    return SettingsStore::open(path.string(),
                               [this](const std::string& m) { reports.push_back(m); });
  }
  std::unique_ptr<SettingsStore> openStore() { return openStore(file()); }

  // Another program holding the file with a rollback-journal lock, which blocks readers too,
  // unlike a WAL writer, until `letGo`.
  void holdExclusively() {
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder_), SQLITE_OK);
    // The journal mode has to change before BEGIN, since SQLite refuses to switch it inside a
    // transaction. Leaving WAL also needs the file to itself, so callers close their store first.
    // A failed ASSERT leaves only this helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
    ASSERT_EQ(sqlite3_exec(holder_, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
  }
  // Tests call this midway and TearDown calls it again; the cleared pointer makes the second call
  // do nothing. Going through TearDown also frees the file when a test stops early on a failed
  // ASSERT.
  void letGo() {
    if (!holder_) return;
    sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder_);
    holder_ = nullptr;
  }
  void TearDown() override { letGo(); }

  TempDir dir;
  std::vector<std::string> reports;

 private:
  sqlite3* holder_ = nullptr;
};

// ---- persistence ----

TEST_F(SettingsStoreTest, ValuesSurviveRestart) {
  // The length is given because a plain C string would end at the NUL and test only "a".
  const std::string withNul("a\0b", 3);
  {
    // Neither `nested` nor `deeper` exists yet, so open has to create both folders, and without a
    // report.
    auto s = openStore(dir.path() / "nested" / "deeper" / "settings.db");
    s->setInt("volume", 7);
    s->setInt("zero", 0);
    s->setInt("lowest", INT_MIN);
    s->setInt("highest", INT_MAX);
    s->setString("player", "Southpaw");
    s->setString("empty", std::string_view{});
    s->setString("unicode", "Gänsefüßchen ✓");
    s->setString("nul", withNul);
    // These two keys swap kinds after the commit: 3 becomes "3" and "three" becomes 3. A store
    // that kept the old column beside the new one would read back the wrong kind.
    s->setInt("becomesText", 3);
    s->setString("becomesNumber", "three");
    s->commit();
    // Replacing the kind of a value already on disk must replace its row too.
    s->setString("becomesText", "3");
    s->setInt("becomesNumber", 3);
    // Not committed: closing must save it.
    s->setInt("lastMinute", 42);
  }
  auto s = openStore(dir.path() / "nested" / "deeper" / "settings.db");
  // gtest evaluates the streamed part only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(reports.empty()) << reports.front();
  std::map<std::string, SettingsStore::Value, std::less<>> expected = {
      {"volume", number(7)},
      {"zero", number(0)},
      {"lowest", number(INT_MIN)},
      {"highest", number(INT_MAX)},
      {"player", text("Southpaw")},
      {"empty", text("")},
      {"unicode", text("Gänsefüßchen ✓")},
      {"nul", text(withNul)},
      {"becomesText", text("3")},
      {"becomesNumber", number(3)},
      {"lastMinute", number(42)},
  };
  // Comparing the whole map also catches surplus rows, such as an old value left behind by a
  // change of kind.
  EXPECT_EQ(s->all(), expected);
  EXPECT_FALSE(s->dirty());
}

TEST_F(SettingsStoreTest, MissingKeysAndWrongKindReadAsDefault) {
  {
    auto s = openStore();
    s->setInt("rounds", 12);
    s->setString("corner", "red");
    s->setString("emptyText", "");
  }
  auto s = openStore();
  struct Case {
    const char* key;
    bool has;
    int asInt;
    std::string asString;
  };
  // A key of the wrong kind exists but reads as the caller's default: "corner" holds "red", so
  // getInt gives -1. An empty text is a stored value, not a missing one, so "emptyText" reads as
  // "" and not as "fallback".
  const Case cases[] = {
      {"rounds", true, 12, "fallback"},
      {"corner", true, -1, "red"},
      {"emptyText", true, -1, ""},
      {"missing", false, -1, "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s->hasKey(c.key), c.has);
    EXPECT_EQ(s->getInt(c.key, -1), c.asInt);
    EXPECT_EQ(s->getString(c.key, "fallback"), c.asString);
  }
}

// ---- change tracking ----

TEST_F(SettingsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  struct Case {
    const char* name;
    std::function<void(SettingsStore&)> write;
    bool dirty;
    const char* key;
    SettingsStore::Value after;
  };
  // The baseline is n = 5, t = "hi" and e = "". Dirtiness depends on kind and presence as well as
  // content: writing "5" over 5 counts, and so does 0 over empty text, where only the kind flag
  // differs. A new key holding 0 or "" counts too, although a reader using that default would see
  // no difference.
  const Case cases[] = {
      {"same number", [](SettingsStore& s) { s.setInt("n", 5); }, false, "n", number(5)},
      {"same text", [](SettingsStore& s) { s.setString("t", "hi"); }, false, "t", text("hi")},
      {"other number", [](SettingsStore& s) { s.setInt("n", 6); }, true, "n", number(6)},
      {"other text", [](SettingsStore& s) { s.setString("t", "ho"); }, true, "t", text("ho")},
      {"number as text", [](SettingsStore& s) { s.setString("n", "5"); }, true, "n", text("5")},
      {"zero over empty text", [](SettingsStore& s) { s.setInt("e", 0); }, true, "e", number(0)},
      {"new key with zero", [](SettingsStore& s) { s.setInt("fresh", 0); }, true, "fresh",
       number(0)},
      {"new key with empty text", [](SettingsStore& s) { s.setString("fresh", ""); }, true, "fresh",
       text("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file per case keeps one case's keys from being present in the next, which matters for
    // those that need "fresh" to be new.
    const fs::path path = dir.path() / (std::string(c.name) + ".db");
    {
      auto s = openStore(path);
      s->setInt("n", 5);
      s->setString("t", "hi");
      s->setString("e", "");
      s->commit();
      // Without a clean start, the dirty check after the write would pass for the wrong reason.
      ASSERT_FALSE(s->dirty());

      c.write(*s);
      EXPECT_EQ(s->dirty(), c.dirty);
      s->commit();
      EXPECT_FALSE(s->dirty());
    }
    // The store above is closed by now, so this reads the value from the file and not from the
    // memory of the store that wrote it.
    auto s = openStore(path);
    auto it = s->all().find(c.key);
    ASSERT_NE(it, s->all().end());
    EXPECT_EQ(it->second, c.after);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreTest, ALockedFileNeverStallsACommit) {
  auto s = openStore();
  s->setInt("round", 1);
  s->commit();

  // Another writer holds the file: the commit must give up at once, keeping its values.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
  // store's commit is sure to meet it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->setInt("round", 2);
  s->setString("corner", "blue");
  const auto started = std::chrono::steady_clock::now();
  s->commit();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // A frame is 1/60 s; waiting out the lock used to take 2 s.
  EXPECT_LT(seconds, 0.5);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(s->dirty());
  // A failed commit must not fall back to the 1 on disk: the game goes on with the value it set.
  EXPECT_EQ(s->getInt("round"), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again before this commit, so what it saves can only be the two values kept from
  // the failed one.
  s->commit();
  EXPECT_FALSE(s->dirty());
  // The assignment below opens the new store before it destroys the old one. Without this reset
  // the two would overlap, and the newcomer would find the file in use.
  s.reset();
  s = openStore();
  EXPECT_EQ(s->getInt("round"), 2);
  EXPECT_EQ(s->getString("corner"), "blue");
}

TEST_F(SettingsStoreTest, ACommitFailingInsideItsTransactionIsRolledBackAndReportedOnce) {
  // The temporary store closes at the end of this statement, which saves 10 and creates the
  // `prefs` table that the trigger below is attached to.
  openStore()->setInt("coins", 10);
  // A rule another program put on the file: every write fails while `gate` holds a row, so the
  // commit fails after BEGIN, at its first row.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE gate (x); INSERT INTO gate VALUES (1);"
                         "CREATE TRIGGER closed BEFORE INSERT ON prefs WHEN EXISTS (SELECT 1 FROM "
                         "gate) BEGIN SELECT RAISE(ABORT, 'gate closed'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto s = openStore();
  // The value changes each time, from 11 to 15, so every commit has something to write and really
  // fails. Five failures must still give a single message.
  for (int frame = 1; frame <= 5; ++frame) {
    s->setInt("coins", 10 + frame);
    s->commit();
    EXPECT_TRUE(s->dirty());
  }
  ASSERT_EQ(reports.size(), 1u) << "one message for the whole run of failures";
  EXPECT_NE(reports[0].find("gate closed"), std::string::npos) << reports[0];

  // Only a rolled-back commit lets go of the file, so another writer can get in.
  ASSERT_EQ(sqlite3_exec(other, "DELETE FROM gate", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(other);
  // The gate is empty now, so the pending 15 goes through. The first success after a run of
  // failures is reported once; the commit of 99 that follows stays silent.
  s->commit();
  EXPECT_FALSE(s->dirty());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find("works again"), std::string::npos) << reports[1];
  s->setInt("coins", 99);
  s->commit();
  EXPECT_EQ(reports.size(), 2u);
  sqlite3_close(other);

  s.reset();
  s = openStore();
  EXPECT_EQ(s->getInt("coins"), 99);
}

TEST_F(SettingsStoreTest, ACommitThatStillFailsAtExitSaysWhatWasNotSaved) {
  struct Case {
    const char* name;
    // Blocks every write from now on; the returned call lifts it.
    std::function<std::function<void()>(sqlite3* other)> block;
  };
  const Case cases[] = {
      {"another writer holds the lock",
       [](sqlite3* other) -> std::function<void()> {
         EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         // The lambda keeps the bare connection pointer, so it has to run before the test closes
         // that connection.
         return [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
       }},
      {"every write fails, as on a full disk",
       [](sqlite3* other) -> std::function<void()> {
         EXPECT_EQ(sqlite3_exec(other,
                                "CREATE TRIGGER closed BEFORE INSERT ON "
                                "prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         return [other] { sqlite3_exec(other, "DROP TRIGGER closed", nullptr, nullptr, nullptr); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const fs::path path = folder.path() / "settings.db";
    // The list is shared by both rounds, and the counts below are for this round alone.
    reports.clear();
    auto s = openStore(path);
    s->setInt("coins", 100);
    s->commit();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    std::function<void()> lift = c.block(other);
    s->setInt("coins", 700);
    s->setString("belt", "gold");
    s->setInt("odd\x1bkey", 1);  // keys can come from the command line
    s->commit();  // said once during play
    ASSERT_EQ(reports.size(), 1u);
    // Closing tries to save one last time while the block still holds. This is what brings the
    // second report, so the block may be lifted only afterwards.
    s.reset();
    lift();
    sqlite3_close(other);
    ASSERT_EQ(reports.size(), 2u) << testing::PrintToString(reports);
    // rfind with position 0 can match only at the start, which makes this a test for a prefix.
    EXPECT_EQ(reports[1].rfind("settings: could not save to " + path.string() + " at exit", 0), 0u)
        << reports[1];
    // The keys were set as coins, belt, odd but are listed in sorted order. The escape byte in the
    // last one must appear as the four printable characters \x1b, so that a key cannot send
    // control codes to a terminal.
    EXPECT_NE(reports[1].find("not saved: belt, coins, odd\\x1bkey"), std::string::npos)
        << reports[1];
    // The block is gone, so this reads what is really on disk: the 100 from the last commit that
    // worked, not the 700.
    EXPECT_EQ(openStore(path)->getInt("coins"), 100);
  }
}

TEST_F(SettingsStoreTest, AFileBusyAtLaunchIsReadAndSavedOnceItIsFree) {
  {
    auto s = openStore();
    s->setInt("coins", 600);
    s->setString("belt", "gold");
  }
  ASSERT_NO_FATAL_FAILURE(holdExclusively());
  auto s = openStore();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is in use"), std::string::npos) << reports[0];
  // Taking the notices also empties them, so a second call returns nothing and the player is not
  // told twice.
  EXPECT_EQ(s->takeNotices(), std::vector<std::string>{reports[0]}) << "the player is told too";
  EXPECT_TRUE(s->takeNotices().empty()) << "once";

  // Played without the file's values: coins worked out from 0, and a key the file lacks.
  EXPECT_EQ(s->getInt("coins"), 0);
  s->setInt("coins", 50);
  s->setInt("spins", 1);
  const auto started = std::chrono::steady_clock::now();
  s->commit();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.5)
      << "a frame does not wait for the lock";
  EXPECT_TRUE(s->dirty());

  letGo();
  // This commit does the read that failed at launch and merges the two sides. For a key found in
  // both, the file wins, so coins goes from 50 back to 600. Belt comes in from the file, and
  // spins, which the file lacks, is kept and saved.
  s->commit();
  EXPECT_FALSE(s->dirty());
  // The saved coins are not overwritten by the ones worked out from nothing.
  EXPECT_EQ(s->getInt("coins"), 600);
  EXPECT_EQ(s->getString("belt"), "gold");
  EXPECT_EQ(s->getInt("spins"), 1);
  ASSERT_EQ(reports.size(), 2u) << testing::PrintToString(reports);
  EXPECT_NE(reports[1].find("saving is on"), std::string::npos) << reports[1];
  EXPECT_NE(reports[1].find("coins kept"), std::string::npos) << reports[1];

  // After the merge the store behaves as usual: a value set now is based on what was read, so 650
  // replaces 600.
  s->setInt("coins", 650);
  s.reset();
  s = openStore();
  EXPECT_EQ(s->getInt("coins"), 650);
  EXPECT_EQ(s->getInt("spins"), 1);
}

// ---- one game per file ----

TEST_F(SettingsStoreTest, ASecondStoreOnTheSameFileReadsButNeverWrites) {
  // The same file by another name: a folder reached through a link.
  fs::create_directory_symlink(dir.path(), dir.path() / "alias");
  for (const fs::path& second : {file(), dir.path() / "alias" / "settings.db"}) {
    SCOPED_TRACE(second.string());
    // Both rounds use the same file under different names, so the second must not start from the
    // 800 left by the first.
    fs::remove(file());
    reports.clear();
    auto first = openStore();
    first->setInt("coins", 100);
    first->commit();
    ASSERT_TRUE(reports.empty()) << reports.front();
    {
      auto late = openStore(second);
      ASSERT_EQ(reports.size(), 1u);
      // The link gives the file a second spelling, so a store that compared path strings would
      // miss the clash in the second round.
      EXPECT_NE(reports[0].find("in use by another game"), std::string::npos) << reports[0];
      EXPECT_NE(reports[0].find("saving is off"), std::string::npos) << reports[0];
      EXPECT_EQ(late->takeNotices().size(), 1u);
      EXPECT_EQ(late->getInt("coins"), 100) << "it plays on the saved values";
      first->setInt("coins", 700);  // the first game wins a fight
      first->commit();
      late->setInt("coins", 150);
      // The late commit comes after the first store's 700. Had it written, the file would end up
      // with 150.
      late->commit();
    }
    EXPECT_EQ(first->getInt("coins"), 700);
    // The first store has to be gone before the file is read again, or the reader would itself be
    // a second store and add a report.
    first.reset();
    EXPECT_EQ(openStore()->getInt("coins"), 700) << "the second game wrote nothing";
    // With the first gone, the next launch saves again.
    {
      auto next = openStore(second);
      next->setInt("coins", 800);
    }
    EXPECT_EQ(openStore()->getInt("coins"), 800);
  }
}

// ---- links ----

TEST_F(SettingsStoreTest, ASymbolicLinkInPlaceOfTheFileIsNotFollowed) {
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  const fs::path otherDb = elsewhere / "other.db";
  rawExec(otherDb, "CREATE TABLE mail (id INTEGER); INSERT INTO mail VALUES (1)");
  const std::string otherBytes = readFile(otherDb);
  struct Case {
    const char* name;
    // The text is appended to the store's path: "" gives settings.db itself, "-wal" gives
    // settings.db-wal and ".lock" gives settings.db.lock.
    std::string side;  // which of the store's files is the link
    fs::path target;
  };
  const Case cases[] = {
      {"a dangling link to another folder", "", elsewhere / "made-here.db"},
      {"a link to another program's database", "", otherDb},
      {"a link in place of the log", "-wal", elsewhere / "log"},
      {"a link in place of the lock", ".lock", elsewhere / "lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const fs::path path = folder.path() / "settings.db";
    fs::create_symlink(c.target, path.string() + c.side);
    reports.clear();
    {
      auto s = openStore(path);
      s->setInt("coins", 5);
      s->commit();
      EXPECT_EQ(s->getInt("coins"), 5) << "the game plays on in memory";
      EXPECT_EQ(s->takeNotices().size(), 1u);
    }
    // Counted after the store has closed: the 5 was not saved, yet closing adds no second message
    // to the one given at opening.
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(reports);
    EXPECT_NE(reports[0].find(path.string() + c.side + " is a symbolic link"), std::string::npos)
        << reports[0];
    // exists() follows links, so this looks at the target. Three targets did not exist before and
    // must not have been created through the link; the other program's database must still be
    // there.
    EXPECT_EQ(fs::exists(c.target), c.target == otherDb);
    EXPECT_EQ(readFile(otherDb), otherBytes);
    EXPECT_TRUE(fs::is_symlink(path.string() + c.side)) << "the link is left as it was";
  }
}

// ---- crashes ----

// Appending instead of "k" + ... keeps GCC 12 at -O3 from a false -Wrestrict report.
std::string numberedKey(int i) {
  std::string k = "k";
  k += std::to_string(i);
  return k;
}

TEST_F(SettingsStoreTest, SigkillKeepsEveryCommittedValue) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // The store is opened after the fork because an SQLite connection must not be carried into a
    // child process.
    auto s = SettingsStore::open(file().string());
    for (int i = 0; i < 1000000; ++i) {
      s->setInt(numberedKey(i), i);
      s->commit();
      // A commit reports failure only through dirty(), so the child checks it before
      // acknowledging. _exit skips destructors, which keeps the child from removing the temporary
      // folder the parent still needs.
      if (s->dirty()) _exit(2);
      // The number is sent only after its commit has returned, so a number the parent has read
      // stands for a value that must outlive the kill.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
  }
  // With the parent's copy of the write end closed, read() returns 0 if the child dies early. Left
  // open, it would keep the parent waiting forever.
  close(fds[1]);
  int acknowledged = -1;
  // `acknowledged` starts at -1 and accepts only the next number, so 200 good reads take it to
  // 199. The child goes on committing meanwhile, so the kill may land in the middle of a commit.
  for (int n = 0; n < 200; ++n) {
    int i = -1;
    if (read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i) || i != acknowledged + 1)
      break;
    acknowledged = i;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_EQ(acknowledged, 199) << "acknowledgements stopped early or out of order";
  // A child that ended by itself with code 2 or 3 would not have been killed by the signal, and
  // the test would prove nothing about crashes.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto s = openStore();
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_FALSE(fs::exists(file().string() + ".broken-1"));
  for (int i = 0; i <= acknowledged; ++i) {
    ASSERT_EQ(s->getInt(numberedKey(i), -1), i) << numberedKey(i);
  }
}

// ---- damaged files ----

// Leaves a damaged store file at `path`.
using Damage = std::function<void(const fs::path& path)>;

// 300 values of 100 bytes come to some 30,000 bytes, more than seven pages of 4096, so cutting the
// file in half removes real content. Closing the store at the end of the function is what saves
// them.
void fillStore(const fs::path& path) {
  auto s = SettingsStore::open(path.string());
  for (int i = 0; i < 300; ++i)
    s->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// Returns 0 when the file cannot be opened or has no such index. Callers insist on more than 1,
// because page 1 holds the file header and the schema, and damage there would be a different case.
int indexRootPage(const fs::path& file) {
  sqlite3* db = nullptr;
  int root = 0;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      root = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  // SQLite may hand out a connection even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return root;
}

struct DamageCase {
  const char* name;
  Damage damage;
};

// The cases go from the outside in: bytes that are not a sound database, then a sound database
// whose `prefs` table has the wrong shape, then the right table with a row the store could not
// have written.
const DamageCase kDamage[] = {
    {"random bytes", [](const fs::path& p) { writeFile(p, randomBytes(7, 4096)); }},
    {"truncated database",
     [](const fs::path& p) {
       fillStore(p);
       fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"damaged key index",
     [](const fs::path& p) {
       fillStore(p);
       // Reading the rows never visits the index, so only the integrity check sees this.
       int root = indexRootPage(p);
       ASSERT_GT(root, 1);
       std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
       // SQLite counts pages from 1, so page N starts at (N - 1) * 4096; a root of 3 gives offset
       // 8192. The random bytes cover exactly that one page.
       f.seekp(static_cast<std::streamoff>(root - 1) * 4096);
       f << randomBytes(9, 4096);
     }},
    {"foreign table",
     [](const fs::path& p) {
       rawExec(
           p, "CREATE TABLE prefs (key INTEGER, value BLOB); INSERT INTO prefs VALUES (1, x'00');");
     }},
    {"wrong column types",
     [](const fs::path& p) {
       rawExec(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, number TEXT, text TEXT)");
     }},
    {"number stored as text",
     [](const fs::path& p) {
       // The store writes a good row first, so the table has the right shape and the text in the
       // number column is the only thing wrong.
       SettingsStore::open(p.string())->setInt("fine", 1);
       rawExec(p, "INSERT INTO prefs (key, number, text) VALUES ('bad', 'abc', NULL)");
     }},
    {"number out of range",
     [](const fs::path& p) {
       SettingsStore::open(p.string())->setInt("fine", 1);
       // The value fits SQLite's 64-bit integers but not an int. Cut down to 32 bits it would pass
       // for the ordinary number 1410065408, so the range has to be checked before narrowing.
       rawExec(p, "INSERT INTO prefs (key, number, text) VALUES ('big', 10000000000, NULL)");
     }},
};

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndStoreStartsFresh) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    reports.clear();
    const fs::path path = dir.path() / c.name / "settings.db";
    fs::create_directories(path.parent_path());
    c.damage(path);
    // Taken before the store opens the file, so the copy moved aside can be compared with the
    // damaged file byte for byte.
    const std::string damaged = readFile(path);
    const std::string aside = path.string() + ".broken-1";

    {
      auto s = openStore(path);
      ASSERT_NE(s, nullptr);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NE(reports[0].find(path.string()), std::string::npos) << reports[0];
      EXPECT_NE(reports[0].find(aside), std::string::npos) << reports[0];
      EXPECT_EQ(reports[0].find('\n'), std::string::npos) << reports[0];
      // Good rows are not rescued: the key "fine" in the last two cases goes aside with the rest
      // of the file.
      EXPECT_TRUE(s->all().empty());
      EXPECT_EQ(readFile(aside), damaged);
      s->setString("after", "recovery");
    }
    reports.clear();
    auto s = openStore(path);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(s->getString("after"), "recovery");
    // The second launch must accept the fresh file. Treating it as damaged would move it to the
    // next number.
    EXPECT_FALSE(fs::exists(path.string() + ".broken-2"));
  }
}

TEST_F(SettingsStoreTest, EachDamageGoesToTheNextFreeName) {
  const std::string first = randomBytes(1, 2048);
  const std::string second = randomBytes(2, 2048);
  writeFile(file(), first);
  // This opening moves the first damage to .broken-1 and leaves a healthy file, which the next
  // line overwrites with the second damage.
  openStore()->setInt("a", 1);
  writeFile(file(), second);
  auto s = openStore();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find(file().string() + ".broken-2"), std::string::npos) << reports[1];
  EXPECT_EQ(readFile(file().string() + ".broken-1"), first);
  EXPECT_EQ(readFile(file().string() + ".broken-2"), second);
  EXPECT_TRUE(s->all().empty());
}

TEST_F(SettingsStoreTest, LogFilesGoWithTheDamagedFileUnderTheNamesSqliteReads) {
  const std::string path = file().string();
  // A name taken only by a log file still counts as taken.
  writeFile(path + ".broken-1-wal", "older");
  fillStore(file());
  // A commit left in the log by a process that died before its checkpoint.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE latest (x); INSERT INTO latest VALUES (42)", nullptr, nullptr,
                 nullptr);
    // Closing the last connection would fold the log into the main file and delete it. Dying here
    // leaves the log on disk.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  // The prefs index lives in the main file only; the integrity check finds it damaged.
  int root = indexRootPage(file());
  ASSERT_GT(root, 1);
  {
    std::fstream f(file(), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(root - 1) * 4096);
    f << randomBytes(9, 4096);
  }
  const std::string wal = readFile(path + "-wal");

  auto s = openStore();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(path + ".broken-2"), std::string::npos) << reports[0];
  EXPECT_EQ(readFile(path + ".broken-1-wal"), "older");
  EXPECT_EQ(readFile(path + ".broken-2-wal"), wal);
  EXPECT_TRUE(s->all().empty());

  // The copy opens with the commit that was only in its log.
  sqlite3* copy = nullptr;
  ASSERT_EQ(sqlite3_open((path + ".broken-2").c_str(), &copy), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT x FROM latest", -1, &st, nullptr), SQLITE_OK)
      << sqlite3_errmsg(copy);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 42);
  sqlite3_finalize(st);
  sqlite3_close(copy);

  // Nothing of the old log reached the fresh file.
  s->setInt("a", 1);
  s.reset();
  s = openStore();
  EXPECT_EQ(s->all(), (std::map<std::string, SettingsStore::Value, std::less<>>{{"a", number(1)}}));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SettingsStoreTest, LockedFileIsLeftAlone) {
  // Opened without the fixture's callback, because this launch only prepares the file and its
  // messages are not part of the test.
  SettingsStore::open(file().string())->setInt("a", 1);
  ASSERT_NO_FATAL_FAILURE(holdExclusively());
  {
    auto s = openStore();
    EXPECT_EQ(reports.size(), 1u);
    s->setInt("b", 2);
    EXPECT_EQ(s->getInt("b"), 2);
  }
  letGo();

  // A lock is not damage: moving the file aside here would take it away from the program that is
  // using it.
  EXPECT_FALSE(fs::exists(file().string() + ".broken-1"));
  auto s = openStore();
  EXPECT_EQ(s->getInt("a"), 1);
  // The store that set "b" closed while the lock was still held, so the value lived only in its
  // memory.
  EXPECT_FALSE(s->hasKey("b"));
}

// ---- permissions ----

// Root passes every permission check, so what a player meets is tried as an ordinary user
// (`nobody` when the tests run as root) in a child process, which sends back lines saying what it
// saw; the parent makes the assertions.
class AsPlayer {
 public:
  // Without root the tests already run as an ordinary user, and that user is the player. `ready`
  // stays false only for root on a system without `nobody`, and the tests then skip themselves.
  AsPlayer() {
    if (geteuid() != 0) {
      uid = geteuid();
      gid = getegid();
      ready = true;
    } else if (const passwd* pw = getpwnam("nobody")) {
      uid = pw->pw_uid;
      gid = pw->pw_gid;
      ready = true;
    }
  }

  // The body runs in a copy of the process, so whatever it changes in memory, `reports` included,
  // is lost to the parent. Only the returned lines come back, and a failed gtest check inside the
  // body would go unseen.
  std::vector<std::string> run(const std::function<std::vector<std::string>()>& body) const {
    int fds[2];
    if (pipe(fds) != 0) return {"no pipe"};
    pid_t child = fork();
    if (child < 0) return {"no fork"};
    if (child == 0) {
      close(fds[0]);
      // The order matters: once setuid has given up root, the process may no longer change its
      // groups. Going on with some root rights left would let the permission tests pass wrongly,
      // so a failure ends the child.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
        _exit(3);
      std::string out;
      for (const std::string& line : body()) out += line + "\n";
      // write() may take only part of the data, so the loop continues from the first byte not yet
      // sent.
      for (size_t done = 0; done < out.size();) {
        ssize_t n = write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) _exit(4);
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
    // Reading ends only when no write end is open, so the parent has to give up its own first.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // The child is waited for after the pipe has been drained. The other way round, a child
    // blocked on a full pipe and the waiting parent would hold each other up.
    waitpid(child, &status, 0);
    std::vector<std::string> lines;
    // Each newline ends one line, so "a\nb\n" gives "a" and "b". A line with a newline inside
    // would come back as two and upset the callers' counts.
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(out.substr(start, end - start));
    // A failure in the child becomes an extra line, so the callers' comparisons fail and show the
    // reason.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      lines.push_back("the player's process failed: status " + std::to_string(status));
    return lines;
  }

  // A folder the player owns, inside the test's folder.
  fs::path folder(const fs::path& testDir, const std::string& name) const {
    const fs::path f = testDir / name;
    fs::create_directories(f);
    // The player gets only the right to pass through the test's folder, which is enough to reach a
    // known path inside it but not to list it.
    fs::permissions(testDir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    if (chown(f.c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot hand " << f << " to the player";
    return f;
  }

  bool ready = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read;
// The execute bit lets the owner reach files inside the folder; without the write bit nothing in
// it can be created, renamed or deleted.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

TEST_F(SettingsStoreTest, AHealthyFileThatCannotBeWrittenIsReadAndKept) {
  AsPlayer player;
  if (!player.ready) GTEST_SKIP() << "no unprivileged user to run as";
  struct Case {
    const char* name;
    bool othersFile;  // made by another user, readable by all
    bool crashed;     // the last launch died with its newest values still in the log
    std::function<void(const fs::path& folder, const fs::path& file)> lock;
  };
  const Case cases[] = {
      {"read-only file", false, false,
       [](const fs::path&, const fs::path& f) { fs::permissions(f, kReadOnlyFile); }},
      {"read-only folder", false, false,
       [](const fs::path& d, const fs::path&) { fs::permissions(d, kReadOnlyFolder); }},
      {"read-only file and folder", false, false,
       [](const fs::path& d, const fs::path& f) {
         fs::permissions(f, kReadOnlyFile);
         fs::permissions(d, kReadOnlyFolder);
       }},
      {"read-only files and folder after a crash", false, true,
       [](const fs::path& d, const fs::path& f) {
         // After a crash the newest values lie in the log, and SQLite uses -shm as the index to
         // it, so both side files are made read-only along with the database.
         for (const char* side : {"", "-wal", "-shm"})
           fs::permissions(f.string() + side, kReadOnlyFile);
         fs::permissions(d, kReadOnlyFolder);
       }},
      {"another user's file", true, false, [](const fs::path&, const fs::path&) {}},
  };
  auto seed = [](const fs::path& f, bool crashed) {
    auto s = SettingsStore::open(f.string());
    s->setInt("coins", 120);
    s->setString("name", "Southpaw");
    s->commit();
    // Dying before the store closes leaves the committed values in the log. It also kills the
    // calling process, so the crashed case needs a child of its own.
    if (crashed) raise(SIGKILL);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = player.folder(dir.path(), c.name);
    const fs::path path = folder / "settings.db";
    if (c.othersFile) seed(path, false);
    std::vector<std::string> seen = player.run([&]() -> std::vector<std::string> {
      if (!c.othersFile) {
        // Seeding runs as the player, who then owns the file and may change its permissions. It
        // has its own process so that the simulated crash does not end the player's.
        pid_t child = fork();
        if (child == 0) {
          seed(path, c.crashed);
          _exit(0);
        }
        waitpid(child, nullptr, 0);
      }
      // A single line falls short of the five the parent asks for, so a setup that left no log
      // fails the test instead of passing unnoticed.
      if (c.crashed && !fs::exists(path.string() + "-wal")) return {"no log left behind"};
      c.lock(folder, path);
      const std::string bytes = readFile(path);
      std::vector<std::string> out;
      {
        auto s = openStore(path);
        out.push_back("coins " + std::to_string(s->getInt("coins")));
        out.push_back("name " + s->getString("name"));
        // The frames set 0, 1 and 2, so play ends on 2 while the file keeps 120. Three commits
        // also show that the message is not repeated.
        for (int frame = 0; frame < 3; ++frame) {
          s->setInt("coins", frame);
          s->commit();
        }
        out.push_back("playing on " + std::to_string(s->getInt("coins")));
      }
      // The store has closed by now, so a message sent at exit would be listed here too.
      for (const std::string& r : reports) out.push_back("report " + r);
      out.push_back(readFile(path) == bytes ? "file unchanged" : "file changed");
      for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find("broken") != std::string::npos)
          out.push_back("moved aside: " + e.path().string());
      fs::permissions(folder, fs::perms::owner_all);
      std::error_code ec;
      // The overload with an error code does not throw when the player may not change the file's
      // mode, as with a file owned by somebody else.
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
      out.push_back("next launch " + std::to_string(openStore(path)->getInt("coins")));
      return out;
    });
    // The slices below reach up to begin() + 4, so a shorter list has to stop the test here.
    ASSERT_GE(seen.size(), 5u) << testing::PrintToString(seen);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
              (std::vector<std::string>{"coins 120", "name Southpaw", "playing on 2"}));
    // Said once, naming the file; later commits say nothing.
    EXPECT_EQ(seen[3].rfind("report settings: " + path.string(), 0), 0u) << seen[3];
    EXPECT_NE(seen[3].find("saving is off"), std::string::npos) << seen[3];
    // The rest is compared exactly, so a second report or a "moved aside" line would fail here as
    // well.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 4, seen.end()),
              (std::vector<std::string>{"file unchanged", "next launch 120"}));
  }
}

TEST_F(SettingsStoreTest, UnwritableFolderGivesMemoryStore) {
  AsPlayer player;
  if (!player.ready) GTEST_SKIP() << "no unprivileged user to run as";
  const fs::path locked = player.folder(dir.path(), "locked");
  // In the first case the file cannot be made, in the second not even its folder. Both have to end
  // in a store that works in memory.
  const fs::path cases[] = {locked / "settings.db", locked / "sub" / "settings.db"};
  for (const fs::path& path : cases) {
    SCOPED_TRACE(path.string());
    std::vector<std::string> seen = player.run([&]() -> std::vector<std::string> {
      fs::permissions(locked, kReadOnlyFolder);
      auto s = openStore(path);
      s->setInt("volume", 3);
      s->setString("name", "memory");
      s->commit();
      std::vector<std::string> out = reports;
      // With no file to save to, a commit still leaves the store clean, unlike a commit that fails
      // on a lock and keeps its changes pending.
      out.push_back(s->dirty() ? "dirty" : "clean");
      out.push_back(std::to_string(s->getInt("volume")) + " " + s->getString("name"));
      s.reset();
      // Checked after the store has closed, so an attempt to create the file at exit would show as
      // well.
      out.push_back(fs::exists(path) ? "file made" : "no file");
      return out;
    });
    ASSERT_EQ(seen.size(), 4u) << testing::PrintToString(seen);
    EXPECT_NE(seen[0].find(locked.string()), std::string::npos) << seen[0];
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()),
              (std::vector<std::string>{"clean", "3 memory", "no file"}));
  }
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedWhole) {
  AsPlayer player;
  if (!player.ready) GTEST_SKIP() << "no unprivileged user to run as";
  // A shared folder (sticky, like /tmp): the player may move the file but not another user's log.
  const fs::path shared = dir.path() / "shared";
  fs::create_directory(shared);
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path path = shared / "settings.db";
  const std::string damaged = randomBytes(5, 4096);
  const std::string wal = randomBytes(6, 1024);
  writeFile(path, damaged);
  writeFile(path.string() + "-wal", wal);
  // Only the database is handed over; the log keeps the owner it was made with. In a sticky folder
  // a file can be renamed by its own owner, the folder's owner or root.
  ASSERT_EQ(chown(path.c_str(), player.uid, player.gid), 0);

  std::vector<std::string> seen = player.run([&] {
    auto s = openStore(path);
    s->setInt("coins", 1);
    // The store closes before the reports are returned, so the single message expected below also
    // covers the unsaved coins.
    s.reset();
    return reports;
  });
  ASSERT_EQ(seen.size(), 1u) << testing::PrintToString(seen);
  EXPECT_NE(seen[0].find("cannot be moved aside"), std::string::npos) << seen[0];
  // Nothing deleted, nothing half moved: both are where they were, as they were.
  EXPECT_EQ(readFile(path), damaged);
  EXPECT_EQ(readFile(path.string() + "-wal"), wal);
  for (const auto& e : fs::directory_iterator(shared))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

// ---- keys ----

TEST_F(SettingsStoreTest, KeysAreStoredVerbatim) {
  // Each key would go wrong under some shortcut: ignoring case, trimming spaces, pasting keys into
  // SQL, matching with wildcards, or cutting at a NUL. The last two differ only after the NUL, so
  // its length of 7 is given explicitly.
  const std::vector<std::string> keys = {
      "volume",
      "Volume",
      "VOLUME",
      "it's",
      "say \"hi\"",
      "with space",
      " volume",
      "x'); DROP TABLE prefs;--",
      "'; DELETE FROM prefs; --",
      "%",
      "?1",
      "",
      "nul",
      std::string("nul\0key", 7),
  };
  {
    auto s = openStore();
    for (size_t i = 0; i < keys.size(); ++i) {
      // Kinds alternate by position, so neighbours such as "volume" (text) and "Volume" (the
      // number 1) would show at once if they shared a row.
      if (i % 2) {
        s->setInt(keys[i], static_cast<int>(i));
      } else {
        s->setString(keys[i], "value " + keys[i]);
      }
    }
  }
  auto s = openStore();
  EXPECT_TRUE(reports.empty()) << reports.front();
  // Two keys merged into one would make the count smaller than the list.
  EXPECT_EQ(s->all().size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    if (i % 2) {
      EXPECT_EQ(s->getInt(keys[i], -1), static_cast<int>(i));
    } else {
      EXPECT_EQ(s->getString(keys[i]), "value " + keys[i]);
    }
  }
}

}  // namespace
