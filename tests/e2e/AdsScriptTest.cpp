// Plays input scripts against the advert manager in the real binary: the host's report
// reaching the manager by message, rewarded videos in the menu on the simulated host, and
// every advert-requesting button of the menu and the play without a host or with a failing
// one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

using testing_support::HeadlessRun;

// How often `fragment` stands in `text`.
int occurrences(const std::string& text, const std::string& fragment) {
    int found = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos;
         at = text.find(fragment, at + fragment.size())) {
        ++found;
    }
    return found;
}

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

// In the menu's character selection with no coins: the locked character's purchase is
// refused, the error panel's video is watched to its end and pays 50 coins, closing the
// panel; a second video closed early pays nothing.
TEST_F(HeadlessRun, AMenuVideoWatchedToItsEndPaysItsCoinsAndOneClosedEarlyPaysNothing) {
    const std::string watched = home.file("watched.json");
    const std::string script = home.write("menu-videos.txt",
                                          "0.5 click btnPlay\n"
                                          "+0.3 click HostAdvertClose\n"
                                          "+0.2 click btnYes\n"
                                          "+0.3 click HostAdvertClose\n"
                                          "+0.2 click BtnNext\n"
                                          "+0.3 click HostAdvertClose\n"
                                          "+0.2 click BuyButton\n"
                                          "+0.2 click BtnWatchVideoError\n"
                                          // The countdown runs 5 s.
                                          "+5.5 dump " +
                                              watched +
                                              "\n"
                                              "+0.1 click CancelBtn\n"
                                              "+0.2 click BtnWatchVideo\n"
                                              "+1.0 click HostAdvertClose\n"
                                              "+0.5 quit\n");
    const std::string log = home.file("menu-videos.log");
    const json end = dumpAfter({"--scene", "Menu", "--input-script", script, "--log", log});

    const json afterVideo = json::parse(testing_support::readFile(watched));
    EXPECT_EQ(afterVideo["saved"]["coins"], 50);
    EXPECT_TRUE(logHas(afterVideo, "Host: rewarded video watched to the end"));
    EXPECT_TRUE(logHas(afterVideo, "SuccessReward  : result[1] ; ShowTime["));
    EXPECT_TRUE(logHas(afterVideo, "Reward Received"));

    const std::string lines = testing_support::readFile(log);
    EXPECT_EQ(occurrences(lines, "UI: cannot press button"), 1) << lines;
    EXPECT_NE(lines.find("cannot press button \"CancelBtn\": it is inside \"ErrorPanel\", which "
                         "is inactive"),
              std::string::npos)
        << "the completed video closes the error panel";
    EXPECT_TRUE(logHas(end, "Host: rewarded video closed early"));
    EXPECT_TRUE(logHas(end, "SuccessReward  : result[0] ; ShowTime["));
    EXPECT_EQ(occurrences(lines, "Reward Received"), 1);
    EXPECT_EQ(end["scene"], "Menu");
    EXPECT_EQ(end["saved"]["coins"], 50);
}

// Without adverts, or with a host that fails every call, each button that asks for an
// advert still does its own work: the menu's screens, character selection into the play,
// the pause, help, map, shop and video-store panels, and back to the menu. No video pays,
// nothing waits for a report that never comes, and each request is logged with its reason.
class AdvertsUnavailable : public HeadlessRun,
                           public testing::WithParamInterface<std::pair<const char*, const char*>> {
};

