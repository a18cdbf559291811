#include "app/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/translation.h"

// The page's side: web/page_library.js. Read: the item's text or null, `problem` set when
// storage cannot be read; write: null once stored, else the browser's reason.
extern "C" {
char* furrow_storage_read(const char* name, int* problem);
char* furrow_storage_write(const char* name, const char* text);
}

namespace furrow {

namespace {

// Copies and frees a string from the page. Null becomes "", so after a write an empty result means
// stored, and after a read a missing item looks the same as an empty one.
std::string TakeString(char* raw) {
  std::string text = raw ? raw : "";
  std::free(raw);
  return text;
}

// Keeps a damaged item's text under a name of its own, so nothing stored is lost.
void SetAside(const std::string& text) {
  const std::string aside = std::string(LocalStoragePrefsStore::kItem) + ".damaged";
  const std::string why = TakeString(furrow_storage_write(aside.c_str(), text.c_str()));
  if (why.empty())
    Log::Error(std::string("web: the stored progress in local storage item ") +
               LocalStoragePrefsStore::kItem + " is damaged; kept as " + aside +
               ", starting afresh");
  else
    Log::Error(std::string("web: the stored progress in local storage item ") +
               LocalStoragePrefsStore::kItem + " is damaged and cannot be kept aside (" + why +
               "); starting afresh");
}

// The stored object, or nothing when the item holds something else.
std::optional<nlohmann::json> ParseItem(const std::string& text) {
  if (text.empty()) return nlohmann::json::object();
  nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_object()) return std::nullopt;
  return stored;
}

// A stored value as the game reads it: a 32-bit integer, else 0, as the desktop store reads a
// value outside its type (told on the log with the key and the value).
std::optional<int> ReadValue(const std::string& key, const nlohmann::json& value) {
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                        : value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN &&
                              value.get<std::int64_t>() <= INT_MAX;
  if (fits) return static_cast<int>(value.get<std::int64_t>());
  Log::Error("web: key \"" + key + "\" in local storage item " + LocalStoragePrefsStore::kItem +
             " holds " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
             ", which is not a 32-bit integer; it reads as 0");
  return std::nullopt;
}

}  // namespace

std::unique_ptr<LocalStoragePrefsStore> LocalStoragePrefsStore::Open() {
  int problem = 0;
  const std::string text = TakeString(furrow_storage_read(kItem, &problem));
  std::map<std::string, int, std::less<>> values;
  if (problem)
    Log::Error("web: local storage cannot be read; progress is kept for this visit only");
  if (std::optional<nlohmann::json> stored = ParseItem(text)) {
    // A value that cannot be read is there all the same, reading 0, as on the desktop.
    for (const auto& [key, value] : stored->items())
      values[key] = ReadValue(key, value).value_or(0);
  } else {
    SetAside(text);
  }
  auto store = std::unique_ptr<LocalStoragePrefsStore>(new LocalStoragePrefsStore(values));
  if (problem) store->SetSaveProblem(TrLater("Progress cannot be saved in this browser"));
  return store;
}

int LocalStoragePrefsStore::GetInt(std::string_view key) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void LocalStoragePrefsStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  held_.insert_or_assign(std::string(key), value);
  Written();
}

bool LocalStoragePrefsStore::HasKey(std::string_view key) const { return values_.count(key) > 0; }

void LocalStoragePrefsStore::DeleteAll() {
  values_.clear();
  held_.clear();
  heldDeleteAll_ = true;
  Written();
}

std::vector<std::pair<std::string, int>> LocalStoragePrefsStore::All() const {
  return {values_.begin(), values_.end()};
}

// Only the keys written land, on what the item holds now: a snapshot of the whole store would
// put back what another tab or a value this store could not read left there.
void LocalStoragePrefsStore::Commit() {
  if (held_.empty() && !heldDeleteAll_) return;
  int problem = 0;
  const std::string text = TakeString(furrow_storage_read(kItem, &problem));
  if (problem) {
    // What is stored cannot be seen, so nothing is written over it; the writes stay held.
    if (saveProblem().empty()) Log::Error("web: local storage cannot be read to save progress");
    SetSaveProblem(
        TrLater("Progress cannot be saved: the browser's storage is full or turned off"));
    return;
  }
  std::optional<nlohmann::json> stored = ParseItem(text);
  if (!stored) {
    // Damaged meanwhile: kept aside as at opening, and what this store holds starts it again.
    SetAside(text);
    stored = nlohmann::json::object();
    for (const auto& [key, value] : values_) (*stored)[key] = value;
  }
  if (heldDeleteAll_) *stored = nlohmann::json::object();
  for (const auto& [key, value] : held_) (*stored)[key] = value;
  const std::string updated =
      stored->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string why = TakeString(furrow_storage_write(kItem, updated.c_str()));
  if (why.empty()) {
    held_.clear();
    heldDeleteAll_ = false;
    if (!saveProblem().empty()) Log::Info("web: progress is saved again");
    SetSaveProblem("");
    return;
  }
  if (saveProblem().empty()) Log::Error("web: local storage refuses the progress: " + why);
  SetSaveProblem(TrLater("Progress cannot be saved: the browser's storage is full or turned off"));
}

}  // namespace furrow
