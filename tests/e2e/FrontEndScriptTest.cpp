// The whole way from launch: start-up, intro, into the game, back to the menu, a character
// bought and chosen, money picked up, a gun and ammunition bought, a rewarded video watched
// on the simulated host, back to the menu; the saved data then read with SQLite.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

struct Point {
    double x = 0, y = 0, z = 0;
};

Point pointOf(const json& xyz) {
    return {xyz[0].get<double>(), xyz[1].get<double>(), xyz[2].get<double>()};
}

class FrontEndScript : public testing_support::HeadlessRun {
  protected:
    // Where the play starts and where the nearest gun shop stands.
    void SetUp() override {
        const json start =
            dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", home.file("probe")});
        from = pointOf(start["player"]["position"]);
        gunShop = nearest(start["tagged"]["GunShopingPoint"]);
    }

    Point nearest(const json& list) const {
        EXPECT_FALSE(list.empty());
        Point best = pointOf(list.at(0));
        for (const json& p : list) {
            const Point q = pointOf(p);
            if (std::hypot(q.x - from.x, q.z - from.z) <
                std::hypot(best.x - from.x, best.z - from.z)) {
                best = q;
            }
        }
        return best;
    }

    // Adds a line at `at` seconds.
    void at(double seconds, const std::string& command) {
        script << seconds << ' ' << command << '\n';
    }
    // A click on a button that asks for an interstitial, and the advert closed after it.
    void clickPastAdvert(double seconds, const std::string& button) {
        at(seconds, "click " + button);
        at(seconds + 0.3, "click HostAdvertClose");
    }
    void teleport(double seconds, const Point& p) {
        std::ostringstream line;
        line << "teleport " << p.x << ' ' << from.y + 0.05 << ' ' << p.z;
        at(seconds, line.str());
    }

    // The saved data as outside tools see it: key to value as text.
    std::map<std::string, std::string> savedData() const {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((dataDir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return rows;
    }

    void saveCoins(int coins) {
        std::filesystem::create_directories(dataDir);
        writeSavedData(dataDir,
                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL "
                       "CHECK (type IN ('int', 'float', 'string')), value NOT NULL);"
                       "INSERT OR REPLACE INTO prefs VALUES ('coins', 'int', " +
                           std::to_string(coins) + ");");
    }

    const std::string dataDir = home.file("saved");
    const std::string logFile = ::testing::TempDir() + "frontend-e2e.log";
    std::ostringstream script;
    Point from, gunShop;
};

TEST_F(FrontEndScript, FromLaunchThroughTheStoresBackToTheMenuWithEverythingSaved) {
    saveCoins(5000);
    // Start-up for 3 s, then the intro's 15 s fly-over and its loading bar lead into the game.
    at(19.0, "dump " + home.file("after-intro.json"));
    clickPastAdvert(21.0, "btnPause");
    clickPastAdvert(21.6, "btnMainMenu");
    // The menu, after the rating prompt a returning player may be shown (promotion is on in
    // the shipped list): continue, step to character 1, buy it, play it.
    at(23.8, "click btnRateLater");
    clickPastAdvert(24.0, "PlayPrevious");
    clickPastAdvert(25.0, "BtnNext");
    at(26.0, "click BuyButton");
    clickPastAdvert(27.0, "SelectButton");
    // One punch at full power fells a standing officer; a step onto the bag he drops.
    at(30.0, "set hitPower 100");
    at(30.4, "approach PoliceManStatic 0.85");
    at(30.5, "hold X 1.3");
    at(32.1, "approach MoneyBag 0.6");
    at(32.2, "hold W 0.6");
    // The gun shop on the pavement: its prompt opens the store; buy the first gun.
    teleport(40.0, gunShop);
    clickPastAdvert(41.0, "btnGunShop");
    at(42.0, "click btnBuyItem");
    at(42.5, "dump " + home.file("in-gun-store.json"));
    at(43.0, "click btnCloseStore");
    // The in-game shop: the first ammunition pack.
    clickPastAdvert(44.0, "btnInGamePannel");
    at(45.0, "click btnPack0");
    at(45.5, "click btnContinue");
    clickPastAdvert(46.0, "btnShopClose");
    // The video store: one video of offer 1, watched to its end on the simulated host.
    clickPastAdvert(47.0, "BtnWatchVideoPannel");
    at(48.0, "click watc1");
    clickPastAdvert(55.0, "btnVideoClose");
    clickPastAdvert(56.0, "btnPause");
    clickPastAdvert(56.6, "btnMainMenu");
    at(58.5, "quit");
    const std::string file = home.write("launch.txt", script.str());
    const json end = dumpAfter({"--input-script", file, "--seconds", "60", "--data-dir", dataDir,
                                "--seed", "1", "--log", logFile});

    const json afterIntro = json::parse(testing_support::readFile(home.file("after-intro.json")));
    EXPECT_EQ(afterIntro["scene"], "Intro");
    const json inStore = json::parse(testing_support::readFile(home.file("in-gun-store.json")));
    EXPECT_EQ(inStore["scene"], "GamePlay");
    EXPECT_EQ(inStore["saved"]["Player"], 1) << "the character bought and chosen plays";
    EXPECT_EQ(end["scene"], "Menu");

    const auto saved = savedData();
    EXPECT_EQ(saved.at("isFirstTimeRun"), "1");
    // The menu's character selection starts again from character 0.
    EXPECT_EQ(saved.at("Player"), "0");
    EXPECT_EQ(saved.at("purchaseItem"), "1");
    EXPECT_EQ(end["saved"]["PurchasedItem.decoded"], json::array({0}));
    EXPECT_EQ(saved.at("GetWatchVideo1"), "1");
    // 50 rounds came with the gun, 60 with the pack; the main menu saved them.
    EXPECT_EQ(saved.at("Ammo"), "110");
    // 5000 less the character (800), the gun (500) and the pack (100), plus the money bag.
    const int coins = std::stoi(saved.at("coins"));
    EXPECT_TRUE(coins == 3620 || coins == 3630 || coins == 3640) << coins;
}

}  // namespace
