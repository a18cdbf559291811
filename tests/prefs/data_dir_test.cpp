/*
 * Checks how the game picks its data folder and how one process keeps it to itself. The resolution
 * cases share a fixture that redirects absolute paths under a temporary root and restores the
 * environment afterwards. The lock is tried first inside one process, where taking it, failing to
 * take it again and releasing it follow each other. It is then tried across processes: a forked
 * game holds the folder while further copies are started through the shell and judged by exit
 * status and output.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "prefs/temp_dir.h"

namespace furrow {
namespace {

const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "FURROW_DATA_DIR"};

// Saves the variables the resolution reads and puts them back afterwards.
class DataDirTest : public ::testing::Test {
 protected:
  DataDirTest() {
    for (const char* name : kVariables) {
      if (const char* value = getenv(name)) saved_[name] = value;
    }
  }
  ~DataDirTest() override {
    for (const char* name : kVariables) {
      auto it = saved_.find(name);
      if (it == saved_.end()) {
        unsetenv(name);
      } else {
        setenv(name, it->second.c_str(), 1);
      }
    }
  }

  // A value starting with '/' is a folder under the test's root; others are used as they are.
  std::string At(const std::string& value) const {
    // "/env" becomes the root's path plus "/env", while "" and "relative" pass through unchanged,
    // so the empty and relative cases really reach the resolver as such.
    return value.starts_with('/') ? root_.path() + value : value;
  }
  void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, At(*value).c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TempDir root_;
  // A name missing here was unset at the start and is unset again, not set to an empty string.
  std::map<std::string, std::string> saved_;
};

// In the inputs, nullopt means not given and "" means given but empty; the table needs both.
struct Case {
  const char* name;
  std::optional<std::string> option;
  std::optional<std::string> furrowDataDir;
  std::optional<std::string> xdgDataHome;
  std::string expected;
};

TEST_F(DataDirTest, ResolvesInOrderOfPriorityAndCreatesTheFolder) {
  const Case cases[] = {
      {"option first", "/opt/data", "/env", "/xdg", "/opt/data"},
      {"option with trailing slash", "/opt/", std::nullopt, std::nullopt, "/opt"},
      {"environment next", std::nullopt, "/env", "/xdg", "/env"},
      {"empty option is no option", "", "/env", std::nullopt, "/env"},
      {"empty environment is unset", std::nullopt, "", "/xdg", "/xdg/furrow"},
      {"xdg next", std::nullopt, std::nullopt, "/xdg", "/xdg/furrow"},
      {"home last", std::nullopt, std::nullopt, std::nullopt, "/home/.local/share/furrow"},
      {"empty xdg is unset", std::nullopt, std::nullopt, "", "/home/.local/share/furrow"},
      {"relative xdg is ignored", std::nullopt, std::nullopt, "relative",
       "/home/.local/share/furrow"},
  };
  setenv("HOME", At("/home").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets or unsets both variables, so nothing carries over from the row before.
    Set("FURROW_DATA_DIR", c.furrowDataDir);
    Set("XDG_DATA_HOME", c.xdgDataHome);
    const std::string dir = ResolveDataDir(c.option ? std::optional(At(*c.option)) : std::nullopt);
    EXPECT_EQ(dir, At(c.expected));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
  }
}

TEST(DataDirLockTest, OneCopyHoldsTheFolderAtATime) {
  TempDir dir;
  std::string error;
  auto first = DataDirLock::Take(dir.path(), error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DataDirLock::Take(dir.path(), error), nullptr);
  EXPECT_EQ(error, "the data folder " + dir.path() + " is in use by another copy of the game");
  // Destroying the holder is what frees the folder; the next Take succeeds only after this.
  first.reset();
  EXPECT_NE(DataDirLock::Take(dir.path(), error), nullptr);
}

TEST(DataDirLockTest, NoFileDeletedInTheFolderLetsASecondCopyIn) {
  TempDir dir;
  std::string error;
  auto first = DataDirLock::Take(dir.path(), error);
  ASSERT_NE(first, nullptr);
  WriteBytes(dir / "prefs.sqlite", "");
  // Empties the folder while the lock is held. A lock resting on a file in here could be taken
  // again on a fresh file of the same name.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::remove(entry.path());
  EXPECT_EQ(DataDirLock::Take(dir.path(), error), nullptr);
}

// Runs the game's command line; returns its exit status and what it printed.
int RunFurrow(const std::string& arguments, std::string& output) {
  // The shell splits the arguments at spaces, and 2>&1 puts error messages into the captured
  // output.
  const std::string command =
      std::string(FURROW_BINARY) + " --content " + FURROW_CONTENT_DIR + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  // -1 marks a run without a normal exit, so it cannot pass for the 0 or 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirLockTest, SecondCopyOfTheGameOnAFolderInUseSaysSoWhilePrefsStillReads) {
  TempDir dir;
  const pid_t game = fork();
  ASSERT_NE(game, -1);
  if (game == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    // In real time, so it is still playing while the others start.
    execl(FURROW_BINARY, FURROW_BINARY, "--content", FURROW_CONTENT_DIR, "--data-dir",
          dir.path().c_str(), "autoplay", "--speed", "1", static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit keeps the child from running the test program's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
  // The store's log appears once the game holds the folder and has opened its store.
  for (int i = 0; i < 1000 && !std::filesystem::exists(dir / "prefs.sqlite-wal"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait gives up after 1000 sleeps of 10 ms, about 10 seconds.
  ASSERT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"));

  std::string second;
  EXPECT_EQ(RunFurrow("--data-dir " + dir.path() + " autoplay", second), 1);
  EXPECT_EQ(second,
            "furrow: the data folder " + dir.path() + " is in use by another copy of the game\n");
  std::string erase;
  // Erasing needs the folder to itself, so it is refused even with --yes.
  EXPECT_EQ(RunFurrow("--data-dir " + dir.path() + " reset --yes", erase), 1);
  std::string prefs;
  EXPECT_EQ(RunFurrow("--data-dir " + dir.path() + " prefs", prefs), 0) << prefs;

  // SIGKILL cannot be caught, so the game gets no chance to release the lock itself.
  kill(game, SIGKILL);
  // Waits until the process is really gone; without this, Take could run while the lock is still
  // held.
  waitpid(game, nullptr, 0);
  std::string error;
  EXPECT_NE(DataDirLock::Take(dir.path(), error), nullptr) << "a killed copy lets go of the folder";
}

}  // namespace
}  // namespace furrow
