// Both programs refuse a bad value the same way: one line on standard error, nothing on
// standard output, exit status 2, and nothing saved touched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 for a program that did not exit by itself, for example one ended by a
// signal, so it can never be mistaken for the expected 2.
struct Result {
  int status = -1;
  std::string out, err;
};

// Runs the program through the shell, which splits `arguments` at spaces and sends each output
// stream to its own file. The scratch folder must already exist, as the shell makes only the
// files.
Result RunProgram(const std::string& program, const std::string& arguments,
                  const fs::path& scratch) {
  const fs::path out = scratch / "out", err = scratch / "err";
  const std::string command =
      program + " " + arguments + " > " + out.string() + " 2> " + err.string();
  // Returns once the program has ended, so both files are complete when read. The value is a wait
  // status and needs the macros below to yield the exit code.
  const int status = std::system(command.c_str());
  auto read = [](const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

TEST(CommandLineProgram, BothProgramsRefuseABadValueInOneLineWithStatusTwo) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path scratch =
      fs::temp_directory_path() / ("furrow-refusal-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  // A regular file can neither serve as a data folder nor be turned into one.
  const fs::path file = scratch / "a-file";
  std::ofstream(file) << "not a folder\n";
  const std::string furrow = FURROW_BINARY;
  // The window program is expected in the same folder as furrow.
  const std::string window = (fs::path(FURROW_BINARY).parent_path() / "furrow-window").string();
  struct Case {
    std::string program, arguments, line;
  };
  // "16" is well formed, so its refusal names the range the content offers, 1 to 15. The window
  // program reports a bad desktop option in the same words as furrow, and uses its own name only
  // for a command it does not run.
  const Case cases[] = {
      {furrow, "--data-dir " + file.string() + " prefs",
       "furrow prefs: --data-dir \"" + file.string() +
           "\" is not valid (a folder, or a path where one can be made)\n"},
      {furrow, "autoplay --fresh --speed 1abc",
       "furrow autoplay: --speed \"1abc\" is not valid (0 for as fast as possible, or 0.01 to "
       "1000 times real time)\n"},
      {furrow, "--content " FURROW_CONTENT_DIR " autoplay --fresh --levels 16",
       "furrow autoplay: --levels \"16\" is not valid (levels 1 to 15)\n"},
      {furrow, "desktop --fresh --step nan",
       "furrow desktop: --step \"nan\" is not valid (0 for the wall clock, or seconds a frame up "
       "to 0.1)\n"},
      {window, "desktop --fresh --step nan",
       "furrow desktop: --step \"nan\" is not valid (0 for the wall clock, or seconds a frame up "
       "to 0.1)\n"},
      {window, "prefs", "furrow-window: runs furrow's desktop and play commands, not prefs\n"},
  };
  for (const Case& c : cases) {
    // Each run overwrites the same two files, so they hold this case's output alone.
    const Result result = RunProgram(c.program, c.arguments, scratch);
    EXPECT_EQ(result.status, 2) << c.program << " " << c.arguments;
    EXPECT_EQ(result.err, c.line) << c.program << " " << c.arguments;
    EXPECT_EQ(result.out, "") << c.program << " " << c.arguments;
  }
  fs::remove_all(scratch);
}

}  // namespace
