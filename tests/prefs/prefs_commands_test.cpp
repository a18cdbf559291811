#include "app/prefs_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/data_dir.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "prefs/temp_dir.h"

namespace furrow {
namespace {

class PrefsCommandsTest : public ::testing::Test {
 protected:
  void Store(const std::vector<std::pair<std::string, int>>& entries) {
    auto store = SqlitePrefsStore::OpenFile(path_);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : entries) store->SetInt(key, value);
  }
  std::vector<std::pair<std::string, int>> Stored() {
    return SqlitePrefsStore::OpenFile(path_)->All();
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempDir dir_;
  std::string path_ = PrefsPath(dir_.path());
};

TEST_F(PrefsCommandsTest, PrefsPrintsSortedLinesWithKeysEscaped) {
  Store({{"b", 2},
         {"line\nbreak", 4},
         {"A", 3},
         {"a=b", -1},
         {"back\\slash", 5},
         {std::string("t\tb\x01", 4), 6}});
  const auto files = Files();
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 0);
  EXPECT_EQ(out.str(), "A=3\na\\=b=-1\nb=2\nback\\\\slash=5\nline\\nbreak=4\nt\\tb\\x01=6\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Files(), files);
}

TEST_F(PrefsCommandsTest, PrefsReadsWhileTheGameHasTheStoreOpen) {
  Store({{"TotalCoins", 100}});
  auto game = SqlitePrefsStore::OpenFile(path_);
  game->SetInt("TotalCoins", 250);
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 0);
  EXPECT_EQ(out.str(), "TotalCoins=250\n");
  game->SetInt("TotalCoins", 300);
  EXPECT_EQ(game->GetInt("TotalCoins"), 300);
  EXPECT_EQ(game->saveProblem(), "");
}

TEST_F(PrefsCommandsTest, PrefsOnADamagedStoreSaysSoAndChangesNothing) {
  Store({{"TotalCoins", 100}});
  std::string bytes = ReadBytes(path_);
  bytes.replace(0, 16, "not a database!!");
  WriteBytes(path_, bytes);
  const auto files = Files();

  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "furrow prefs: the store " + path_ +
                           " is damaged (not a database file); the game moves it aside when it "
                           "next starts\n");
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(ReadBytes(path_), bytes);
}

TEST_F(PrefsCommandsTest, PrefsWithoutAStorePrintsNothingAndCreatesNone) {
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

struct ResetCase {
  bool yes;
  const char* input;
  bool erased;
};

TEST_F(PrefsCommandsTest, ResetErasesOnlyWhenConfirmed) {
  const ResetCase cases[] = {
      {false, "n\n", false}, {false, "", false},   {false, "maybe\n", false},
      {false, "\n", false},  {false, "y\n", true}, {false, " YES\r\n", true},
      {true, "", true},
  };
  const std::string prompt = "Erase all saved progress in " + path_ + "? [y/N]";
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(std::string(c.yes ? "--yes " : "") + '"' + c.input + '"');
    Store({{"TotalCoins", 300}, {"CarID", 1}});
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(RunResetCommand(dir_.path(), c.yes, in, out), 0);
    EXPECT_EQ(out.str().find(prompt) != std::string::npos, !c.yes);
    if (c.erased) {
      EXPECT_TRUE(Stored().empty());
      EXPECT_NE(out.str().find("Erased all saved progress in " + path_), std::string::npos);
    } else {
      EXPECT_EQ(Stored().size(), 2u);
      EXPECT_NE(out.str().find("Kept"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace furrow
