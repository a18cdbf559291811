// The store on a disk that fills up or cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "engine/core/log.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "prefs/faulty_disk.h"
#include "prefs/on_disk.h"
#include "prefs/temp_dir.h"

namespace furrow {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// Starts each test from a healthy store with two known values. The connection in SetUp closes
// before the test body runs, so faults set there cannot touch these first writes.
class StoreDiskFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = SqlitePrefsStore::OpenFile(path_);
    ASSERT_NE(store, nullptr);
    store->SetInt("TotalCoins", 700);
    store->SetInt("LevelNumberCottonMode", 2);
  }
  // Counts error lines only, so messages of other levels do not upset the told-once check.
  size_t Errors() {
    size_t errors = 0;
    for (const LogLine& line : log_->Lines()) errors += line.level == LogLevel::Error;
    return errors;
  }

  TempDir dir_;
  std::string path_ = dir_ / "prefs.sqlite";
  ScopedLogCapture log_;
};

TEST_F(StoreDiskFaultsTest, FullDiskKeepsWhatWasWrittenAndSavesItWhenSpaceReturns) {
  // Declared before the store so that it outlives the connection, which still writes while
  // closing.
  FaultyDisk disk;
  auto store = SqlitePrefsStore::OpenFile(path_);
  ASSERT_NE(store, nullptr);
  // The store has opened normally by now and meets the fault at its first write. The test below
  // that sets the fault before Open covers the other order.
  disk.FailGrowingWrites(SQLITE_FULL);

  store->SetInt("Car0", 3);  // a new player's first vehicle
  store->SetInt("LevelNumberCottonMode", 3);
  store->SetInt("TotalCoins", 800);
  // These reads return the values held in memory; OnDisk further down shows that none of them
  // reached the file.
  EXPECT_EQ(store->GetInt("Car0"), 3);
  EXPECT_TRUE(store->HasKey("Car0"));
  EXPECT_EQ(store->GetInt("LevelNumberCottonMode"), 3);
  EXPECT_EQ(store->All(),
            (Entries{{"Car0", 3}, {"LevelNumberCottonMode", 3}, {"TotalCoins", 800}}));
  EXPECT_EQ(store->saveProblem(), "Progress cannot be saved right now: the disk is full.");
  EXPECT_TRUE(log_->ContainsError("progress cannot be saved right now: writing " + path_));
  EXPECT_EQ(Errors(), 1u) << "told once, not at every write";
  EXPECT_EQ(OnDisk(path_), (Entries{{"LevelNumberCottonMode", 2}, {"TotalCoins", 700}}))
      << "what was on disk stays";

  disk.FailGrowingWrites(0);
  // No separate call saves the held values: the next write takes them along, so setting CarID
  // lands Car0, the level number 3 and the 800 coins too.
  store->SetInt("CarID", 0);
  EXPECT_EQ(
      OnDisk(path_),
      (Entries{{"Car0", 3}, {"CarID", 0}, {"LevelNumberCottonMode", 3}, {"TotalCoins", 800}}));
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_TRUE(log_->Contains("saving to " + path_ + " again"));

  // Held values are tried once more when the store closes.
  disk.FailGrowingWrites(SQLITE_FULL);
  // The erase is held like any other write. The store shows one entry while the file keeps its
  // four, and on closing both steps land in order: the result is TotalCoins 5 alone, not 5 among
  // the old entries.
  store->DeleteAll();
  store->SetInt("TotalCoins", 5);
  EXPECT_EQ(store->All(), (Entries{{"TotalCoins", 5}}));
  EXPECT_EQ(OnDisk(path_).size(), 4u);
  disk.FailGrowingWrites(0);
  store.reset();
  EXPECT_EQ(OnDisk(path_), (Entries{{"TotalCoins", 5}}));
}

TEST_F(StoreDiskFaultsTest, ValuesThatNeverLandAreNamedWhenTheStoreCloses) {
  FaultyDisk disk;
  auto store = SqlitePrefsStore::OpenFile(path_);
  disk.FailGrowingWrites(SQLITE_FULL);
  store->SetInt("TotalCoins", 900);
  // Must close while the disk still fails, because closing tries once more and would otherwise
  // save the value.
  store.reset();
  EXPECT_TRUE(log_->ContainsError("1 values written in this run were not saved to " + path_));
  disk.FailGrowingWrites(0);  // reading needs room for the log's index too
  EXPECT_EQ(OnDisk(path_), (Entries{{"LevelNumberCottonMode", 2}, {"TotalCoins", 700}}));
}

// Long enough for the store to try its file again.
void WaitForTheNextOpen() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }

