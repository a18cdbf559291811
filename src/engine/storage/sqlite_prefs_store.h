#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

// The preference store in an SQLite file: one table, key -> integer. A write outside a write
// group is its own synchronous transaction, so it is on disk when the call returns; a group's
// writes land in one transaction when it closes. What cannot land (a full disk, a file turned
// read-only) is kept in memory and read back for the rest of the run, tried again at every
// later write and at closing, and `saveProblem` says why. Main thread only: the prepared
// statements are shared.
class SqlitePrefsStore : public PrefsStore {
 public:
  // Opens the store at `path`, creating it if absent. A damaged file is moved aside (never
  // deleted) and a fresh store made in its place. A healthy file that cannot be written (a
  // read-only file or folder, a full disk) is read: its values are played on, writes are held
  // and saved once the file can be opened to write again. A new player whose file cannot be
  // made on a full disk plays on an empty store that makes it when it can. When no file store
  // can be had, returns an in-memory store. Every case but a clean open writes an error line
  // and leaves `saveProblem` set. Never null.
  static std::unique_ptr<PrefsStore> Open(const std::string& path);
  // As Open, but null (with an error line) where Open would fall back to memory.
  static std::unique_ptr<SqlitePrefsStore> OpenFile(const std::string& path);
  // Opens an existing store only to read it: nothing is created, moved or written. Null with
  // `problem` set (naming the file and what is wrong) when it cannot be read.
  static std::unique_ptr<SqlitePrefsStore> OpenToRead(const std::string& path,
                                                      std::string& problem);

  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int>> All() const override;

  const std::string& path() const { return path_; }
  bool readOnly() const { return readOnly_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  SqlitePrefsStore(std::string path, Database db, bool readOnly);
  // The file cannot be opened to write: `denied` (it cannot be written) or for a cause that may
  // pass (SQLite's code `rc`), said in `why`.
  static std::unique_ptr<SqlitePrefsStore> OpenToPlayOn(const std::string& path, bool denied,
                                                        const std::string& why, int rc);
  bool Prepare();
  // Swaps a read-only connection for one that writes, when the file takes it.
  bool Reopen();
  void Commit() override;
  // Lands every held write in one transaction; false (and reported) when they stay held.
  bool Save();
  void ReportUnsaved(int rc, const std::string& detail);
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
  // Written but not yet on disk; read before the file. `unsavedDeleteAll_`: everything on disk
  // is to go first.
  std::map<std::string, int, std::less<>> unsaved_;
  bool unsavedDeleteAll_ = false;
  bool readOnly_ = false;
  bool closing_ = false;  // the last chance to save: tried whatever the pause
  std::chrono::steady_clock::time_point nextReopen_{};
};

}  // namespace furrow
