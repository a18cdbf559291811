#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/prefs.h"

namespace furrow {

// The preference store in the browser's local storage: the whole store is one item, a JSON
// object of key -> integer, so a write outside a write group is one setItem (on the page's
// storage when the call returns) and a group's writes land together in one setItem when it
// closes. Only the keys written change, on the item as it is stored at that moment. What the
// browser refuses (quota, storage turned off) is kept in memory, read back, tried again at
// every later write, and `saveProblem` says why. A value that is not a 32-bit integer reads 0
// (with a log line) and stays stored until the game writes that key. A damaged item is copied
// aside under another name (never dropped) and the store starts empty. Main thread only.
class LocalStoragePrefsStore : public PrefsStore {
 public:
  // The item's name in local storage.
  static constexpr const char* kItem = "furrow.prefs";

  static std::unique_ptr<LocalStoragePrefsStore> Open();

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int>> All() const override;

 private:
  explicit LocalStoragePrefsStore(std::map<std::string, int, std::less<>> values)
      : values_(std::move(values)) {}
  void Commit() override;

  std::map<std::string, int, std::less<>> values_;
  // Written but not yet taken by local storage; `heldDeleteAll_`: everything stored goes first.
  std::map<std::string, int, std::less<>> held_;
  bool heldDeleteAll_ = false;
};

}  // namespace furrow
