#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

// The preference store in an SQLite file: one table, key -> integer. Every SetInt is its own
// synchronous transaction, so it is on disk when the call returns. Main thread only: the
// prepared statements are shared.
class SqlitePrefsStore : public PrefsStore {
 public:
  // Opens the store at `path`, creating it if absent. A damaged file is moved aside (never
  // deleted) and a fresh store made in its place. When no file store can be had, returns an
  // in-memory store. Every case but a clean open writes an error line. Never null.
  static std::unique_ptr<PrefsStore> Open(const std::string& path);
  // As Open, but null (with an error line) where Open would fall back to memory.
  static std::unique_ptr<SqlitePrefsStore> OpenFile(const std::string& path);

  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int>> All() const override;

  const std::string& path() const { return path_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  SqlitePrefsStore(std::string path, Database db);
  bool Prepare();
  // The value in `column` of the current row; a value that is not a 32-bit integer reads 0
  // and is reported once per key.
  int ReadValue(sqlite3_stmt* statement, int column, std::string_view key) const;
  void ReportFailure(std::string_view what) const;

  std::string path_;
  Database db_;
  Statement get_;
  Statement set_;
  Statement deleteAll_;
  Statement all_;
  mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace furrow
