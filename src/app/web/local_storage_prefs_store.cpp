#include "app/web/local_storage_prefs_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

// The page's side: web/page_library.js. Read: the item's text or null, `problem` set when
// storage cannot be read; write: null once stored, else the browser's reason.
extern "C" {
char* furrow_storage_read(const char* name, int* problem);
char* furrow_storage_write(const char* name, const char* text);
}

namespace furrow {

namespace {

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

}  // namespace

std::unique_ptr<LocalStoragePrefsStore> LocalStoragePrefsStore::Open() {
  int problem = 0;
  const std::string text = TakeString(furrow_storage_read(kItem, &problem));
  std::map<std::string, int, std::less<>> values;
  if (problem)
    Log::Error("web: local storage cannot be read; progress is kept for this visit only");
  if (!text.empty()) {
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    bool damaged = !stored.is_object();
    if (!damaged) {
      for (const auto& [key, value] : stored.items()) {
        if (!value.is_number_integer() ||
            value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
          Log::Error("web: stored value of \"" + key + "\" in " + kItem +
                     " is not a 32-bit integer; it reads 0");
          continue;
        }
        values[key] = value.get<int>();
      }
    }
    if (damaged) SetAside(text);
  }
  auto store = std::unique_ptr<LocalStoragePrefsStore>(new LocalStoragePrefsStore(values));
  if (problem) store->SetSaveProblem("Progress cannot be saved in this browser");
  return store;
}

int LocalStoragePrefsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void LocalStoragePrefsStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  unsaved_ = true;
  Written();
}

bool LocalStoragePrefsStore::HasKey(std::string_view key) const { return values_.count(key) > 0; }

void LocalStoragePrefsStore::DeleteAll() {
  values_.clear();
  unsaved_ = true;
  Written();
}

std::vector<std::pair<std::string, int>> LocalStoragePrefsStore::All() const {
  return {values_.begin(), values_.end()};
}

void LocalStoragePrefsStore::Commit() {
  if (!unsaved_) return;
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, value] : values_) all[key] = value;
  const std::string text = all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string why = TakeString(furrow_storage_write(kItem, text.c_str()));
  if (why.empty()) {
    unsaved_ = false;
    if (!saveProblem().empty()) Log::Info("web: progress is saved again");
    SetSaveProblem("");
    return;
  }
  if (saveProblem().empty()) Log::Error("web: local storage refuses the progress: " + why);
  SetSaveProblem("Progress cannot be saved: the browser's storage is full or turned off");
}

}  // namespace furrow
