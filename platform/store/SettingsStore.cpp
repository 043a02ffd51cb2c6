#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace store {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "number INTEGER, "
    "text TEXT, "
    "CHECK ((number IS NULL) <> (text IS NULL)))";

// Owns a prepared statement so every early return finalizes it.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool equalsNoCase(const unsigned char* a, const char* b) {
  if (!a) return false;
  for (; *a && *b; ++a, ++b) {
    char ca = static_cast<char>(*a);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
    char cb = *b;
    if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
    if (ca != cb) return false;
  }
  return *a == 0 && *b == 0;
}

bool isBusy(int rc) {
  int base = rc & 0xff;
  return base == SQLITE_BUSY || base == SQLITE_LOCKED;
}

// Only these mean the bytes themselves are bad; a lock, a permission or a missing log file says
// nothing about the values and must never cost the player the file.
bool isDamage(int rc) {
  int base = rc & 0xff;
  return base == SQLITE_NOTADB || base == SQLITE_CORRUPT;
}

// "file:" URI of a path, so the read-only fallbacks can pass their parameters.
std::string fileUri(const std::string& path, const char* params) {
  std::string uri = "file:";
  const char* hex = "0123456789ABCDEF";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + params;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool isLink(const fs::path& p) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(p, ec));
}

// sqlite opens the file itself with this, so a link put in its place after the check is
// refused too. It refuses a link anywhere in the path, so it is handed the folder's real path.
constexpr int kNoFollow = SQLITE_OPEN_NOFOLLOW;

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
  // Leaving is not a frame: waiting a moment for another user of the file beats losing the values.
  if (openPending_) retryOpen(kLockWaitMs);
  if (!dirty_.empty() && (db_ || openPending_)) {
    std::string error = "the file is still in use";
    if (db_) {
      sqlite3_busy_timeout(db_, kLockWaitMs);
      error = writeDirty();
      if (!error.empty() && sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The last chance to save: whatever the earlier reports said, this one says what is lost.
    if (!error.empty())
      say("settings: could not save to " + path_ + " at exit (" + error +
              "); not saved: " + unsavedKeys(),
          false);
  }
  closeDb();
  if (lockFd_ >= 0) close(lockFd_);
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, Report report) {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  s->path_ = path;
  s->report_ = std::move(report);
  Values found;
  switch (s->load(found, kLockWaitMs)) {
    case Loaded::Writable:
      s->values_ = std::move(found);
      break;
    case Loaded::Busy:
      s->openPending_ = true;
      s->say("settings: " + path +
                 " is in use by another program; playing without its values until it is free, "
                 "saving waits till then",
             true);
      break;
    case Loaded::Off:
      s->values_ = std::move(found);
      break;
  }
  return s;
}

std::vector<std::string> SettingsStore::takeNotices() { return std::exchange(notices_, {}); }

void SettingsStore::say(std::string message, bool notice) {
  // sqlite's integrity report spans lines; the log wants one.
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (notice) notices_.push_back(message);
  if (report_) report_(message);
}

namespace {

// Keys as a message lists them: control bytes escaped (a key can come from the command line),
// and the list cut after 200 bytes.
void addKey(std::string& list, const std::string& key) {
  if (list.size() > 200) {
    if (list.compare(list.size() - 3, 3, "...") != 0) list += ", ...";
    return;
  }
  if (!list.empty()) list += ", ";
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      list += esc;
    } else {
      list += static_cast<char>(c);
    }
  }
}

}  // namespace

std::string SettingsStore::unsavedKeys() const {
  std::string out;
  for (const auto& [key, v] : dirty_) addKey(out, key);
  return out;
}

void SettingsStore::retryOpen(int waitMs) {
  Values found;
  Loaded loaded = load(found, waitMs);
  if (loaded == Loaded::Busy) return;
  openPending_ = false;
  // The session began without the saved values, so a change it made to a key the file holds
  // was worked out from the wrong start (coins from 0): the saved value is kept, not overwritten.
  std::string kept;
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    auto saved = found.find(it->first);
    if (saved == found.end()) {
      found.insert_or_assign(it->first, it->second);
      ++it;
      continue;
    }
    if (!(saved->second == it->second)) addKey(kept, it->first);
    it = dirty_.erase(it);
  }
  values_ = std::move(found);
  if (loaded == Loaded::Writable)
    say("settings: " + path_ + " is free again; its values are read and saving is on" +
            (kept.empty() ? std::string() : "; its saved " + kept + " kept over this session's"),
        false);
}

