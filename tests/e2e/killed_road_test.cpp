// The road started again after the game was killed, as a player starts it after a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace furrow {
namespace {

std::string Furrow(const std::string& dataDir, const std::string& arguments) {
  return std::string(FURROW_BINARY) + " --content " + FURROW_CONTENT_DIR + " --data-dir " +
         dataDir + " " + arguments;
}

// Runs a command; what it printed, and its exit status in `status`.
std::string Output(const std::string& command, int& status) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-road-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Plays the last level at a hundred times real time, so the kill lands before the game is done,
// and kills the game as soon as it has printed `line`.
void KillAfter(const std::string& dataDir, const std::string& line) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t game = fork();
  ASSERT_NE(game, -1);
  if (game == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(FURROW_BINARY, FURROW_BINARY, "--content", FURROW_CONTENT_DIR, "--data-dir",
          dataDir.c_str(), "autoplay", "--levels", "15", "--speed", "100",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n;
       printed.find(line) == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(n));
  kill(game, SIGKILL);
  close(out[0]);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_NE(printed.find(line), std::string::npos) << printed;
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
}

TEST(KilledRoadTest, KilledOnTheLastCompletePanelThePlayerIsNotPaidTheLastLevelAgain) {
  TempFolder dir;
  // Once the last level's coins are stored, before the game is back in the main menu.
  KillAfter(dir.path(), "level 15 complete");
  int shown = 0;
  int status = 0;
  const std::string before = Output(Furrow(dir.path(), "prefs"), shown);
  ASSERT_NE(before.find("LevelNumberCottonMode=15"), std::string::npos) << before;

  const std::string again = Output(Furrow(dir.path(), "autoplay"), status);
  EXPECT_EQ(status, 0) << again;
  EXPECT_EQ(again, "every level is finished; --levels A-B plays levels again\n");
  const std::string after = Output(Furrow(dir.path(), "prefs"), shown);
  EXPECT_EQ(after, before);

  // Asked for, the last level is played and paid again.
  const std::string replay = Output(Furrow(dir.path(), "autoplay --levels 15"), status);
  EXPECT_NE(replay.find("level 15 complete: 800 coins"), std::string::npos) << replay;
}

}  // namespace
}  // namespace furrow
