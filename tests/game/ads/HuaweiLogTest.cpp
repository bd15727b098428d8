/*
 * Pins the wording of the Huawei log line, first through Format with a fixed time, then through
 * Log, whose time comes from the clock and is matched by a pattern.
 */
#include <gtest/gtest.h>

#include <regex>

#include "game/ads/HuaweiLog.h"
#include "platform/core/Log.h"

namespace {

using game::HuaweiLog;

TEST(HuaweiLog, PairsFollowTheTitleAndALastNameWithoutValueStandsAlone) {
    struct Case {
        std::vector<std::string> ps;
        const char* line;
    };
    // Entries alternate between name and value: a, b, c prints a[b] and then c alone, while an
    // empty value still prints its brackets. The colon after the title appears only when there are
    // entries.
    const Case cases[] = {
        {{}, ">>>>>HuaweiLog<<<<< T ; ShowTime[14:03:07] !"},
        {{"pos", "2"}, ">>>>>HuaweiLog<<<<< T : pos[2] ; ShowTime[14:03:07] !"},
        {{"a", "b", "c"}, ">>>>>HuaweiLog<<<<< T : a[b] ; c ; ShowTime[14:03:07] !"},
        {{"a", "b", "c", "d"}, ">>>>>HuaweiLog<<<<< T : a[b] ; c[d] ; ShowTime[14:03:07] !"},
        {{"result", ""}, ">>>>>HuaweiLog<<<<< T : result[] ; ShowTime[14:03:07] !"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HuaweiLog::Format("T", c.ps, "14:03:07"), c.line);
    }
}

TEST(HuaweiLog, LogWritesTheLineWithTheTimeOfDay) {
    // Emptied first because exactly one line is expected.
    platform::Log::clear();
    HuaweiLog::Log("HuaweiManagerLog: ShowBanner", {"pos", "2"});
    ASSERT_EQ(platform::Log::lines().size(), 1u);
    EXPECT_TRUE(std::regex_match(
        platform::Log::lines()[0].text,
        std::regex(R"(>>>>>HuaweiLog<<<<< HuaweiManagerLog: ShowBanner : pos\[2\] ; )"
                   R"(ShowTime\[\d\d:\d\d:\d\d\] !)")))
        << platform::Log::lines()[0].text;
}

}  // namespace
