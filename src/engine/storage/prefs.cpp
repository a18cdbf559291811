/*
 * Keeps preferences in an in-memory map and forwards the static Prefs calls to the current world's
 * store.
 */
#include "engine/storage/prefs.h"

#include "engine/core/world.h"

namespace furrow {

int MemoryPrefsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
  // Written() is not called, so a WriteGroup has nothing to commit for this store.
  values_.insert_or_assign(std::string(key), value);
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void MemoryPrefsStore::DeleteAll() { values_.clear(); }

std::vector<std::pair<std::string, int>> MemoryPrefsStore::All() const {
  // The map iterates in key order, so the result needs no sort.
  return {values_.begin(), values_.end()};
}

// The world is looked up on each call; no store is cached here.
int Prefs::GetInt(std::string_view key) { return World::Current().prefs().GetInt(key); }
void Prefs::SetInt(std::string_view key, int value) { World::Current().prefs().SetInt(key, value); }
bool Prefs::HasKey(std::string_view key) { return World::Current().prefs().HasKey(key); }
void Prefs::DeleteAll() { World::Current().prefs().DeleteAll(); }

}  // namespace furrow
