#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

// What a store file holds, read by a connection of its own as the next run would: only what
// has been committed.
inline std::vector<std::pair<std::string, int>> OnDisk(const std::string& path) {
  using Entries = std::vector<std::pair<std::string, int>>;
  sqlite3* db = nullptr;
  Entries entries;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT key, value FROM prefs ORDER BY key",
        [](void* out, int, char** values, char**) {
          static_cast<Entries*>(out)->emplace_back(values[0], std::stoi(values[1]));
          return 0;
        },
        &entries, nullptr);
  }
  sqlite3_close(db);
  return entries;
}
