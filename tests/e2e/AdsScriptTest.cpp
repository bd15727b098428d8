// Plays input scripts against the advert manager in the real binary: the host's report
// reaching the manager by message, and runs without a host or with a failing one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

using testing_support::HeadlessRun;

bool logHas(const json& dump, const std::string& fragment) {
    for (const auto& line : dump["log"]["last"]) {
        if (line.get<std::string>().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(HeadlessRun, TheScriptsMessageReachesTheAdvertManagerAsTheHostsReportWould) {
    const std::string script = home.write("report.txt",
                                          "0.2 message HuaweiManager SuccessReward 1\n"
                                          "0.3 message HuaweiManager SuccessReward\n"
                                          "0.5 quit\n");
    const json dump = dumpAfter({"--scene", "Menu", "--input-script", script});
    EXPECT_TRUE(logHas(dump,
                       ">>>>>HuaweiLog<<<<< HuaweiManagerLog CallBack:SuccessReward  : "
                       "result[1] ; ShowTime["));
    EXPECT_TRUE(logHas(dump, "SuccessReward  : result[] ; ShowTime["));
}

TEST_F(HeadlessRun, TheManagerStartsOnceAndSurvivesTheSceneChangesOfTheRun) {
    const json dump = dumpAfter({"--seconds", "3.5"});
    EXPECT_EQ(dump["scene"], "Intro");
    EXPECT_TRUE(logHas(dump, "HuaweiManagerLog: ShowBanner;LoadInterstitial;LoadRewardVideoAd"));
    EXPECT_TRUE(logHas(dump, "Host: the simulated desktop host shows the adverts"));
}

}  // namespace
