/*
 * Carries out the two saved-progress commands on the store in the data folder. Both first look
 * whether a store is there and end with 0 if not, so neither opens one that does not exist.
 * Printing goes through a read-only open; erasing asks first unless told not to, then judges
 * success by the store's state afterwards.
 */
#include "app/prefs_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include "app/data_dir.h"
#include "engine/storage/sqlite_prefs_store.h"

namespace furrow {
namespace {

std::string EscapeKey(const std::string& key) {
  std::string out;
  for (unsigned char c : key) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '=':
        out += "\\=";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The byte 0x1B is written as \x1B, four characters plus the terminator in hex. Bytes from
        // 0x80 up pass unchanged, which keeps UTF-8 keys whole; c is unsigned, or they could
        // compare as below 0x20.
        if (c < 0x20 || c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

bool StoreExists(const std::string& path) {
  std::error_code ec;
  // Looks at the path itself without following a link, so a link whose target is gone still counts
  // as a store. The error code keeps a failed lookup from throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool IsYes(const std::string& answer) {
  const auto first = answer.find_first_not_of(" \t\r");
  // A blank answer is a no, the default the prompt shows.
  if (first == std::string::npos) return false;
  std::string word = answer.substr(first, answer.find_last_not_of(" \t\r") - first + 1);
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return word == "y" || word == "yes";
}

}  // namespace

int RunPrefsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  const std::string path = PrefsPath(dataDir);
  if (!StoreExists(path)) return 0;
  std::string problem;
  auto store = SqlitePrefsStore::OpenToRead(path, problem);
  if (!store) {
    err << "furrow prefs: " << problem << "\n";
    return 1;
  }
  for (const auto& [key, value] : store->All()) out << EscapeKey(key) << '=' << value << '\n';
  // A write error seen on the stream turns the exit code to 1.
  return out ? 0 : 1;
}

int RunResetCommand(const std::string& dataDir, bool yes, std::istream& in, std::ostream& out) {
  const std::string path = PrefsPath(dataDir);
  if (!StoreExists(path)) {
    out << "No saved progress in " << path << ".\n";
    return 0;
  }
  if (!yes) {
    out << "Erase all saved progress in " << path << "? [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(in, answer) || !IsYes(answer)) {
      out << "Kept saved progress.\n";
      return 0;
    }
  }
  auto store = SqlitePrefsStore::OpenFile(path);
  if (!store) return 1;
  store->DeleteAll();
  // DeleteAll reports its own failure only on the log, and a store that cannot be written now
  // holds the erasure in memory: the command must not claim success for either.
  if (store->readOnly() || !store->saveProblem().empty() || !store->All().empty()) {
    out << "Could not erase the saved progress in " << path << ".\n";
    return 1;
  }
  out << "Erased all saved progress in " << path << ".\n";
  return 0;
}

}  // namespace furrow
