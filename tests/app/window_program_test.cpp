// The headless furrow leaves the window to furrow-window: it loads no window or GL library,
// and `furrow play` without a display still plays, headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The command's output up to (and with) the first line holding `until`, or all of it.
std::string Output(const std::string& command, const std::string& until = "") {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    out += line;
    if (!until.empty() && std::string(line).find(until) != std::string::npos) break;
  }
  pclose(pipe);
  return out;
}

TEST(WindowProgram, TheHeadlessProgramLoadsNoWindowLibrary) {
  const std::string libraries = Output("ldd " + std::string(FURROW_BINARY));
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* window : {"libSDL2", "libGL", "libepoxy", "libX11", "libwayland"})
    EXPECT_EQ(libraries.find(window), std::string::npos) << window << " in\n" << libraries;
}

TEST(WindowProgram, PlayWithoutADisplayPlaysHeadless) {
  const std::string out =
      Output("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(FURROW_BINARY) +
                 " --content " + FURROW_CONTENT_DIR + " play --fresh 2>/dev/null",
             "scene Splash");
  EXPECT_NE(out.find("playing headless instead, as furrow autoplay"), std::string::npos) << out;
  EXPECT_NE(out.find("scene Splash"), std::string::npos) << out;
}

}  // namespace
