/*
 * Checks that app::screenshotPath names a shot after its local time and, while that name is taken
 * in the directory, appends a number counting from 2.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScreenshotKey.h"

namespace {

TEST(ScreenshotKey, NamesAFileNoEarlierShotHolds) {
    // The process id keeps simultaneous runs in separate directories.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("kc-shots-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 4;
    when.tm_hour = 3;
    when.tm_min = 15;
    when.tm_sec = 5;
    // A negative value lets mktime work out daylight saving itself, so the local hour stays 3 as
    // the expected names require.
    when.tm_isdst = -1;
    const std::time_t taken = std::mktime(&when);
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "kestrel-city-2027-01-04-031505.png"},
        {{"kestrel-city-2027-01-04-031505.png"}, "kestrel-city-2027-01-04-031505-2.png"},
        {{"kestrel-city-2027-01-04-031505.png", "kestrel-city-2027-01-04-031505-2.png"},
         "kestrel-city-2027-01-04-031505-3.png"},
    };
    // Files stay between cases, so the cases must run from fewest existing names to most.
    for (const Case& c : cases) {
        for (const std::string& name : c.existing) {
            std::ofstream(dir / name) << "png";
        }
        EXPECT_EQ(app::screenshotPath(dir, taken), dir / c.expected);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