TEST_F(StoreDiskFaultsTest, FullDiskAtStartPlaysOnWithWhatIsStoredAndSavesItWhenSpaceReturns) {
  FaultyDisk disk;
  disk.FailGrowingWrites(SQLITE_FULL);
  auto store = SqlitePrefsStore::Open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("TotalCoins"), 700) << "the player's progress is read";
  EXPECT_EQ(store->GetInt("LevelNumberCottonMode"), 2);
  EXPECT_EQ(store->saveProblem(),
            "Progress cannot be saved right now: the disk reported an error.");
  EXPECT_TRUE(log_->ContainsError("the store " + path_ + " cannot be written now"));

  store->SetInt("TotalCoins", 950);
  store->SetInt("Car1", 3);
  EXPECT_EQ(store->All(),
            (Entries{{"Car1", 3}, {"LevelNumberCottonMode", 2}, {"TotalCoins", 950}}));
  disk.FailGrowingWrites(0);
  // The fault was lifted before this read, yet the file still has the old values: free space alone
  // does not make the store save.
  EXPECT_EQ(OnDisk(path_), (Entries{{"LevelNumberCottonMode", 2}, {"TotalCoins", 700}}))
      << "nothing written over what is stored while the disk is full";

  WaitForTheNextOpen();
  // After the wait, this write makes the store go back to its file and brings the held TotalCoins
  // and Car1 with it. LevelNumberCottonMode was not changed and keeps its stored 2.
  store->SetInt("CarID", 1);
  EXPECT_EQ(
      OnDisk(path_),
      (Entries{{"Car1", 3}, {"CarID", 1}, {"LevelNumberCottonMode", 2}, {"TotalCoins", 950}}));
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_TRUE(log_->Contains("the store " + path_ + " can be written again"));
}

TEST_F(StoreDiskFaultsTest, NewPlayerOnADiskFullAtStartIsSavedOnceSpaceReturns) {
  // Takes away the store made by SetUp, so the open finds neither a file nor room to create one.
  std::filesystem::remove(path_);
  FaultyDisk disk;
  disk.FailGrowingWrites(SQLITE_FULL);
  auto store = SqlitePrefsStore::Open(path_);
  ASSERT_NE(store, nullptr);
  store->SetInt("TotalCoins", 500);
  EXPECT_EQ(store->GetInt("TotalCoins"), 500);
  EXPECT_NE(store->saveProblem(), "");

  disk.FailGrowingWrites(0);
  WaitForTheNextOpen();
  store->SetInt("Car0", 3);
  EXPECT_EQ(OnDisk(path_), (Entries{{"Car0", 3}, {"TotalCoins", 500}}));
  EXPECT_EQ(store->saveProblem(), "");
}

// One way of being unwritable: the store file alone, or the folder around it as well.
struct ReadOnlyCase {
  const char* name;
  bool folderToo;
};

class ReadOnlyStoreTest : public StoreDiskFaultsTest,
                          public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStoreTest, IsPlayedWithItsValuesAndNeverMovedAside) {
  const std::string before = ReadBytes(path_);
  FaultyDisk disk;
  disk.MakeReadOnly(GetParam().folderToo);

  auto store = SqlitePrefsStore::Open(path_);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("TotalCoins"), 700);
  EXPECT_EQ(store->saveProblem(), "Progress will not be saved: the save file cannot be written.");
  EXPECT_TRUE(log_->ContainsError("the store " + path_ + " cannot be written"));
  // A store that cannot be written must not be taken for a damaged one: moving it aside would
  // leave the player without their progress.
  EXPECT_FALSE(log_->Contains("damaged"));

  store->SetInt("TotalCoins", 1200);
  store->SetInt("Car1", 3);
  EXPECT_EQ(store->GetInt("TotalCoins"), 1200);
  EXPECT_EQ(store->All(),
            (Entries{{"Car1", 3}, {"LevelNumberCottonMode", 2}, {"TotalCoins", 1200}}));
  store.reset();
  // Compared after closing, so a last attempt to save held values would show up here too.
  EXPECT_EQ(ReadBytes(path_), before);
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"FileAndFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// As a player meets it: a folder of their own made read-only, the store in it still writable.
// Run as that owner (root is made another user for it, as permissions do not bind root).
TEST_F(StoreDiskFaultsTest, HealthyStoreInItsOwnersReadOnlyFolderIsRead) {
  constexpr uid_t kOwner = 65534;
  if (geteuid() == 0) {
    // Done before the fork while still root, so the child that switches to this user owns both the
    // folder and the store.
    ASSERT_EQ(chown(dir_.path().c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(chown(path_.c_str(), kOwner, kOwner), 0);
  }
  // Without write permission on the folder no new file can be created in it, including the log and
  // index files SQLite keeps next to a database in write-ahead mode.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  // Giving up root cannot be undone within a process, so only a child does it and the parent keeps
  // its rights for the clean-up.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The group has to change first, since after setuid the process may no longer change it. Exit
    // code 3 means the switch itself failed.
    if (geteuid() == 0 && (setgid(kOwner) != 0 || setuid(kOwner) != 0)) _exit(3);
    auto store = SqlitePrefsStore::Open(path_);
    const bool read = store->GetInt("TotalCoins") == 700;
    const bool told =
        store->saveProblem() == "Progress will not be saved: the save file cannot be written.";
    _exit(read ? (told ? 0 : 2) : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restored before the checks, because a failed ASSERT leaves the test at once and a read-only
  // folder could not be emptied by its owner.
  chmod(dir_.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the values were not read; 2: not told why";
}

TEST_F(StoreDiskFaultsTest, ReadOnlyFolderWithoutAStoreFallsBackToMemoryAndSaysSo) {
  std::filesystem::remove(path_);
  FaultyDisk disk;
  disk.MakeReadOnly(true);
  auto store = SqlitePrefsStore::Open(path_);
  ASSERT_NE(store, nullptr);
  store->SetInt("TotalCoins", 9);
  EXPECT_EQ(store->GetInt("TotalCoins"), 9);
  // The wording differs from the read-only store above, which could still be opened and read; here
  // there is nothing to open.
  EXPECT_EQ(store->saveProblem(), "Progress will not be saved: the save file cannot be opened.");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace furrow
