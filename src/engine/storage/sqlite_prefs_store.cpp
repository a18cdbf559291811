#include "engine/storage/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/translation.h"

namespace furrow {
namespace {

// The whole schema. An existing file must match it exactly, so a file of another program or a
// hand-made table is never mistaken for ours.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER)";
constexpr int kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict {
  Usable,
  Damaged,      // move it aside and start afresh
  Denied,       // it cannot be written (permissions, a read-only file or folder): try reading
  Unavailable,  // leave the file alone: it may be healthy (locked, disk full, folder missing)
};

struct Check {
  Verdict verdict = Verdict::Usable;
  std::string reason;
  int rc = SQLITE_OK;  // what SQLite said, where it said something
};

Check Fail(Verdict verdict, std::string reason, int rc = SQLITE_OK) {
  return {verdict, std::move(reason), rc};
}

// Corruption and foreign files are damage; anything that may pass on its own is not.
Check FromResult(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Fail(Verdict::Damaged, reason, rc);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return Fail(Verdict::Denied, reason, rc);
    default:
      return Fail(Verdict::Unavailable, reason, rc);
  }
}

// What the player is told when a write did not land.
std::string UnsavedNotice(int rc) {
  // Whole sentences, so that each has its own entry in the text catalogue.
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return TrLater("Progress cannot be saved right now: the disk is full.");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return TrLater("Progress cannot be saved right now: the save file cannot be written.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return TrLater("Progress cannot be saved right now: another program is using the save file.");
    default:
      return TrLater("Progress cannot be saved right now: the disk reported an error.");
  }
}

struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() { sqlite3_reset(statement); }
};

