#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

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
  std::map<std::string, std::string> saved_;
};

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
    Set("FURROW_DATA_DIR", c.furrowDataDir);
    Set("XDG_DATA_HOME", c.xdgDataHome);
    const std::string dir = ResolveDataDir(c.option ? std::optional(At(*c.option)) : std::nullopt);
    EXPECT_EQ(dir, At(c.expected));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
  }
}

}  // namespace
}  // namespace furrow