int SettingsStore::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.isText) return def;
  return it->second.number;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isText) return std::string(def);
  return it->second.text;
}

bool SettingsStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::setInt(std::string_view key, int value) {
  Value v;
  v.number = value;
  set(key, std::move(v));
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  Value v;
  v.isText = true;
  v.text = std::string(value);
  set(key, std::move(v));
}

void SettingsStore::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == v) return;
    it->second = v;
  } else {
    values_.emplace(std::string(key), v);
  }
  auto d = dirty_.find(key);
  if (d != dirty_.end()) {
    d->second = std::move(v);
  } else {
    dirty_.emplace(std::string(key), std::move(v));
  }
}

void SettingsStore::commit() {
  if (openPending_) retryOpen(0);
  if (dirty_.empty()) return;
  if (openPending_) return;  // kept for when the file is free
  if (!db_) {
    // Nowhere to write them; the values stay readable in memory.
    dirty_.clear();
    return;
  }
  std::string error = writeDirty();
  if (error.empty()) {
    dirty_.clear();
    if (commitFailing_) {
      commitFailing_ = false;
      say("settings: saving to " + path_ + " works again", false);
    }
    return;
  }
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // The engine commits every frame; one message per run of failures is enough.
  if (!commitFailing_)
    say("settings: could not save to " + path_ + " (" + error + "); will retry", true);
  commitFailing_ = true;
}