// Keys are only ever bound, never spliced into SQL. An empty view may have a null data
// pointer, which SQLite would bind as NULL rather than as the empty key.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Runs `sql`, handing each row to `row`; returns the SQLite result code.
template <typename RowFn>
int Query(sqlite3* db, const char* sql, RowFn row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

Check CheckExisting(sqlite3* db) {
  std::string integrity;
  if (int rc = Query(db, "PRAGMA integrity_check(1)",
                     [&](sqlite3_stmt* s) { integrity = ColumnText(s, 0); });
      rc != SQLITE_OK) {
    return FromResult(db, rc);
  }
  if (integrity != "ok") {
    std::replace(integrity.begin(), integrity.end(), '\n', ' ');  // one log line
    return Fail(Verdict::Damaged, "integrity check failed: " + integrity);
  }

  std::vector<std::string> objects;
  if (int rc = Query(
          db,
          "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_schema ORDER BY name",
          [&](sqlite3_stmt* s) { objects.push_back(ColumnText(s, 0)); });
      rc != SQLITE_OK) {
    return FromResult(db, rc);
  }
  const std::vector<std::string> expected = {"table prefs " + std::string(kCreateTable),
                                             "index sqlite_autoindex_prefs_1 "};
  if (objects != expected)
    return Fail(Verdict::Damaged, "not a preference store (unexpected tables)");

  int version = 0;
  if (int rc = Query(db, "PRAGMA user_version",
                     [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
      rc != SQLITE_OK) {
    return FromResult(db, rc);
  }
  if (version != kFormatVersion) {
    return Fail(Verdict::Damaged, "unknown store format version " + std::to_string(version));
  }
  return {};
}

int CountObjects(sqlite3* db, int& objects) {
  return Query(db, "SELECT count(*) FROM sqlite_schema",
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
}

// Under the write lock, so copies racing on a new file make the table once: a copy that
// finds it made meanwhile checks it as an existing store.
Check Create(sqlite3* db) {
  if (int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return FromResult(db, rc);
  int objects = 0;
  int rc = CountObjects(db, objects);
  if (rc == SQLITE_OK && objects > 0) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return CheckExisting(db);
  }
  const std::string sql = std::string(kCreateTable) +
                          "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Check check = FromResult(db, rc);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return check;
  }
  return {};
}

// WAL with full syncs: a commit costs one fsync of the log (about a quarter of a rollback
// journal's cost here) and survives both a killed process and a power loss.
Check SetDurability(sqlite3* db, const std::string& path) {
  std::string mode;
  // Changing the log mode takes the file alone and does not wait for a copy that is opening it
  // at the same moment, so this waits here.
  constexpr int kPauseMs = 5;
  int rc = SQLITE_BUSY;
  for (int waited = 0; (rc & 0xff) == SQLITE_BUSY && waited <= kBusyTimeoutMs; waited += kPauseMs) {
    if (waited > 0) sqlite3_sleep(kPauseMs);
    rc = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  }
  if (rc != SQLITE_OK) return FromResult(db, rc);
  // Some file systems cannot share the log's index; the rollback journal is as safe, only slower.
  if (mode != "wal")
    Log::Info("prefs: " + path + " uses the " + mode + " journal (WAL unavailable)");
  if (int rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    return FromResult(db, rc);
  }
  return {};
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Looked at before SQLite opens the file: given a file that is not a database, SQLite may
// delete the side files beside it, which must go aside with it instead. Empty when the file
// is absent, empty, unreadable or starts as a database does; SQLite judges the rest.
std::string NotADatabase(const std::string& path) {
  std::error_code ec;
  if (!Exists(path)) return {};
  if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
  std::ifstream in(path, std::ios::binary);
  std::array<char, 16> header{};
  in.read(header.data(), header.size());
  if (in.gcount() == 0) return {};
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  if (std::string_view(header.data(), static_cast<size_t>(in.gcount())) != kMagic)
    return "not a database file";
  return {};
}

// The side files belong to the damaged file; left behind, a log would be replayed into the
// fresh store.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

// Renames the store and its side files to a free "<path>.damaged-<time>" name. Returns the
// new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  const std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kSideFiles) {
    if (!Exists(path + suffix)) continue;
    std::filesystem::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error =
          "moved " + path + " to " + target + " but not its " + suffix + " file: " + ec.message();
      return {};
    }
  }
  return target;
}

// One attempt at opening `path` as a store to write; `db` is set whenever SQLite made a handle.
Check Connect(const std::string& path, sqlite3** db) {
  if (std::string reason = NotADatabase(path); !reason.empty())
    return Fail(Verdict::Damaged, reason);
  int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FromResult(*db, rc);
  sqlite3_busy_timeout(*db, kBusyTimeoutMs);

  int objects = 0;
  if (rc = CountObjects(*db, objects); rc != SQLITE_OK) return FromResult(*db, rc);
  if (sqlite3_db_readonly(*db, "main") == 1) return Fail(Verdict::Denied, "the file is read-only");
  if (objects > 0) {
    if (Check check = CheckExisting(*db); check.verdict != Verdict::Usable) return check;
  }
  // The log mode is set before the table exists, so a fresh store is never in another mode.
  Check check = SetDurability(*db, path);
  if (check.verdict != Verdict::Usable || objects > 0) return check;
  return Create(*db);
}

// "file:" URI of `path`, every byte but the plain ones escaped.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// True when the log beside `path` holds commits that the file itself does not.
bool LogHoldsCommits(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

// The file and its log copied to a folder of its own and opened there to write, so SQLite
// replays the log as the game would; then the whole store is taken into memory and the copies
// go. For a log that cannot be read in place (a read-only folder without its index).
Check ReadThroughACopy(const std::string& path, sqlite3** db) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "furrow-store-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data()))
    return Fail(Verdict::Unavailable, "no folder to read its log in");
  const std::string copy = pattern + "/prefs.sqlite";
  struct RemoveOnExit {
    std::string folder;
    ~RemoveOnExit() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } remove{pattern};
  std::filesystem::copy_file(path, copy, ec);
  if (!ec) std::filesystem::copy_file(path + "-wal", copy + "-wal", ec);
  if (ec) return Fail(Verdict::Unavailable, "copying it to read its log: " + ec.message());

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Close> replayed(raw);
  // A checkpoint and the rollback journal leave the whole store in the copy's file.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(raw, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE", nullptr,
                      nullptr, nullptr);
  if (rc != SQLITE_OK) return FromResult(raw, rc);
  replayed.reset();

  std::ifstream in(copy, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  rc = sqlite3_open_v2(":memory:", db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return FromResult(*db, rc);
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!image && !bytes.empty()) return Fail(Verdict::Unavailable, "out of memory");
  std::copy(bytes.begin(), bytes.end(), image);
  rc = sqlite3_deserialize(*db, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                           static_cast<sqlite3_int64>(bytes.size()),
                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) return FromResult(*db, rc);
  return {};
}

// Opens an existing store only to read it, the way the game would see it, trying in turn: a
// read-only connection through its log; the file as one that nothing changes, where the log
// holds nothing (a read-only folder without the log's index, a full disk); a copy elsewhere
// that replays the log. `asItStands` (no side files beside it) starts with the second.
Check ConnectReadOnly(const std::string& path, sqlite3** db, bool asItStands) {
  if (std::string reason = NotADatabase(path); !reason.empty())
    return Fail(Verdict::Damaged, reason);
  int objects = 0;
  int rc = SQLITE_CANTOPEN;
  if (!asItStands) {
    rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(*db, kBusyTimeoutMs);
      rc = CountObjects(*db, objects);
    }
  }
  Check check = rc == SQLITE_OK ? Check{} : FromResult(*db, rc);
  // Only a file that cannot be told apart from damage (or a busy one) is left as it failed.
  if (check.verdict != Verdict::Usable && check.verdict != Verdict::Damaged &&
      (rc & 0xff) != SQLITE_BUSY) {
    sqlite3_close_v2(*db);
    *db = nullptr;
    if (!LogHoldsCommits(path)) {
      rc = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      if (rc == SQLITE_OK) rc = CountObjects(*db, objects);
      check = rc == SQLITE_OK ? Check{} : FromResult(*db, rc);
    } else {
      check = ReadThroughACopy(path, db);
      if (check.verdict == Verdict::Usable) rc = CountObjects(*db, objects);
      if (check.verdict == Verdict::Usable && rc != SQLITE_OK) check = FromResult(*db, rc);
    }
  }
  if (check.verdict != Verdict::Usable) {
    if (check.verdict == Verdict::Denied) check.verdict = Verdict::Unavailable;
    return check;
  }
  // An empty file is what a copy killed while making its store leaves: the game makes the
  // store in it, so it reads as a store without values.
  if (objects == 0) {
    sqlite3_close_v2(*db);
    *db = nullptr;
    rc = sqlite3_open_v2(":memory:", db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(*db, kCreateTable, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Check{} : FromResult(*db, rc);
  }
  return CheckExisting(*db);
}

}  // namespace

void SqlitePrefsStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefsStore::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const std::string& path) {
  if (auto store = OpenFile(path)) return store;
  Log::Error("prefs: keeping preferences in memory only; they are lost when the game quits");
  return std::make_unique<MemoryPrefsStore>(
      "Progress will not be saved: the save file cannot be opened.");
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenFile(const std::string& path) {
  Check check;
  for (bool fresh : {false, true}) {
    sqlite3* raw = nullptr;
    check = Connect(path, &raw);
    Database db(raw);
    if (check.verdict == Verdict::Usable) {
      std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, std::move(db), false));
      return store->Prepare() ? std::move(store) : nullptr;
    }
    db.reset();  // closed before its file is renamed or read again
    if (check.verdict != Verdict::Damaged)
      return OpenToPlayOn(path, check.verdict == Verdict::Denied, check.reason, check.rc);
    if (fresh) break;
    std::string error;
    const std::string aside = MoveAside(path, error);
    if (aside.empty()) {
      Log::Error("prefs: the store " + path + " is damaged or unusable (" + check.reason +
                 ") and could not be moved aside: " + error);
      return nullptr;
    }
    Log::Error("prefs: the store " + path + " is damaged or unusable (" + check.reason +
               "); moved it to " + aside + " and started a fresh store");
  }
  Log::Error("prefs: cannot open the store " + path + ": " + check.reason);
  return nullptr;
}

