/*
 * Checks how ParseDesktopOptions reads --msaa: left out or "auto" gives no value, 0, 2, 4 and 8
 * are kept as numbers, and the bad values tried fail with a message that quotes them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace furrow {
namespace {

std::optional<DesktopOptions> Parse(std::vector<std::string> args, std::string& error) {
  CommandLine cl;
  cl.command = "desktop";
  cl.args = std::move(args);
  return ParseDesktopOptions(cl, error);
}

TEST(DesktopOptions, MsaaTakesAutoOrASampleCount) {
  std::string error;
  std::optional<DesktopOptions> options = Parse({"--fresh"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->msaa, std::nullopt) << "auto unless asked";
  options = Parse({"--msaa", "auto"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->msaa, std::nullopt);
  // The --frames 3 that follows shows that --msaa takes just one argument.
  for (int samples : {0, 2, 4, 8}) {
    options = Parse({"--msaa", std::to_string(samples), "--frames", "3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->msaa, samples);
  }
}

TEST(DesktopOptions, ABadMsaaValueIsAnErrorNamingIt) {
  // The empty string still counts as a value and is quoted as nothing between two spaces; --msaa
  // as the last argument gets a different message.
  for (const char* value : {"3", "16", "-4", "four", "4x", ""}) {
    std::string error;
    EXPECT_FALSE(Parse({"--msaa", value}, error)) << value;
    EXPECT_EQ(error, std::string("--msaa ") + value + " is not valid (auto, 0, 2, 4 or 8)");
  }
  std::string error;
  EXPECT_FALSE(Parse({"--msaa"}, error));
  EXPECT_EQ(error, "--msaa needs a value");
}

}  // namespace
}  // namespace furrow
