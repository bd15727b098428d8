// Plays input scripts in the real gameplay scene, headless, and reads the outcome from state
// dumps: the paths a player takes on foot, from the city's own positions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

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

double flatDistance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class GameplayScript : public testing_support::HeadlessRun {
  protected:
    // The scene as it stands on its second frame: where the player starts and faces, and
    // where the tagged objects are.
    void SetUp() override {
        start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
        ASSERT_FALSE(start["player"].is_null());
        from = pointOf(start["player"]["position"]);
        const double yaw = start["player"]["yaw"].get<double>() * M_PI / 180.0;
        forward = {std::sin(yaw), 0.0, std::cos(yaw)};
        right = {std::cos(yaw), 0.0, -std::sin(yaw)};
    }

    // The tagged object nearest the player's start.
    Point nearest(const char* tag) const {
        const json& list = start["tagged"][tag];
        EXPECT_FALSE(list.empty()) << tag;
        Point best = pointOf(list.at(0));
        for (const json& p : list) {
            if (flatDistance(pointOf(p), from) < flatDistance(best, from)) {
                best = pointOf(p);
            }
        }
        return best;
    }

    // `target` moved `back` metres against the start heading and `side` metres to its right.
    Point standingOff(const Point& target, double back, double side = 0.0) const {
        return {target.x - forward.x * back + right.x * side, from.y + 0.05,
                target.z - forward.z * back + right.z * side};
    }

    static std::string teleport(double at, const Point& p) {
        std::ostringstream line;
        line << at << " teleport " << p.x << ' ' << p.y << ' ' << p.z << '\n';
        return line.str();
    }

    // Plays `script` for `seconds` with a fixed seed, so shot spread and strike variants
    // come out the same on every run.
    json play(const std::string& script, const std::string& seconds,
              std::vector<std::string> extra = {}) {
        const std::string file = home.write("script.txt", script);
        std::vector<std::string> args = {"--scene",        "GamePlay", "--seconds",  seconds,
                                         "--input-script", file,       "--data-dir", dataDir,
                                         "--log",          logFile,    "--seed",     "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return dumpAfter(args);
    }

    void saveInStore(const std::string& sql) { writeSavedData(dataDir, sql); }

    // Whether the last run's whole log holds `text` (the dump keeps only its tail).
    bool logHas(const std::string& text) const {
        return testing_support::readFile(logFile).find(text) != std::string::npos;
    }

    const std::string dataDir = home.file("saved");
    const std::string logFile = home.file("run.log");
    json start;
    Point from, forward, right;
};

TEST_F(GameplayScript, AHurtPlayerWalksIntoAHealthBagAndIsHealed) {
    const Point bag = nearest("healthBag");
    const std::size_t bags = start["tagged"]["healthBag"].size();
    const json end = play(
        "0.5 set playerHealth 40\n" + teleport(0.5, standingOff(bag, 4.0)) + "1 hold W 2.5\n", "4");
    EXPECT_EQ(end["player"]["health"], 100.0);
    EXPECT_EQ(end["tagged"]["healthBag"].size(), bags - 1);
    EXPECT_GT(flatDistance(pointOf(end["player"]["position"]), standingOff(bag, 4.0)), 3.0);
}

TEST_F(GameplayScript, PunchesKillADummyWhoseMoneyBagThePlayerPicksUp) {
    const Point person = nearest("Human");
    // Punches last 1.4 s each; at 25 points a punch the fourth one kills. Then a step forward
    // onto the bag the dummy dropped.
    const json end = play("0.5 set hitPower 25\n" + teleport(0.5, standingOff(person, 0.85)) +
                              "1 hold X 7\n8.5 hold W 0.6\n",
                          "10");
    EXPECT_TRUE(logHas("I am dead"));
    const int coins = end["saved"]["coins"].get<int>();
    EXPECT_TRUE(coins == 20 || coins == 30 || coins == 40) << coins;
    EXPECT_EQ(end["GlobalConstant"]["totalMoney"], coins);
}

TEST_F(GameplayScript, AGunFromTheSavedDataShootsADummyDown) {
    // The owned-gun list [1] in its stored form, and 30 rounds carried.
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    const Point person = nearest("Human");
    // The aiming camera looks over the right shoulder: stand so its ray meets the dummy.
    const json end = play(teleport(0.5, standingOff(person, 6.0, -0.7)) +
                              "1 hold B 0.3\n"
                              "1.5 hold V 4\n",
                          "6");
    EXPECT_EQ(end["player"]["mode"], "gun");
    EXPECT_EQ(end["player"]["currentGun"], 1);
    const int ammo = end["player"]["ammo"].get<int>();
    EXPECT_LT(ammo, 30);
    EXPECT_GT(ammo, 20);  // the revolver fires at most every 0.7 s after a 0.8 s delay
    EXPECT_TRUE(logHas("I am dead"));
    EXPECT_EQ(end["tagged"]["money"].size(), 1u);
}

TEST_F(GameplayScript, FallingIntoTheHarbourEndsThePlayTwoSecondsLater) {
    const Point water = pointOf(start["tagged"]["pool"].at(0));
    const Point inWater{water.x, water.y + 2.0, water.z};
    const std::string before = home.file("before.json");
    const std::string after = home.file("after.json");
    const json end =
        play(teleport(0.5, inWater) + "2.3 dump " + before + "\n2.7 dump " + after + "\n", "3");
    EXPECT_FALSE(json::parse(testing_support::readFile(before))["player"]["gameOver"]);
    EXPECT_TRUE(json::parse(testing_support::readFile(after))["player"]["gameOver"]);
    EXPECT_TRUE(end["GlobalConstant"]["isGameOver"]);
}

}  // namespace
