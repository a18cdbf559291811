// `cmake --install` gives a game that runs from any folder without the source tree or the
// build: the installed furrow is run with both hidden under an empty folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunShell(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, TheInstalledGamePlaysWithTheSourceTreeAndTheBuildHidden) {
  const fs::path source = fs::path(FURROW_CONTENT_DIR).parent_path();
  const fs::path build = fs::path(FURROW_BINARY).parent_path();
  const fs::path prefix =
      fs::temp_directory_path() / ("furrow-install-" + std::to_string(getpid()));
  fs::remove_all(prefix);
  std::string out;
  ASSERT_EQ(RunShell("cmake --install " + build.string() + " --prefix " + prefix.string(), out), 0)
      << out;
  for (const char* file :
       {"bin/furrow", "bin/furrow-window", "share/furrow/content/build.json",
        "share/furrow/content/fonts/text.ttf", "share/furrow/content/fonts/icons.ttf",
        "share/furrow/content/fonts/text.LICENSE", "share/furrow/content/fonts/icons.LICENSE",
        "share/furrow/content/locale/de.mo", "share/applications/furrow.desktop",
        "share/icons/hicolor/scalable/apps/furrow.svg"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  // A mount namespace of our own, where an empty folder lies over the source tree (and the
  // build inside it), as on a machine that never had them.
  std::string probe;
  if (RunShell("unshare -rm true", probe) != 0) {
    fs::remove_all(prefix);
    GTEST_SKIP() << "no user mount namespace to hide the source tree in: " << probe;
  }
  const std::string hidden = "unshare -rm sh -c 'mount -t tmpfs none " + source.string() +
                             " && cd / && env -u DISPLAY -u WAYLAND_DISPLAY " +
                             (prefix / "bin/furrow").string() + " ";
  std::string played;
  EXPECT_EQ(RunShell(hidden + "-v autoplay --fresh --levels 1'", played), 0) << played;
  EXPECT_NE(played.find("[debug] content: " + (prefix / "share/furrow/content").string() + "\n"),
            std::string::npos)
      << played;
  EXPECT_NE(played.find("level 01 complete: 100 coins, total 600"), std::string::npos) << played;
  // The window program is found beside the installed furrow (and says there is no display).
  std::string window;
  EXPECT_EQ(RunShell(hidden + "play --fresh'", window), 69) << window;
  EXPECT_NE(window.find("no display found"), std::string::npos) << window;
  fs::remove_all(prefix);
}

}  // namespace