// The store cannot be written now (`why`). The player's progress is still in it: read it, play
// on with it and hold what is written until the file takes it. Where it cannot even be made
// and the cause may pass (a full disk), a new player plays on an empty store that makes the
// file when it can. A file that is there but cannot be read is never written over.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenToPlayOn(const std::string& path,
                                                                 bool denied,
                                                                 const std::string& why, int rc) {
  sqlite3* raw = nullptr;
  Check read = Fail(Verdict::Unavailable, "there is no file");
  const bool exists = Exists(path);
  if (exists) {
    read = ConnectReadOnly(path, &raw, false);
  } else if (!denied) {
    int made = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (made == SQLITE_OK) made = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    read = made == SQLITE_OK ? Check{} : FromResult(raw, made);
  }
  Database db(raw);
  if (read.verdict != Verdict::Usable) {
    Log::Error("prefs: cannot open the store " + path + ": " + why +
               (exists ? "; nor read it: " + read.reason : std::string()));
    return nullptr;
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, std::move(db), true));
  if (!store->Prepare()) return nullptr;
  if (denied) {
    Log::Error("prefs: the store " + path + " cannot be written (" + why +
               "); playing on with its values, but progress will not be saved");
    store->SetSaveProblem(TrLater("Progress will not be saved: the save file cannot be written."));
  } else {
    Log::Error("prefs: the store " + path + " cannot be written now (" + why + "); " +
               (exists ? "playing on with its values" : "playing as a new player") +
               ", and what the game writes is saved when it can be");
    store->SetSaveProblem(UnsavedNotice(rc));
  }
  return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenToRead(const std::string& path,
                                                               std::string& problem) {
  // Without a log beside it, everything committed is in the file itself; reading only that
  // leaves no side files behind. A log means a running or killed game: read through it.
  bool asItStands = true;
  for (const char* suffix : kSideFiles) asItStands = asItStands && !Exists(path + suffix);
  sqlite3* raw = nullptr;
  Check check = ConnectReadOnly(path, &raw, asItStands);
  Database db(raw);
  if (check.verdict == Verdict::Usable) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, std::move(db), true));
    if (store->Prepare()) return store;
    problem = "cannot read the store " + path;
    return nullptr;
  }
  if (check.verdict == Verdict::Damaged)
    problem = "the store " + path + " is damaged (" + check.reason +
              "); the game moves it aside when it next starts";
  else
    problem = "cannot read the store " + path + ": " + check.reason;
  return nullptr;
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, Database db, bool readOnly)
    : path_(std::move(path)), db_(std::move(db)), readOnly_(readOnly) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  closing_ = true;
  if (!get_ || Save()) return;
  Log::Error("prefs: " + std::to_string(unsaved_.size()) + " values written in this run " +
             "were not saved to " + path_ + ": " + saveProblem());
}

