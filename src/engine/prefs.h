#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furrow {

// The preference store: 32-bit integers by case-sensitive string key.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual int GetInt(std::string_view key) const = 0;  // absent reads 0
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteAll() = 0;
  // Every stored key and value, sorted by key.
  virtual std::vector<std::pair<std::string, int>> All() const = 0;
};

// For tests and scenario runs.
class MemoryPrefsStore : public PrefsStore {
 public:
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, int>> All() const override;

 private:
  std::map<std::string, int, std::less<>> values_;
};

// Game code's access to the current world's store.
class Prefs {
 public:
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace furrow
