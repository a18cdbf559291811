// The store on a disk that fills up or cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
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

class StoreDiskFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = SqlitePrefsStore::OpenFile(path_);
    ASSERT_NE(store, nullptr);
    store->SetInt("TotalCoins", 700);
    store->SetInt("LevelNumberCottonMode", 2);
  }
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
  FaultyDisk disk;
  auto store = SqlitePrefsStore::OpenFile(path_);
  ASSERT_NE(store, nullptr);
  disk.FailGrowingWrites(SQLITE_FULL);

  store->SetInt("Car0", 3);  // a new player's first vehicle
  store->SetInt("LevelNumberCottonMode", 3);
  store->SetInt("TotalCoins", 800);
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
  store->SetInt("CarID", 0);
  EXPECT_EQ(
      OnDisk(path_),
      (Entries{{"Car0", 3}, {"CarID", 0}, {"LevelNumberCottonMode", 3}, {"TotalCoins", 800}}));
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_TRUE(log_->Contains("saving to " + path_ + " again"));

  // Held values are tried once more when the store closes.
  disk.FailGrowingWrites(SQLITE_FULL);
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
  store.reset();
  EXPECT_TRUE(log_->ContainsError("1 values written in this run were not saved to " + path_));
  EXPECT_EQ(OnDisk(path_), (Entries{{"LevelNumberCottonMode", 2}, {"TotalCoins", 700}}));
}

TEST_F(StoreDiskFaultsTest, NewPlayerOnAFullDiskPlaysTheWholeRoadAndIsToldOnce) {
  std::filesystem::remove(path_);
  FaultyDisk disk;
  AutoplayOptions options;
  options.contentDir = FURROW_CONTENT_DIR;
  options.prefs = SqlitePrefsStore::OpenFile(path_);
  ASSERT_NE(options.prefs, nullptr);
  const Entries empty = OnDisk(path_);
  disk.FailGrowingWrites(SQLITE_FULL);

  std::ostringstream out;
  EXPECT_EQ(RunAutoplay(std::move(options), out), 0) << out.str();
  const std::string transcript = out.str();
  EXPECT_NE(transcript.find("back in MainMenu after level 15"), std::string::npos) << transcript;
  const std::string notice = "notice: Progress cannot be saved right now: the disk is full.";
  const auto first = transcript.find(notice);
  ASSERT_NE(first, std::string::npos) << transcript;
  EXPECT_EQ(transcript.find(notice, first + 1), std::string::npos) << "told once";
  EXPECT_EQ(OnDisk(path_), empty);
}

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
  EXPECT_FALSE(log_->Contains("damaged"));

  store->SetInt("TotalCoins", 1200);
  store->SetInt("Car1", 3);
  EXPECT_EQ(store->GetInt("TotalCoins"), 1200);
  EXPECT_EQ(store->All(),
            (Entries{{"Car1", 3}, {"LevelNumberCottonMode", 2}, {"TotalCoins", 1200}}));
  store.reset();
  EXPECT_EQ(ReadBytes(path_), before);
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"FileAndFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreDiskFaultsTest, ReadOnlyFolderWithoutAStoreFallsBackToMemoryAndSaysSo) {
  std::filesystem::remove(path_);
  FaultyDisk disk;
  disk.MakeReadOnly(true);
  auto store = SqlitePrefsStore::Open(path_);
  ASSERT_NE(store, nullptr);
  store->SetInt("TotalCoins", 9);
  EXPECT_EQ(store->GetInt("TotalCoins"), 9);
  EXPECT_EQ(store->saveProblem(), "Progress will not be saved: the save file cannot be opened.");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace furrow