bool SqlitePrefsStore::Prepare() {
  auto prepare = [&](Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) ReportFailure("preparing the store's queries");
    return rc == SQLITE_OK;
  };
  // An unchanged value is not written again, so setting it costs no sync.
  return prepare(get_, "SELECT value FROM prefs WHERE key = ?1") &&
         prepare(set_,
                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value WHERE value IS NOT "
                 "excluded.value") &&
         prepare(deleteAll_, "DELETE FROM prefs") && prepare(all_, "SELECT key, value FROM prefs");
}

int SqlitePrefsStore::GetInt(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (unsavedDeleteAll_) return 0;
  ResetOnExit reset{get_.get()};
  int rc = BindKey(get_.get(), key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_.get());
  if (rc == SQLITE_ROW) return ReadValue(get_.get(), 0, key);
  if (rc != SQLITE_DONE) ReportFailure("reading key \"" + std::string(key) + "\"");
  return 0;
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
  unsaved_.insert_or_assign(std::string(key), value);
  Written();
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
  if (unsaved_.find(key) != unsaved_.end()) return true;
  if (unsavedDeleteAll_) return false;
  ResetOnExit reset{get_.get()};
  int rc = BindKey(get_.get(), key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    ReportFailure("looking up key \"" + std::string(key) + "\"");
  return rc == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteAll() {
  unsaved_.clear();
  unsavedDeleteAll_ = true;
  Written();
}

std::vector<std::pair<std::string, int>> SqlitePrefsStore::All() const {
  std::map<std::string, int> entries;
  if (!unsavedDeleteAll_) {
    ResetOnExit reset{all_.get()};
    int rc;
    while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
      std::string key = ColumnText(all_.get(), 0);
      int value = ReadValue(all_.get(), 1, key);
      entries.insert_or_assign(std::move(key), value);
    }
    if (rc != SQLITE_DONE) ReportFailure("listing keys");
  }
  for (const auto& [key, value] : unsaved_) entries.insert_or_assign(key, value);
  // Sorted by the map rather than in SQL, so the order is byte order whatever a hand edit stored.
  return {entries.begin(), entries.end()};
}

void SqlitePrefsStore::Commit() { Save(); }

bool SqlitePrefsStore::Save() {
  if (unsaved_.empty() && !unsavedDeleteAll_) return true;
  if (readOnly_ && !Reopen()) return false;
  auto run = [](sqlite3_stmt* statement) {
    ResetOnExit reset{statement};
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  sqlite3* db = db_.get();
  // One statement is a transaction of its own, and one that changes nothing costs no lock.
  const bool several = unsavedDeleteAll_ || unsaved_.size() > 1;
  int rc = several ? sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
  if (rc == SQLITE_OK && unsavedDeleteAll_) rc = run(deleteAll_.get());
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
    rc = BindKey(set_.get(), it->first);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_.get(), 2, it->second);
    if (rc == SQLITE_OK) rc = run(set_.get());
  }
  if (rc == SQLITE_OK && several) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string detail = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    ReportUnsaved(rc, detail);
    return false;
  }
  if (unsavedDeleteAll_) reportedKeys_.clear();
  for (const auto& entry : unsaved_) {
    if (auto it = reportedKeys_.find(entry.first); it != reportedKeys_.end())
      reportedKeys_.erase(it);
  }
  unsaved_.clear();
  unsavedDeleteAll_ = false;
  if (!saveProblem().empty()) {
    Log::Info("prefs: saving to " + path_ + " again; what was kept in memory is on disk now");
    SetSaveProblem({});
  }
  return true;
}

