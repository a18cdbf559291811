/*
 * Exercises the SQLite-backed preference store on real files: plain reads and writes, survival of
 * a killed process, odd keys and values, damaged files and a path that cannot be opened. Tests
 * write through the store, close it and open it again, so that what they check has been through
 * the file. Raw SQL helpers go around the store to plant or inspect content that its own interface
 * would not show. The fixture also captures the log, since staying silent in normal use and
 * reporting trouble once are part of what is checked.
 */
#include "engine/storage/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "prefs/temp_dir.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

// Runs SQL on the file directly, as a hand edit or another program would.
void ExecRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT returns from this helper only; the calling test carries on with the failure recorded.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Joins the first column of all result rows with nothing between them and writes NULL for a null.
// Errors are not reported: a failed open gives an empty string, so callers compare against an
// expected text.
std::string QueryRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
          // Any other value would make sqlite3_exec stop after this row.
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// Finds the databases that were moved aside. Side files moved along with them share the prefix and
// are skipped, so each damaged store counts once.
std::vector<std::string> DamagedCopies(const TempDir& dir) {
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm") && !name.ends_with("-journal")) {
      copies.push_back(entry.path().string());
    }
  }
  return copies;
}

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefsStore> OpenStore() {
    auto store = SqlitePrefsStore::OpenFile(path_);
    EXPECT_NE(store, nullptr) << "no file store at " << path_;
    return store;
  }

  TempDir dir_;
  std::string path_ = dir_ / "prefs.sqlite";
  ScopedLogCapture log_;
};

TEST_F(SqlitePrefsStoreTest, AbsentKeysReadZeroUntilSet) {
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("TotalCoins"), 0);
  EXPECT_FALSE(store->HasKey("TotalCoins"));

  store->SetInt("TotalCoins", 0);  // a stored 0 is present, unlike an absent key
  store->SetInt("CarID", INT_MIN);
  store->SetInt("Car3", INT_MAX);
  EXPECT_TRUE(store->HasKey("TotalCoins"));
  EXPECT_EQ(store->GetInt("CarID"), INT_MIN);
  EXPECT_EQ(store->GetInt("Car3"), INT_MAX);
  EXPECT_FALSE(store->HasKey("car3"));  // keys are case-sensitive

  store->SetInt("Car3", 7);
  EXPECT_EQ(store->GetInt("Car3"), 7);
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, DeleteAllErasesEveryKeyAndTheStoreGoesOn) {
  auto store = OpenStore();
  store->SetInt("TotalCoins", 500);
  store->SetInt("CarID", 2);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("TotalCoins"));
  EXPECT_EQ(store->GetInt("CarID"), 0);
  EXPECT_TRUE(store->All().empty());

  store->SetInt("CarID", 1);
  // Closes the first connection, so the reopened store can only show what is in the file.
  store.reset();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((OpenStore()->All()), (Entries{{"CarID", 1}}));
}