TEST_P(AdvertsUnavailable, EveryAdvertRequestingButtonStillDoesItsWork) {
    const auto [mode, reason] = GetParam();
    const std::string inPlay = home.file("in-play.json");
    std::ostringstream script;
    double at = 0.5;
    for (const char* button :
         {"btnPlay", "btnNo", "btnSetting", "LowQuality", "MidQuality", "HighQuality",
          "btnBackSetting", "btnRateUs", "btnPlay", "btnYes", "BtnNext", "BuyButton",
          "BtnWatchVideoError", "CancelBtn", "BtnWatchVideo", "BtnPrevious", "SelectButton"}) {
        script << at << " click " << button << '\n';
        at += 0.2;
    }
    // The loading bar fills in 90 frames; the play's first seconds pass.
    at = 9.0;
    for (const char* button : {"btnPause", "btnResume", "btnHelp", "btnGotIt", "btnMap",
                               "btnCloseMap", "btnInGamePannel", "btnShopVideo", "btnShopClose",
                               "BtnWatchVideoPannel", "watc1", "btnVideoClose"}) {
        script << at << " click " << button << '\n';
        at += 0.2;
    }
    script << at << " dump " << inPlay << '\n';
    script << at + 0.2 << " click btnPause\n" << at + 0.4 << " click btnMainMenu\n";
    script << at + 2.0 << " quit\n";
    const std::string log = home.file(std::string("ads-") + mode + ".log");
    const json end = dumpAfter({"--scene", "Menu", "--ads", mode, "--input-script",
                                home.write("buttons.txt", script.str()), "--log", log});

    const std::string lines = testing_support::readFile(log);
    EXPECT_EQ(occurrences(lines, "UI: cannot press button"), 0) << lines;
    const json play = json::parse(testing_support::readFile(inPlay));
    EXPECT_EQ(play["scene"], "GamePlay");
    EXPECT_EQ(play["timeScale"], 1.0) << "the video store's close resumes the play";
    EXPECT_EQ(play["GlobalConstant"]["isPause"], false);
    EXPECT_EQ(end["scene"], "Menu");
    EXPECT_EQ(end["saved"]["coins"], 0);
    EXPECT_EQ(end["saved"]["GetWatchVideo1"], 0);
    EXPECT_EQ(occurrences(lines, "Reward Received"), 0);
    EXPECT_EQ(occurrences(lines, "Host: rewarded video"), 0);
    // Every interstitial and video request, and nothing else, says why no advert showed.
    const int requests = occurrences(lines, "HuaweiManagerLog: ShowInterstitial") +
                         occurrences(lines, "HuaweiManagerLog: ShowReward ");
    EXPECT_GE(requests, 25);
    EXPECT_EQ(occurrences(lines, std::string("callSdk\u00A0error:") + reason), requests);
}

INSTANTIATE_TEST_SUITE_P(
    OffAndFailing, AdvertsUnavailable,
    testing::Values(
        std::pair{"off", "no host activity is running (the game runs without an Android side)"},
        std::pair{"fail", "the host activity raised an error in "}),
    [](const auto& info) { return std::string(info.param.first); });

// The start-up scene stores the shipped promotion list, whose game 3 is this game. The
// game-over panel's tiles then open games 1, 2 and entry 7 in its place; after a restart the
// second end screen of the run shows games 4, 5 and 6.
TEST_F(HeadlessRun, GameOverTilesOpenTheirGamesWithEntrySevenForThisGameAndTurnOnTheNextScreen) {
    const std::string dataDir = home.file("promoted");
    dumpAfter({"--seconds", "2", "--data-dir", dataDir});
    // The panel follows the end of the play by 3 s.
    const std::string script = home.write("end-tiles.txt",
                                          "1.0 set isGameOver 1\n"
                                          "4.5 click MoreGamesTile1\n"
                                          "+0.1 click MoreGamesTile2\n"
                                          "+0.1 click MoreGamesTile3\n"
                                          "+0.2 click btnRestart\n"
                                          "+0.3 click HostAdvertClose\n"
                                          "+1.0 set isGameOver 1\n"
                                          "+3.5 click MoreGamesTile1\n"
                                          "+0.1 click MoreGamesTile3\n"
                                          "+0.2 quit\n");
    const std::string log = home.file("end-tiles.log");
    dumpAfter(
        {"--scene", "GamePlay", "--data-dir", dataDir, "--input-script", script, "--log", log});

    const std::string lines = testing_support::readFile(log);
    EXPECT_EQ(occurrences(lines, "UI: cannot press button"), 0) << lines;
    const std::string opened = "Link: would open https://play.google.com/store/apps/details?id=";
    std::vector<std::string> games;
    for (std::size_t at = lines.find(opened); at != std::string::npos;
         at = lines.find(opened, at + 1)) {
        const std::size_t from = at + opened.size();
        games.push_back(lines.substr(from, lines.find('\n', from) - from));
    }
    EXPECT_EQ(games, (std::vector<std::string>{"city.kestrel.harbour", "city.kestrel.rally",
                                               "city.kestrel.tower", "city.kestrel.skycop",
                                               "city.kestrel.drift"}));
}

}  // namespace

// The settings dialog covers the menu's promotion badge as it covers the menu: neither the
// pointer nor the keyboard's selection reaches a store link from inside it.
TEST_F(HeadlessRun, TheSettingsDialogCoversTheMenusPromotionBadge) {
    const std::string script = home.write("badge-under-settings.txt",
                                          "0.5 click btnSetting\n"
                                          "+0.3 click HostAdvertClose\n"
                                          "+0.2 click MoreGamesBadge\n"
                                          "+0.2 quit\n");
    const std::string log = home.file("badge-under-settings.log");
    dumpAfter({"--seconds", "1"});  // start-up fetches the promotion list the badge shows
    dumpAfter({"--scene", "Menu", "--input-script", script, "--log", log});
    const std::string lines = testing_support::readFile(log);
    EXPECT_NE(lines.find("cannot press button \"MoreGamesBadge\": it is covered by "
                         "\"SettingPanel\""),
              std::string::npos)
        << lines;
}
