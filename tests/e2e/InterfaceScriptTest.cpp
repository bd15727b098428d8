// Plays the gameplay interface end to end, headless: pause, the story's dialogue, running out
// of ammunition, driving with the instruments, the big map, death and the restart, read from
// state dumps taken along the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

class InterfaceScript : public testing_support::HeadlessRun {
  protected:
    void SetUp() override {
        start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
        ASSERT_GE(start["story"].size(), 2u);
    }

    std::string storyPoint(std::size_t index) const {
        const json& at = start["story"].at(index)["position"];
        std::ostringstream out;
        out << at[0].get<double>() << ' ' << at[1].get<double>() + 0.05 << ' '
            << at[2].get<double>();
        return out.str();
    }

    // The door zone nearest the player's start, where a parked car waits.
    std::string nearestDoor() const {
        const json& player = start["player"]["position"];
        double best = 1e9;
        std::string place;
        for (const json& door : start["tagged"]["HandleTrigger"]) {
            const double d = std::hypot(door[0].get<double>() - player[0].get<double>(),
                                        door[2].get<double>() - player[2].get<double>());
            if (d < best) {
                best = d;
                std::ostringstream out;
                out << door[0].get<double>() << ' ' << door[1].get<double>() + 0.05 << ' '
                    << door[2].get<double>();
                place = out.str();
            }
        }
        return place;
    }

    std::string inWater() const {
        const json& pool = start["tagged"]["pool"].at(0);
        std::ostringstream out;
        out << pool[0].get<double>() << ' ' << pool[1].get<double>() + 2.0 << ' '
            << pool[2].get<double>();
        return out.str();
    }

    void saveInStore(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
        const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(status, SQLITE_OK) << sql;
    }

    json dumped(const std::string& name) const {
        return json::parse(testing_support::readFile(home.file(name)));
    }

    std::string dumpAt(double at, const std::string& name) const {
        std::ostringstream out;
        out << at << " dump " << home.file(name) << '\n';
        return out.str();
    }

    // A flag of a dump section, false when absent.
    static bool flag(const json& dump, const char* section, const char* key) {
        const json& part = dump.value(section, json::object());
        return part.contains(key) && part[key].is_boolean() && part[key].get<bool>();
    }
    // A shown text, empty when absent.
    static std::string text(const json& dump, const char* key) {
        return dump["texts"].value(key, std::string());
    }

    const std::string dataDir = home.file("saved");
    json start;
};

// Without an advert host: the interstitials that follow most presses would cover the panels
// the script presses next.
TEST_F(InterfaceScript, PausesFollowsTheStoryRunsDryDrivesOpensTheMapDiesAndRestarts) {
    // The revolver owned and three rounds carried.
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 3);");
    std::string script = "0.3 click btnToturail\n0.5 click btnPause\n" + dumpAt(0.7, "paused") +
                         "1.0 click btnResume\n";
    // The first story point: three lines, each skipped and continued.
    script += "1.2 teleport " + storyPoint(0) + "\n" + dumpAt(1.6, "dialogue");
    for (double t = 1.7; t < 2.6; t += 0.4) {
        std::ostringstream presses;
        presses << t << " click btnSkip\n" << t + 0.2 << " click btnContinue\n";
        script += presses.str();
    }
    // The second: the pizza shop, two lines.
    script +=
        "3.0 teleport " + storyPoint(1) + "\n" + dumpAt(3.3, "pizza") +
        "3.4 click btnSkip\n3.6 click btnContinue\n3.8 click btnSkip\n4.0 click btnContinue\n" +
        dumpAt(4.2, "afterStory");
    // The gun until the pool is dry.
    script += "4.5 hold B 0.3\n5.0 hold V 5\n" + dumpAt(10.2, "ammoOut") +
              "10.5 click btnCancel\n10.7 hold T 0.2\n";
    // A parked car: in, and off down the street.
    script += "11.5 teleport " + nearestDoor() + "\n12 hold F 1.5\n16 hold W 3\n" +
              dumpAt(18.8, "driving") + "19 click btnMap\n" + dumpAt(19.5, "bigMap") +
              "19.8 click btnCloseMap\n20 hold F 1.5\n";
    // Into the harbour, and the restart the game-over panel offers.
    script += "25 teleport " + inWater() + "\n" + dumpAt(30.6, "gameOver") +
              "31 click btnRestart\n" + dumpAt(32.5, "restarted");
    const std::string file = home.write("script.txt", script);
    const json end = dumpAfter({"--scene", "GamePlay", "--seconds", "33.5", "--input-script", file,
                                "--data-dir", dataDir, "--seed", "1", "--ads", "off"});

    const json paused = dumped("paused");
    EXPECT_TRUE(flag(paused, "panels", "PausePannel")) << "PausePannel";
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["saved"]["Ammo"], 3);  // the pause saves the live count

    const json dialogue = dumped("dialogue");
    EXPECT_TRUE(flag(dialogue, "panels", "GuidPannel")) << "GuidPannel";
    EXPECT_TRUE(flag(dialogue, "GlobalConstant", "isguide")) << "isguide";
    EXPECT_FALSE(text(dialogue, "DialogueText").empty());
    const json pizza = dumped("pizza");
    EXPECT_TRUE(flag(pizza, "panels", "GuidPannel")) << "GuidPannel";
    EXPECT_EQ(pizza["saved"]["coins"], 100);
    const json afterStory = dumped("afterStory");
    EXPECT_FALSE(flag(afterStory, "GlobalConstant", "isguide")) << "isguide";
    EXPECT_FALSE(flag(afterStory, "panels", "GuidPannel")) << "GuidPannel";
    EXPECT_EQ(text(afterStory, "MoneyText"), "100");  // the HUD is back, with the pay
    EXPECT_TRUE(afterStory["story"].at(2).value("armed", false));

    const json ammoOut = dumped("ammoOut");
    EXPECT_TRUE(flag(ammoOut, "panels", "AmmoOutPannel")) << "AmmoOutPannel";
    EXPECT_EQ(ammoOut["timeScale"], 0.0);
    EXPECT_EQ(ammoOut["player"]["ammo"], 0);

    const json driving = dumped("driving");
    EXPECT_TRUE(flag(driving, "GlobalConstant", "isOnVehicle")) << "isOnVehicle";
    EXPECT_TRUE(flag(driving, "panels", "Tachometer")) << "Tachometer";
    EXPECT_TRUE(flag(driving, "panels", "VehicleControl")) << "VehicleControl";
    EXPECT_FALSE(flag(driving, "panels", "PlayerControl")) << "PlayerControl";
    EXPECT_GT(std::atoi(text(driving, "SpeedText").c_str()), 5) << driving["log"]["last"];
    EXPECT_FALSE(text(driving, "GearText").empty());
    const json bigMap = dumped("bigMap");
    EXPECT_TRUE(flag(bigMap, "panels", "BigMap")) << "BigMap";
    EXPECT_FALSE(flag(bigMap, "panels", "MiniMap")) << "MiniMap";

    const json gameOver = dumped("gameOver");
    EXPECT_TRUE(flag(gameOver, "GlobalConstant", "isGameOver")) << "isGameOver";
    EXPECT_TRUE(flag(gameOver, "panels", "GameOver")) << "GameOver";
    EXPECT_EQ(text(gameOver, "GameOverCause"), "YOU DROWNED");
    EXPECT_EQ(gameOver["saved"]["Ammo"], 0);  // what was left when the play ended

    const json restarted = dumped("restarted");
    EXPECT_FALSE(flag(restarted, "GlobalConstant", "isGameOver")) << "isGameOver";
    EXPECT_FALSE(flag(restarted, "panels", "GameOver")) << "GameOver";
    EXPECT_TRUE(flag(restarted, "panels", "MainPannel")) << "MainPannel";
    EXPECT_EQ(restarted["saved"]["coins"], 100);
    // The run's end saves the carried ammunition, however the play ends.
    EXPECT_EQ(end["saved"]["Ammo"], end["GlobalConstant"]["ammoCount"]);
}

