// The store against other processes: copies racing to create it, and a writer killed at every
// write and sync it makes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "prefs/faulty_disk.h"
#include "prefs/temp_dir.h"

namespace furrow {
namespace {

// A child process running `body`; its exit status is what `body` returns.
template <class Body>
pid_t Spawn(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

TEST(StoreProcessesTest, CopiesRacingToCreateTheStoreAllGetIt) {
  constexpr int kCopies = 6;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
      children.push_back(Spawn([&, i] {
        close(gate[1]);
        char go;
        if (read(gate[0], &go, 1) != 0) return 3;  // released together when the pipe closes
        Log::AddSink(std::make_shared<StderrLogSink>());
        auto store = SqlitePrefsStore::OpenFile(path);
        if (!store) return 1;
        store->SetInt("Copy" + std::to_string(i), i);
        return store->GetInt("Copy" + std::to_string(i)) == i ? 0 : 2;
      }));
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) EXPECT_EQ(WaitFor(child), 0) << "a copy did not get the store";

    ScopedLogCapture log;
    auto store = SqlitePrefsStore::OpenFile(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->All().size(), static_cast<size_t>(kCopies));
    EXPECT_TRUE(log->Lines().empty());
  }
}

// A round of play as the game writes it: each group holds a level's coins, its number and the
// unlocked count, which must land together. The store is closed and opened again between
// sessions, so kills also fall in checkpoints and in the recovery of a killed run's log. Each
// group's number goes to `acknowledged` once its write has returned.
int PlayRounds(const std::string& path, int acknowledged) {
  for (int session = 0; session < 3; ++session) {
    auto store = SqlitePrefsStore::OpenFile(path);
    if (!store) return 1;
    for (int group = 0; group < 4; ++group) {
      const int level = store->GetInt("Level") + 1;
      {
        PrefsStore::WriteGroup together(*store);
        store->SetInt("TotalCoins", level * 100);
        store->SetInt("Level", level);
        store->SetInt("Unlocked", level);
      }
      if (write(acknowledged, &level, sizeof level) != sizeof level) return 2;
    }
  }
  return 0;
}

TEST(StoreProcessesTest, WriterKilledAtEveryWriteAndSyncLeavesNoGroupHalfThere) {
  TempDir dir;
  const std::string path = dir / "prefs.sqlite";
  // A first run, unharmed, counts the writes and syncs a run makes.
  long operations = 0;
  {
    int counts[2];
    ASSERT_EQ(pipe(counts), 0);
    pid_t child = Spawn([&] {
      close(counts[0]);
      FaultyDisk disk;
      int rc = PlayRounds(path, counts[1]);
      long made = disk.writes() + disk.syncs();
      return rc == 0 && write(counts[1], &made, sizeof made) == sizeof made ? 0 : 1;
    });
    close(counts[1]);
    std::vector<char> bytes;
    char buffer[256];
    for (ssize_t n; (n = read(counts[0], buffer, sizeof buffer)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    close(counts[0]);
    ASSERT_EQ(WaitFor(child), 0);
    ASSERT_GE(bytes.size(), sizeof operations);
    std::memcpy(&operations, bytes.data() + bytes.size() - sizeof operations, sizeof operations);
  }
  ASSERT_GT(operations, 20);

  int stored = 12;  // the unharmed run's three sessions of four groups
  int kills = 0;
  for (long killAt = 1; killAt <= operations; ++killAt) {
    SCOPED_TRACE("killed at operation " + std::to_string(killAt));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = Spawn([&] {
      close(acks[0]);
      FaultyDisk disk;
      disk.KillAt(killAt);
      return PlayRounds(path, acks[1]);
    });
    close(acks[1]);
    int acknowledged = stored;
    for (int level; read(acks[0], &level, sizeof level) == sizeof level;) acknowledged = level;
    close(acks[0]);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    if (WIFSIGNALED(status)) ++kills;

    ScopedLogCapture log;
    auto store = SqlitePrefsStore::OpenFile(path);
    ASSERT_NE(store, nullptr);
    const int level = store->GetInt("Level");
    EXPECT_EQ(store->GetInt("Unlocked"), level);
    EXPECT_EQ(store->GetInt("TotalCoins"), level * 100);
    EXPECT_GE(level, acknowledged) << "a group whose write returned was lost";
    EXPECT_GE(level, stored) << "the store went backwards";
    EXPECT_TRUE(log->Lines().empty()) << log->Lines().front().text;
    stored = level;
  }
  EXPECT_GT(kills, operations / 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "only the store itself remains once it is closed";
}

}  // namespace
}  // namespace furrow