std::string SettingsStore::writeDirty() {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return errorText(db_);
  {
    Statement insert(db_, "INSERT OR REPLACE INTO prefs (key, number, text) VALUES (?1, ?2, ?3)");
    if (!insert.ok()) return errorText(db_);
    sqlite3_stmt* st = insert.get();
    for (const auto& [key, v] : dirty_) {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (v.isText) {
        sqlite3_bind_null(st, 2);
        sqlite3_bind_text(st, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
      } else {
        sqlite3_bind_int(st, 2, v.number);
        sqlite3_bind_null(st, 3);
      }
      if (sqlite3_step(st) != SQLITE_DONE) return errorText(db_);
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return errorText(db_);
  return {};
}

void SettingsStore::closeDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SettingsStore::takeLock() {
  if (lockFd_ >= 0) return true;
  // A lock file beside the database rather than a lock on it: sqlite's own locks on the file
  // are fcntl locks, which any other descriptor of the file closing would let go.
  const std::string lock = path_ + ".lock";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // Another user's lock file can still be locked through a descriptor that only reads.
  if (fd < 0 && errno == EACCES) fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  // No lock file can be made where the folder is read-only; nothing can be saved there either.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return errno != EWOULDBLOCK;
  }
  lockFd_ = fd;
  return true;
}

SettingsStore::Loaded SettingsStore::load(Values& found, int waitMs) {
  const fs::path file(path_);

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    say("settings: cannot create folder " + file.parent_path().string() + " (" + ec.message() +
            "); settings will not be saved",
        true);
    return Loaded::Off;
  }
  // A player's data folder may well sit behind a link; only the file itself may not be one.
  fs::path folder = fs::canonical(file.has_parent_path() ? file.parent_path() : ".", ec);
  dbPath_ = ec ? path_ : (folder / file.filename()).string();

  // A link would have us write wherever it points: into another program's database, or a
  // database made in another folder.
  for (const char* side : {"", "-wal", "-shm", ".lock"}) {
    if (!isLink(path_ + side)) continue;
    say("settings: " + path_ + side +
            " is a symbolic link, which is not followed; settings will not be saved",
        true);
    return Loaded::Off;
  }

  // Two games on one file would each write their own values over the other's.
  if (!takeLock()) {
    int readRc = SQLITE_OK;
    std::string readWhy = openDb(readRc, Access::ReadOnly, found, waitMs);
    if (!readWhy.empty() && !isDamage(readRc))
      readWhy = openDb(readRc, Access::Immutable, found, waitMs);
    closeDb();
    say("settings: " + path_ + " is in use by another game; " +
            (readWhy.empty() ? "playing on its values, saving is off"
                             : "cannot read it (" + readWhy + "), settings will not be saved"),
        true);
    return Loaded::Off;
  }

  int rc = SQLITE_OK;
  std::string why = openDb(rc, Access::ReadWrite, found, waitMs);
  if (why.empty()) return Loaded::Writable;

  // Someone else holds the file; it is probably fine, so leave it where it is.
  if (isBusy(rc)) return Loaded::Busy;
  if (!present(file)) {
    say("settings: cannot create " + path_ + " (" + why + "); settings will not be saved", true);
    return Loaded::Off;
  }

  // Only a damaged file is ours to move; a folder in its place is left to the player.
  if (!fs::is_regular_file(file, ec)) {
    say("settings: " + path_ + " is not a file (" + why + "); settings will not be saved", true);
    return Loaded::Off;
  }

  if (!isDamage(rc)) {
    // A healthy file we may not write (its mode, its folder's, another owner): play on its values.
    // Without write access to the folder sqlite cannot make the log's index, so the last try
    // reads the main file alone; that misses only commits still in a log it cannot open.
    int readRc = SQLITE_OK;
    std::string readWhy = openDb(readRc, Access::ReadOnly, found, waitMs);
    if (!readWhy.empty() && !isDamage(readRc))
      readWhy = openDb(readRc, Access::Immutable, found, waitMs);
    if (readWhy.empty()) {
      closeDb();
      say("settings: " + path_ + " cannot be written (" + why +
              "); playing on its values, saving is off",
          true);
      return Loaded::Off;
    }
    if (isBusy(readRc)) return Loaded::Busy;
    if (!isDamage(readRc)) {
      say("settings: cannot read " + path_ + " (" + readWhy + "); settings will not be saved",
          true);
      return Loaded::Off;
    }
    why = readWhy;
  }

  std::string moveError;
  std::string aside = moveAside(moveError);
  if (aside.empty()) {
    say("settings: " + path_ + " is unreadable (" + why + ") and cannot be moved aside (" +
            moveError + "); settings will not be saved",
        true);
    return Loaded::Off;
  }

  std::string freshWhy = openDb(rc, Access::ReadWrite, found, waitMs);
  if (!freshWhy.empty()) {
    say("settings: " + path_ + " was unreadable (" + why + "), moved it to " + aside +
            ", but cannot create a new one (" + freshWhy + "); settings will not be saved",
        true);
    return Loaded::Off;
  }
  say("settings: " + path_ + " was unreadable (" + why + "); moved it to " + aside +
          " and started empty",
      false);
  return Loaded::Writable;
}

std::string SettingsStore::openDb(int& rc, Access access, Values& found, int waitMs) {
  found.clear();
  closeDb();
  if (access == Access::ReadWrite) {
    rc = sqlite3_open_v2(dbPath_.c_str(), &db_,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kNoFollow, nullptr);
  } else {
    const char* params = access == Access::ReadOnly ? "mode=ro" : "immutable=1";
    rc = sqlite3_open_v2(fileUri(dbPath_, params).c_str(), &db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kNoFollow, nullptr);
  }
  std::string why =
      rc == SQLITE_OK ? prepareDb(rc, access == Access::ReadWrite, found, waitMs) : errorText(db_);
  if (!why.empty()) {
    closeDb();
    found.clear();
  }
  return why;
}

std::string SettingsStore::prepareDb(int& rc, bool writable, Values& found, int waitMs) {
  auto broken = [&](std::string why) {
    rc = SQLITE_CORRUPT;
    return why;
  };
  auto failed = [&] {
    rc = sqlite3_extended_errcode(db_);
    return errorText(db_);
  };
  auto run = [&](const char* sql) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
  };
  sqlite3_extended_result_codes(db_, 1);
  // Opening at launch is not a frame, so it may wait for other users of the file before reading
  // it; a retry during play may not.
  sqlite3_busy_timeout(db_, waitMs);

  // Everything is checked before the first write, so a file moved aside is exactly what was found.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) return failed();
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return errorText(db_);
    const unsigned char* result = sqlite3_column_text(check.get(), 0);
    if (!equalsNoCase(result, "ok")) {
      std::string text = result ? reinterpret_cast<const char*>(result) : "no result";
      return broken("integrity check failed: " + text);
    }
  }

  {
    // A table made by something else under our name: its rows would not mean what we think.
    struct Column {
      const char* name;
      const char* type;
      bool seen = false;
    };
    Column columns[] = {{"key", "TEXT"}, {"number", "INTEGER"}, {"text", "TEXT"}};
    Statement info(db_, "PRAGMA table_info(prefs)");
    if (!info.ok()) return failed();
    int count = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
      ++count;
      const unsigned char* name = sqlite3_column_text(info.get(), 1);
      const unsigned char* type = sqlite3_column_text(info.get(), 2);
      bool known = false;
      for (Column& c : columns) {
        if (!c.seen && equalsNoCase(name, c.name) && equalsNoCase(type, c.type))
          known = c.seen = true;
      }
      if (!known) return broken("unexpected table layout");
    }
    if (rc != SQLITE_DONE) return errorText(db_);
    // No columns at all means the table is missing and gets created below.
    if (count != 0 && count != 3) return broken("unexpected table layout");
    if (count == 0 && !writable) {
      rc = SQLITE_OK;
      return {};
    }
  }

  if (writable) {
    // A write-protected file opens read-only without a word; it must not pass for a writable one.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      rc = SQLITE_READONLY;
      return "the file is write-protected";
    }
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
      if (!run(sql)) return errorText(db_);
    }
  }

  Statement rows(db_, "SELECT key, number, text FROM prefs");
  if (!rows.ok()) return failed();
  sqlite3_stmt* st = rows.get();
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return broken("a key is not text");
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int numberType = sqlite3_column_type(st, 1);
    int textType = sqlite3_column_type(st, 2);
    Value v;
    if (numberType == SQLITE_INTEGER && textType == SQLITE_NULL) {
      sqlite3_int64 n = sqlite3_column_int64(st, 1);
      if (n < INT_MIN || n > INT_MAX) return broken("value of '" + key + "' is out of range");
      v.number = static_cast<int>(n);
    } else if (numberType == SQLITE_NULL && textType == SQLITE_TEXT) {
      v.isText = true;
      const unsigned char* t = sqlite3_column_text(st, 2);
      v.text.assign(reinterpret_cast<const char*>(t),
                    static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else {
      return broken("value of '" + key + "' has the wrong type");
    }
    found.insert_or_assign(std::move(key), std::move(v));
  }
  if (rc != SQLITE_DONE) return errorText(db_);
  rc = SQLITE_OK;
  // A frame must never wait for a lock: a busy commit keeps its values and tries next frame.
  sqlite3_busy_timeout(db_, 0);
  return {};
}

std::string SettingsStore::moveAside(std::string& error) {
  // The logs go with the file under the names sqlite looks for beside it ("<name>-wal"), so the
  // moved copy opens with its newest commits; a stale log left beside a fresh file would be
  // replayed into it.
  const char* sides[] = {"", "-wal", "-shm"};
  int n = 1;
  auto target = [&] { return path_ + ".broken-" + std::to_string(n); };
  auto taken = [&] {
    for (const char* side : sides)
      if (present(target() + side)) return true;
    return false;
  };
  while (taken()) ++n;

  std::vector<std::pair<std::string, std::string>> moved;
  for (const char* side : sides) {
    const std::string from = path_ + side;
    const std::string to = target() + side;
    if (*side && !present(from)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) {
      moved.emplace_back(from, to);
      continue;
    }
    // Put back what already moved rather than delete anything: the file stays as it was found.
    error = "cannot move " + from + ": " + ec.message();
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
    return {};
  }
  return target();
}

}  // namespace store
