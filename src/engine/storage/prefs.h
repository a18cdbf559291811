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

  // While a group is open the store holds what is written, and it lands on disk together when
  // the outermost group closes; outside a group every write lands at once.
  class WriteGroup {
   public:
    explicit WriteGroup(PrefsStore& store) : store_(store) { ++store_.groupDepth_; }
    ~WriteGroup() {
      if (--store_.groupDepth_ == 0 && store_.holding_) {
        store_.holding_ = false;
        store_.Commit();
      }
    }
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

   private:
    PrefsStore& store_;
  };

  // Why what is written is not reaching the disk right now, in words for the player; empty
  // while it is.
  const std::string& saveProblem() const { return saveProblem_; }

 protected:
  // A store that keeps values on disk calls this after each write it holds.
  void Written() {
    if (groupDepth_ > 0)
      holding_ = true;
    else
      Commit();
  }
  // Lands every held write in one transaction.
  virtual void Commit() {}
  void SetSaveProblem(std::string why) { saveProblem_ = std::move(why); }

 private:
  int groupDepth_ = 0;
  bool holding_ = false;
  std::string saveProblem_;
};

// For tests and scenario runs, and the game's fallback when no file can be had (`saveProblem`
// then says why).
class MemoryPrefsStore : public PrefsStore {
 public:
  MemoryPrefsStore() = default;
  explicit MemoryPrefsStore(std::string saveProblem) { SetSaveProblem(std::move(saveProblem)); }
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