// The keys stand for the HUD's controls, so under the gun store, which hides the HUD, the
// fire key opens no out-of-ammunition panel over it and the walking keys leave the player
// where he stands; once the store closes, the same fire key is heard again.
TEST_F(InterfaceScript, KeysUnderTheGunStoreActOnNeitherTheGunNorTheCharacter) {
    const json& player = start["player"]["position"];
    const json* shop = nullptr;
    double best = 1e9;
    for (const json& point : start["tagged"]["GunShopingPoint"]) {
        const double d = std::hypot(point[0].get<double>() - player[0].get<double>(),
                                    point[2].get<double>() - player[2].get<double>());
        if (d < best) {
            best = d;
            shop = &point;
        }
    }
    ASSERT_TRUE(shop);
    std::ostringstream teleport;
    teleport << "0.3 teleport " << (*shop)[0].get<double>() << ' ' << player[1].get<double>() + 0.05
             << ' ' << (*shop)[2].get<double>() << '\n';
    const std::string script =
        teleport.str() + "1.0 click btnGunShop\n" + dumpAt(1.5, "store-open") +
        "1.6 hold V 0.5\n1.6 hold W 1.0\n1.6 hold X 0.5\n" + dumpAt(2.8, "store-keys") +
        "3.0 click btnCloseStore\n" + "3.5 hold V 0.5\n" + dumpAt(4.2, "store-closed");
    dumpAfter({"--scene", "GamePlay", "--seconds", "4.4", "--ads", "off", "--data-dir", dataDir,
               "--input-script", home.write("store-keys.txt", script)});
    const json open = dumped("store-open");
    const json keys = dumped("store-keys");
    ASSERT_TRUE(flag(open, "panels", "GunStorePanel"));
    EXPECT_TRUE(flag(keys, "panels", "GunStorePanel"));
    EXPECT_FALSE(flag(keys, "panels", "AmmoOutPannel"));
    for (int axis : {0, 2}) {
        EXPECT_NEAR(keys["player"]["position"][axis].get<double>(),
                    open["player"]["position"][axis].get<double>(), 0.05);
    }
    EXPECT_TRUE(flag(dumped("store-closed"), "panels", "AmmoOutPannel"));
}

TEST_F(InterfaceScript, CarriedAmmunitionSurvivesAPlayThatEndsWithoutAGameOver) {
    saveInStore("INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 300);");
    const json end = dumpAfter({"--scene", "GamePlay", "--seconds", "1", "--data-dir", dataDir});
    EXPECT_EQ(end["GlobalConstant"]["ammoCount"], 300);
    EXPECT_EQ(end["saved"]["Ammo"], 300);
    // And the next play starts with them.
    const json next = dumpAfter({"--scene", "GamePlay", "--frames", "3", "--data-dir", dataDir});
    EXPECT_EQ(next["GlobalConstant"]["ammoCount"], 300);
}

}  // namespace
