#pragma once

#include <span>
#include <string_view>

// One value the game keeps in the preference store: its key, what a read gives while the key
// is absent, and what the value means. The key strings are defined once, by the holders code
// uses (PreffsManager, Keys, the garage, the daily reward, the analytics sender); this table
// lists them all, and docs/saved-data.md is checked against it.
struct StoredKey {
  std::string_view key;  // for the ownership keys, the prefix before the vehicle number
  bool numbered;         // the key is `key` followed by a vehicle number ("Car0")
  int absent;
  std::string_view meaning;
};

// Every stored key, in the order docs/saved-data.md lists them.
std::span<const StoredKey> StoredKeys();
// The table's entry for a key as stored ("Car2" finds the ownership entry), or null.
const StoredKey* FindStoredKey(std::string_view key);