TEST_F(SqlitePrefsStoreTest, ValuesAreKeptAcrossReopening) {
  {
    auto store = OpenStore();
    store->SetInt("TotalCoins", 1200);
    store->SetInt("LevelsUnlockedCottonMode", 4);
    store->SetInt("Car1", 3);
  }
  EXPECT_EQ((OpenStore()->All()),
            (Entries{{"Car1", 3}, {"LevelsUnlockedCottonMode", 4}, {"TotalCoins", 1200}}));
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, ValueIsKeptWhenTheProcessIsKilledRightAfterSetting) {
  OpenStore()->SetInt("TotalCoins", 10);
  // No connection is open across the fork: SQLite's lock bookkeeping must not be shared.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = SqlitePrefsStore::OpenFile(path_);
    if (store) store->SetInt("TotalCoins", 1234);
    raise(SIGKILL);  // no close, no checkpoint: the value is only in the log file
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checks for SIGKILL itself, as a child that ended any other way might have closed the store and
  // proved nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // This open has to recover the log the child left: 1234 comes from there, while 10 was stored
  // before the fork.
  EXPECT_EQ(OpenStore()->GetInt("TotalCoins"), 1234);
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, KeysAreStoredAsPlainText) {
  // Covers SQL syntax, the empty key, keys differing only in case, separators, wildcards,
  // non-ASCII text and an embedded zero byte. The last key needs its explicit length of 8, since a
  // plain C string would end after "nul".
  const Entries entries = {{"x'); DROP TABLE prefs; --", 1},
                           {"", 2},
                           {"Car3", 3},
                           {"car3", 4},
                           {"a=b\nc", 5},
                           {"%_*?", 6},
                           {"na\xC3\xAFve", 7},
                           {std::string("nul\0byte", 8), 8}};
  {
    auto store = OpenStore();
    for (const auto& [key, value] : entries) store->SetInt(key, value);
  }
  auto store = OpenStore();
  for (const auto& [key, value] : entries) EXPECT_EQ(store->GetInt(key), value) << key;
  Entries sorted = entries;
  // std::string compares by unsigned byte value, so this is the order that All has to return.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store->All(), sorted);
  // One row per entry shows that no two keys were merged and that the table outlived the key
  // containing DROP TABLE.
  EXPECT_EQ(QueryRaw(path_, "SELECT count(*) FROM prefs"), std::to_string(entries.size()));
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, ValueOutsideTheIntRangeReadsZeroAndIsReported) {
  OpenStore()->SetInt("TotalCoins", 1);
  // 4294967296 is 2^32, so cutting it to 32 bits would give 0 as well. The value read cannot tell
  // the two apart; the log line checked below does.
  ExecRaw(path_,
          "UPDATE prefs SET value = 4294967296 WHERE key = 'TotalCoins';"
          "INSERT INTO prefs VALUES ('CarID', 'two'), ('Car1', NULL)");
  const std::string before =
      QueryRaw(path_, "SELECT group_concat(key || ':' || coalesce(value, 'NULL')) FROM prefs");

  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("TotalCoins"), 0);
  EXPECT_EQ(store->GetInt("TotalCoins"), 0);
  EXPECT_TRUE(store->HasKey("TotalCoins"));
  EXPECT_EQ(store->GetInt("CarID"), 0);
  // All meets the two keys already reported as well as Car1, which no GetInt has read, so exactly
  // one new line is added, making three.
  EXPECT_EQ(store->All(), (Entries{{"Car1", 0}, {"CarID", 0}, {"TotalCoins", 0}}));
  EXPECT_TRUE(log_->ContainsError("\"TotalCoins\" in " + path_ + " holds 4294967296"));
  EXPECT_TRUE(log_->ContainsError("\"CarID\" in " + path_ + " holds two"));
  EXPECT_TRUE(log_->ContainsError("\"Car1\" in " + path_ + " holds NULL"));
  EXPECT_EQ(log_->Lines().size(), 3u) << "each bad value is reported once, not on every read";
  store.reset();
  // Reading a bad value as 0 must not write that 0 back: the rows are the same as before the store
  // was opened.
  EXPECT_EQ(
      QueryRaw(path_, "SELECT group_concat(key || ':' || coalesce(value, 'NULL')) FROM prefs"),
      before);
}

// One way of spoiling a store: make leaves the unusable file at the given path, and name labels
// the test.
struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

// Found by gtest through argument-dependent lookup, so it must stay in the namespace of
// DamageCase; without it, failures would print the struct's raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

void WriteGarbage(const std::string& path) {
  // The explicit length carries the string past its embedded zero byte.
  WriteBytes(path, std::string("\x13not a database\xff\x00 at all", 22));
}

