// The headless furrow leaves the window to furrow-window: it loads no window or GL library,
// and `furrow` without a display says how to play and spends nothing saved.
#include "app/window_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The command's output (standard error with it when the command says 2>&1) and exit status.
std::string Output(const std::string& command, int* status = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) out += line;
  const int result = pclose(pipe);
  if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

TEST(WindowProgram, TheHeadlessProgramLoadsNoWindowLibrary) {
  const std::string libraries = Output("ldd " + std::string(FURROW_BINARY) + " 2>&1");
  // Linked whole, it loads no library at all; otherwise ldd must have listed the C library.
  if (libraries.find("not a dynamic executable") == std::string::npos) {
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  }
  for (const char* window : {"libSDL2", "libGL", "libepoxy", "libX11", "libwayland"})
    EXPECT_EQ(libraries.find(window), std::string::npos) << window << " in\n" << libraries;
}

TEST(WindowProgram, WithoutADisplayItSaysHowToPlayInOneLineAndSpendsNoProgress) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("furrow-no-display-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  for (const char* command : {"", " play", " desktop"}) {
    int status = 0;
    const std::string out =
        Output("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(FURROW_BINARY) +
                   " --content " + FURROW_CONTENT_DIR + " --data-dir " + dataDir.string() +
                   command + " 2>&1",
               &status);
    EXPECT_EQ(status, furrow::kNoDisplayExitStatus) << command << ": " << out;
    const std::string name = *command ? command : " play";
    EXPECT_EQ(out.find("furrow" + name + ": no display found ("), 0u) << out;
    EXPECT_NE(out.find("); the window needs one, and furrow autoplay --fresh plays headless in "
                       "memory\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line:\n" << out;
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.sqlite")) << command;
    EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl")) << command;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
