/*
 * Runs the commands that print and erase saved preferences against a store in a temporary folder
 * and judges them by return code, printed text and the files left behind. Tests fill the store
 * through a connection that closes again, call the command, then compare output, folder listing or
 * raw bytes. One test forks children that die at a chosen disk operation and checks that the
 * command and the game's own open agree on what remains. Faults are set up only after the starting
 * values are on disk.
 */
#include "app/prefs_commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/data_dir.h"
#include "engine/core/log.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "prefs/faulty_disk.h"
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
  // Reads through a fresh connection, so the result is what reached the file and not what another
  // connection still holds.
  std::vector<std::pair<std::string, int>> Stored() {
    return SqlitePrefsStore::OpenFile(path_)->All();
  }
  // Includes any side files SQLite leaves next to the store, so comparing two snapshots shows
  // files that a command added or removed.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string path_ = PrefsPath(dir_.path());
};

TEST_F(PrefsCommandsTest, PrefsPrintsSortedLinesWithKeysEscaped) {
  // The entries go in unsorted. Output is in byte order, so "A" comes before "a=b". The equals
  // sign inside a key is escaped, which leaves the first bare one as the separator: key "a=b" with
  // -1 prints as a\=b=-1.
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

// A new player's first start killed at each write and sync it makes: whatever the game would
// open afterwards, `prefs` reads and prints the same.
TEST_F(PrefsCommandsTest, PrefsReadsWhatAFirstStartKilledAtAnyPointLeaves) {
  auto firstStart = [&] {
    auto store = SqlitePrefsStore::OpenFile(path_);
    if (store) store->SetInt("FirstRun", 1);
    return store ? 0 : 1;
  };
  long operations = 0;
  {
    FaultyDisk disk;
    ASSERT_EQ(firstStart(), 0);
    // Read after firstStart has returned, so the operations made while closing the store are
    // counted too.
    operations = disk.writes() + disk.syncs();
  }
  ASSERT_GT(operations, 3);
  for (long killAt = 1; killAt <= operations; ++killAt) {
    SCOPED_TRACE("killed at operation " + std::to_string(killAt));
    // Every round starts from an empty folder, or the child's operations would not follow the
    // sequence that was counted.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      std::filesystem::remove(entry.path());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      FaultyDisk disk;
      disk.KillAt(killAt);
      // _exit ends the child without running the fixture's teardown or the rest of the tests a
      // second time.
      _exit(firstStart());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // killAt never exceeds the counted total, so a child that exits normally did not repeat the
    // counted run.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::ostringstream out, err;
    // The command goes first, on the untouched leftovers; the game's open below may recover or
    // create files and would hide how the command copes alone.
    EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 0) << err.str();
    std::string expected;
    {
      ScopedLogCapture log;
      auto game = SqlitePrefsStore::OpenFile(path_);
      ASSERT_NE(game, nullptr);
      for (const auto& [key, value] : game->All())
        expected += key + "=" + std::to_string(value) + "\n";
    }
    EXPECT_EQ(out.str(), expected);
  }
}

TEST_F(PrefsCommandsTest, PrefsReadsWhileTheGameHasTheStoreOpen) {
  Store({{"TotalCoins", 100}});
  auto game = SqlitePrefsStore::OpenFile(path_);
  game->SetInt("TotalCoins", 250);
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir_.path(), out, err), 0);
  EXPECT_EQ(out.str(), "TotalCoins=250\n");
  // Writing again after the command shows that it left no lock behind that stops the game.
  game->SetInt("TotalCoins", 300);
  EXPECT_EQ(game->GetInt("TotalCoins"), 300);
  EXPECT_EQ(game->saveProblem(), "");
}

TEST_F(PrefsCommandsTest, PrefsOnADamagedStoreSaysSoAndChangesNothing) {
  Store({{"TotalCoins", 100}});
  std::string bytes = ReadBytes(path_);
  // Overwrites exactly the 16 bytes of SQLite's header string, so the file keeps its length and
  // everything after them.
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
  // End of input, a bare Enter and unknown words all count as no. Case, a leading space and a
  // carriage return do not matter: " YES\r\n" erases. With the flag set, empty input is enough.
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
    // Declining is not a failure: the return code is 0 whether or not the store was erased.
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

namespace furrow {
namespace {

TEST_F(PrefsCommandsTest, ResetOfAStoreThatCannotBeWrittenSaysSoAndKeepsIt) {
  Store({{"TotalCoins", 300}});
  const std::string before = ReadBytes(path_);
  ScopedLogCapture log;
  FaultyDisk disk;
  // Set after Store has closed its connection, so the starting value lands before writes begin to
  // fail.
  disk.MakeReadOnly(false);
  std::istringstream in;
  std::ostringstream out;
  EXPECT_EQ(RunResetCommand(dir_.path(), true, in, out), 1);
  EXPECT_EQ(out.str(), "Could not erase the saved progress in " + path_ + ".\n");
  EXPECT_EQ(ReadBytes(path_), before);
}

}  // namespace
}  // namespace furrow
