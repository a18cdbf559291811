/*
 * Tests calendar dates, the simulated device and the opener that hands a URL to an external
 * program. The device tests set a state, read it back and look at what was recorded. For the
 * opener, the fixture writes a small shell script that dumps its arguments into a file, and the
 * tests compare that file after WaitAll(), since the script runs as a separate process.
 */
#include "platform/device/device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "platform/device/local_date.h"
#include "platform/device/recording_url_opener.h"
#include "platform/device/simulated_device.h"
#include "platform/device/system_url_opener.h"

namespace furrow {
namespace {

using ::testing::ElementsAre;

TEST(LocalDateFromYmd, CountsTheDayOfTheYearAndRefusesDatesThatDoNotExist) {
  struct Case {
    int year, month, day;
    int dayOfYear;  // 0: no such date
  };
  // January and a leap February make 31 + 29 = 60 days, so 1 March is day 61 in 2024 and day 60 in
  // 2023. The year 2000 is a leap year because 400 divides it; 1900 is not, so its 29 February is
  // refused.
  for (const Case& c :
       {Case{2024, 1, 1, 1}, Case{2024, 2, 29, 60}, Case{2024, 3, 1, 61}, Case{2023, 3, 1, 60},
        Case{2024, 12, 31, 366}, Case{2023, 12, 31, 365}, Case{2000, 2, 29, 60},
        Case{1900, 2, 29, 0}, Case{2023, 2, 29, 0}, Case{2024, 13, 1, 0}, Case{2024, 0, 1, 0},
        Case{2024, 4, 31, 0}, Case{2024, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    std::optional<LocalDate> date = LocalDate::FromYmd(c.year, c.month, c.day);
    if (c.dayOfYear == 0) {
      EXPECT_FALSE(date);
    } else {
      ASSERT_TRUE(date);
      EXPECT_EQ(date->dayOfYear, c.dayOfYear);
    }
  }
}

TEST(LocalDateToday, AgreesWithItsOwnCalendar) {
  // Read once and compared with itself rebuilt, so midnight passing during the test makes no
  // difference.
  const LocalDate today = LocalDate::Today();
  EXPECT_EQ(LocalDate::FromYmd(today.year, today.month, today.day), today);
}

TEST(SimulatedDeviceState, ReportsWhatTheTestSetAndRecordsWhatTheGameAsked) {
  auto opener = std::make_shared<RecordingUrlOpener>();
  SimulatedDevice device(opener);
  EXPECT_EQ(device.reachability(), NetworkReachability::ViaLocalAreaNetwork);
  device.SetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);

  device.SetDate(LocalDate::FromYmd(2025, 12, 31));
  EXPECT_EQ(device.Today().dayOfYear, 365);
  // Clearing the date makes the device follow the system's calendar again.
  device.SetDate(std::nullopt);
  EXPECT_EQ(device.Today(), LocalDate::Today());

  device.SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(device.sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_THAT(device.sleepTimeoutHistory(), ElementsAre(SleepTimeout::NeverSleep));

  EXPECT_FALSE(device.quitRequested());
  // Quitting is merely recorded here; the test process carries on and can count the requests.
  device.Quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(device.quitCount(), 1);

  device.OpenURL("market://details?id=org.furrow.game");
  EXPECT_THAT(opener->Urls(), ElementsAre("market://details?id=org.furrow.game"));
}

TEST(DeviceAccess, TheDefaultDeviceIsOnlineAndCanBeReplaced) {
  EXPECT_NE(Device::Current()->reachability(), NetworkReachability::NotReachable);
  auto device = std::make_shared<SimulatedDevice>();
  Device::SetCurrent(device);
  EXPECT_EQ(Device::Current(), device);
  // Null brings back a default device, so the simulated one is not left in place for the tests
  // that follow.
  Device::SetCurrent(nullptr);
  EXPECT_NE(Device::Current(), device);
}

// A stand-in opener program that writes how many arguments it got and each one.
class SystemUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("furrow-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    program = dir / "fake-opener";
    std::ofstream script(program);
    // The first line of the output is the argument count, written with > so that it replaces an
    // earlier run's file; the arguments follow with >>. The brackets show where each argument
    // begins and ends, so a URL split at its spaces would be visible.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" << (dir / "args").string()
           << "'\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << (dir / "args").string()
           << "'; done\n";
    // The file must be closed before it is run: its text has to be on disk, and Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Gives an empty string when the script never ran and there is no file.
  std::string Args() {
    std::ifstream in(dir / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir;
  std::filesystem::path program;
};

TEST_F(SystemUrlOpenerTest, PassesTheUrlAsOneArgumentThatNoShellParses) {
  // The URL below tries to create this file through a semicolon, $(...) and backticks. If a shell
  // parsed it in any of these ways the file would exist.
  const std::string marker = (dir / "injected").string();
  const std::string url = "https://example.invalid/a b?q=1&r=2;touch " + marker + " $(touch " +
                          marker + ") `touch " + marker + "` 'x' \"y\"";
  SystemUrlOpener opener(program.string());
  opener.Open(url);
  opener.WaitAll();
  EXPECT_EQ(Args(), "1\n[" + url + "]\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SystemUrlOpenerTest, RefusesAUrlThatTheOpenerWouldReadAsAnOption) {
  ScopedLogCapture log;
  SystemUrlOpener opener(program.string());
  opener.Open("--help");
  // An empty URL is refused as well. The missing args file shows that the program was started for
  // neither of the two.
  opener.Open("");
  opener.WaitAll();
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
  EXPECT_TRUE(log->ContainsError("--help"));
}

TEST(SystemUrlOpenerMissing, LogsTheUrlWhenNoOpenerIsOnPath) {
  ScopedLogCapture log;
  SystemUrlOpener opener("furrow-no-such-opener");
  // There is no WaitAll() here, so the log entry has to be made by the time Open() returns.
  opener.Open("market://search?q=pub:Furrow+Farms");
  EXPECT_TRUE(log->Contains("market://search?q=pub:Furrow+Farms"));
}

}  // namespace
}  // namespace furrow