void WriteForeignDatabase(const std::string& path) {
  // A sound SQLite database without a prefs table: being readable is not enough to be accepted as
  // a store.
  ExecRaw(path, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi')");
}

void WriteWrongColumns(const std::string& path) {
  // The table name is right but the columns are not, so a check for the name alone would let this
  // through.
  ExecRaw(path, "CREATE TABLE prefs (key TEXT, value TEXT, extra BLOB); PRAGMA user_version = 1");
}

void WriteNewerFormat(const std::string& path) {
  // The temporary store closes at the end of this statement, before the raw connection changes the
  // version.
  SqlitePrefsStore::OpenFile(path)->SetInt("TotalCoins", 5);
  ExecRaw(path, "PRAGMA user_version = 99");
}

// A store big enough to span many pages, with one inner page overwritten.
void WriteCorruptPage(const std::string& path) {
  {
    auto store = SqlitePrefsStore::OpenFile(path);
    for (int i = 0; i < 2000; ++i) store->SetInt("Key" + std::to_string(i), i);
  }
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 5u * 4096);
  // With 4096-byte pages, offset 12288 is the start of page 4. The file header on page 1 stays
  // intact, so the damage does not show when only the start of the file is read.
  bytes.replace(3 * 4096, 64, std::string(64, '\xA5'));
  WriteBytes(path, bytes);
}

class DamagedStoreTest : public SqlitePrefsStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
  GetParam().make(path_);
  const std::string original = ReadBytes(path_);
  // Drops whatever making the damage logged, so the messages checked below come from the open.
  log_->Clear();

  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  const auto copies = DamagedCopies(dir_);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), original);
  EXPECT_TRUE(log_->ContainsError(path_ + " is damaged or unusable"));
  EXPECT_TRUE(log_->ContainsError("moved it to " + copies[0]));

  EXPECT_TRUE(store->All().empty());
  store->SetInt("TotalCoins", 40);
  store.reset();
  log_->Clear();
  EXPECT_EQ(OpenStore()->GetInt("TotalCoins"), 40);
  EXPECT_TRUE(log_->Lines().empty());
  // Still one copy: the replacement store was accepted on reopening and not moved aside in turn.
  EXPECT_EQ(DamagedCopies(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"ForeignDatabase", WriteForeignDatabase},
                                           DamageCase{"WrongColumns", WriteWrongColumns},
                                           DamageCase{"NewerFormat", WriteNewerFormat},
                                           DamageCase{"CorruptPage", WriteCorruptPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two damaged files turn up at the same path in quick succession. Each must get its own name, or
// the second move would overwrite the first copy.
TEST_F(SqlitePrefsStoreTest, DamagedFilesOfTheSameSecondEachKeepTheirCopy) {
  WriteGarbage(path_);
  WriteBytes(path_ + "-wal", "log of the first");
  OpenStore().reset();
  WriteBytes(path_, "the second damaged file");
  OpenStore().reset();

  auto copies = DamagedCopies(dir_);
  ASSERT_EQ(copies.size(), 2u);
  // Directory order is unspecified, so the copies are swapped if needed to put the first file's
  // copy at index 0.
  if (ReadBytes(copies[0]) == "the second damaged file") std::swap(copies[0], copies[1]);
  EXPECT_EQ(ReadBytes(copies[1]), "the second damaged file");
  EXPECT_EQ(ReadBytes(copies[0]).substr(0, 5), "\x13not ");
  // The log went with its database: left in place, it would be read as the fresh store's log.
  EXPECT_EQ(ReadBytes(copies[0] + "-wal"), "log of the first");
}

TEST_F(SqlitePrefsStoreTest, UnusableFolderFallsBackToMemory) {
  WriteBytes(dir_ / "file", "a file where a folder should be");
  // The parent of this path is a regular file, so no store can be created there. OpenFile answers
  // with null, while Open hands back a working store that lives in memory.
  const std::string path = dir_ / "file/prefs.sqlite";

  EXPECT_EQ(SqlitePrefsStore::OpenFile(path), nullptr);
  auto store = SqlitePrefsStore::Open(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("TotalCoins", 9);
  EXPECT_EQ(store->GetInt("TotalCoins"), 9);
  EXPECT_TRUE(log_->ContainsError("cannot open the store " + path));
  EXPECT_TRUE(log_->ContainsError("in memory only"));
  EXPECT_EQ(ReadBytes(dir_ / "file"), "a file where a folder should be");
}

}  // namespace
}  // namespace furrow