bool SqlitePrefsStore::Reopen() {
  // A write opens the file again at most this often: the game may write every frame, and an
  // attempt costs an open and a check of the file.
  constexpr auto kPause = std::chrono::seconds(1);
  const auto now = std::chrono::steady_clock::now();
  if (closing_ ? false : now < nextReopen_) return false;
  nextReopen_ = now + kPause;
  sqlite3* raw = nullptr;
  Check check = Connect(path_, &raw);
  Database db(raw);
  if (check.verdict != Verdict::Usable) return false;
  // The statements belong to the connection they were made on.
  get_.reset();
  set_.reset();
  deleteAll_.reset();
  all_.reset();
  db_ = std::move(db);
  readOnly_ = false;
  if (!Prepare()) return false;
  Log::Info("prefs: the store " + path_ + " can be written again");
  return true;
}

// Told once for each new reason: the game may write every frame.
void SqlitePrefsStore::ReportUnsaved(int rc, const std::string& detail) {
  std::string notice = UnsavedNotice(rc);
  if (notice == saveProblem()) return;
  Log::Error("prefs: progress cannot be saved right now: writing " + path_ + " failed (" + detail +
             "); what the game writes is kept and saved when it can be");
  SetSaveProblem(std::move(notice));
}

int SqlitePrefsStore::ReadValue(sqlite3_stmt* statement, int column, std::string_view key) const {
  if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
  }
  // Reported once per key: game code may read the same key every frame.
  if (reportedKeys_.find(key) == reportedKeys_.end()) {
    reportedKeys_.emplace(key);
    const bool isNull = sqlite3_column_type(statement, column) == SQLITE_NULL;
    Log::Error("prefs: key \"" + std::string(key) + "\" in " + path_ + " holds " +
               (isNull ? std::string("NULL") : ColumnText(statement, column)) +
               ", which is not a 32-bit integer; it reads as 0");
  }
  return 0;
}

void SqlitePrefsStore::ReportFailure(std::string_view what) const {
  Log::Error("prefs: " + std::string(what) + " in " + path_ +
             " failed: " + sqlite3_errmsg(db_.get()));
}

}  // namespace furrow
