#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace store {

// The settings store: int and text values under case-sensitive keys. Reads come from memory;
// changed values are collected and written by commit() in one transaction (the engine commits
// once per frame and at exit), so a crash loses at most the values of the last frame.
class SettingsStore {
 public:
  struct Value {
    bool isText = false;
    int number = 0;
    std::string text;
    bool operator==(const Value&) const = default;
  };
  using Report = std::function<void(const std::string&)>;

  // A store that lives in memory only (tests, --data-dir unset in tools).
  SettingsStore();
  // Opens or creates the store file, creating its folder. A file sqlite finds damaged (not a
  // database, or failing its integrity check) is moved aside with its logs to
  // "<path>.broken-<n>", the move is reported, and the store starts empty. A healthy file that
  // cannot be written is read and left alone: the values live in memory and are not saved. So
  // is a file another store holds ("<path>.lock", locked for the store's life), and a file, log
  // or lock that is a symbolic link is not followed at all. A file busy past a short wait is
  // opened by a later commit().
  static std::unique_ptr<SettingsStore> open(const std::string& path, Report report = {});
  ~SettingsStore();  // commits, waiting a moment for a lock; what cannot be saved is reported

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A missing key, or one holding a text, reads as `def`.
  int getInt(std::string_view key, int def = 0) const;
  // A missing key, or one holding a number, reads as `def`.
  std::string getString(std::string_view key, std::string_view def = {}) const;
  bool hasKey(std::string_view key) const;

  // Writing the value a key already holds changes nothing and costs no disk write.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);

  // Writes every changed value in one transaction. No-op when nothing changed or in memory. It
  // never waits for a lock: a failed commit is rolled back, keeps its values and is retried on
  // the next call. A file that was busy at open is tried first; once read, its saved values win
  // over this session's changes to the same keys (the session began without them).
  void commit();
  bool dirty() const { return !dirty_.empty(); }

  // The reports that mean this session's values may be lost (saving is off, or saving fails),
  // each handed out once, for the player to see as well as the log.
  std::vector<std::string> takeNotices();

  const std::map<std::string, Value, std::less<>>& all() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  using Values = std::map<std::string, Value, std::less<>>;
  void set(std::string_view key, Value v);
  // Opens path_, moving an unreadable file aside, and reads its values into `found`. Busy: the
  // file was locked past `waitMs` and nothing was decided; Off: the store stays in memory.
  enum class Loaded { Writable, Busy, Off };
  Loaded load(Values& found, int waitMs);
  // A file busy at open, tried again; its values are merged under the session's.
  void retryOpen(int waitMs);
  // Takes the lock file; false when another store holds it.
  bool takeLock();
  void say(std::string message, bool notice);
  // ReadOnly and Immutable only read the values and never write the file.
  enum class Access { ReadWrite, ReadOnly, Immutable };
  static constexpr int kLockWaitMs = 2000;  // for a lock at launch and at exit, never in a frame
  // These return an empty string on success, else why it failed; `rc` gets the sqlite code.
  std::string openDb(int& rc, Access access, Values& found, int waitMs);
  std::string prepareDb(int& rc, bool writable, Values& found, int waitMs);
  std::string writeDirty();
  std::string unsavedKeys() const;
  // Returns the new name of the main file, or empty with `error` set and nothing moved.
  std::string moveAside(std::string& error);
  void closeDb();

  Values values_;
  Values dirty_;
  std::string path_;
  std::string dbPath_;  // path_ in its folder's real path, as sqlite opens it
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  bool openPending_ = false;  // busy at open: the next commit tries again
  Report report_;
  std::vector<std::string> notices_;
  bool commitFailing_ = false;  // report a run of failed commits once, not every frame
};

}  // namespace store
