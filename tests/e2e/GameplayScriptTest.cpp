// Plays input scripts in the real gameplay scene, headless, and reads the outcome from state
// dumps: the paths a player takes on foot, from the city's own positions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>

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

// The per-role counts of a dump, summed over the roles.
int peopleTotal(const json& dump, const char* what) {
    int total = 0;
    for (const auto& [role, counts] : dump["counts"]["people"].items()) {
        total += counts[what].get<int>();
    }
    return total;
}

TEST_F(GameplayScript, EachStrikeLandsOnceAndTheFourthKillsAFighterWhoFightsBack) {
    // At 25 points a strike the fourth strike kills; a strike counted twice would kill at
    // the second. Punches last 1.4 s: strikes start at 1.0, 2.4 and 3.8 while X is held, and
    // the player steps up to the fighter before each one (it turns to fight, so it moves).
    const std::string mid = home.file("mid.json");
    const std::string script =
        "0.5 set hitPower 25\n"
        "0.9 approach Fighter 0.85\n"
        // The fighter stands by a story point: its dialogue hides the HUD, and with it the
        // keys, until it is closed, and its adverts stop the game while they show.
        "0.95 click HostAdvertClose\n"
        "0.96 click btnExit\n"
        "0.97 click HostAdvertClose\n"
        "1 hold X 4.1\n"
        "2.3 approach Fighter 0.85\n"
        "3.7 approach Fighter 0.85\n"
        "5.2 dump " +
        mid +
        "\n"
        "5.3 approach Fighter 0.85\n"
        "5.35 hold X 1.2\n";
    const json end = play(script, "7");
    const json before = json::parse(testing_support::readFile(mid));
    EXPECT_EQ(before["counts"]["people"]["Fighter"]["deaths"], 0);
    EXPECT_EQ(before["counts"]["people"]["Fighter"]["engaged"], 1);
    EXPECT_EQ(end["counts"]["people"]["Fighter"]["deaths"], 1);
    EXPECT_TRUE(logHas("isFighter"));
    EXPECT_TRUE(logHas("I am dead"));
    // The fighter's fists landed while it fought back.
    EXPECT_LT(end["player"]["health"].get<double>(), 100.0);
}

TEST_F(GameplayScript, APunchKillsAStandingOfficerWhoseMoneyBagThePlayerPicksUp) {
    const json end = play(
        "0.5 set hitPower 100\n0.9 approach PoliceManStatic 0.85\n1 hold X 1.3\n"
        "2.6 approach MoneyBag 0.6\n2.7 hold W 0.6\n",
        "4");
    EXPECT_TRUE(logHas("I am dead"));
    const int coins = end["saved"]["coins"].get<int>();
    EXPECT_TRUE(coins == 20 || coins == 30 || coins == 40) << coins;
    EXPECT_EQ(end["GlobalConstant"]["totalMoney"], coins);
}

TEST_F(GameplayScript, AGunFromTheSavedDataShootsAPedestrianDown) {
    // The owned-gun list [1] in its stored form, and 30 rounds carried.
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    // The aiming camera looks over the right shoulder: stand so its ray meets the target,
    // and step up again before each shot, as the target walks.
    std::string script = "1 hold B 0.3\n1.5 hold V 4\n";
    for (double at = 2.2; at < 5.5; at += 0.35) {
        script += std::to_string(at) + " approach Fighter 6 -0.7\n";
    }
    const json end = play(script, "6");
    EXPECT_EQ(end["player"]["mode"], "gun");
    EXPECT_EQ(end["player"]["currentGun"], 1);
    const int ammo = end["player"]["ammo"].get<int>();
    EXPECT_LT(ammo, 30);
    EXPECT_GT(ammo, 20);  // the revolver fires at most every 0.7 s after a 0.8 s delay
    EXPECT_TRUE(logHas("I am dead"));
    EXPECT_GE(end["tagged"]["money"].size(), 1u);
}

TEST_F(GameplayScript, AShotInACrowdMakesEveryoneInRangeReactWithinAFifthOfASecond) {
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    std::string script = "1 hold B 0.3\n1.5 hold V 2\n";
    std::vector<std::string> dumps;
    for (int k = 0; k < 24; ++k) {
        dumps.push_back(home.file("crowd" + std::to_string(k) + ".json"));
        script += std::to_string(2.0 + 0.05 * k) + " dump " + dumps.back() + "\n";
    }
    play(script, "3.3");
    std::optional<double> firedAt;
    bool checked = false;
    for (const std::string& file : dumps) {
        const json dump = json::parse(testing_support::readFile(file));
        const double t = dump["time"].get<double>();
        if (!firedAt) {
            if (dump["player"]["ammo"].get<int>() < 30) {
                firedAt = t;
            } else {
                EXPECT_EQ(peopleTotal(dump, "fleeing") + peopleTotal(dump, "engaged"), 0) << t;
            }
            continue;
        }
        if (t < *firedAt + 0.25) {
            continue;
        }
        // Everyone within the alarm's reach (dead bodies keep their tag for a while).
        const Point at = pointOf(dump["player"]["position"]);
        int inRange = 0;
        for (const json& p : dump["tagged"]["Human"]) {
            inRange += flatDistance(pointOf(p), at) < 28.0 ? 1 : 0;
        }
        const int reacting = peopleTotal(dump, "fleeing") + peopleTotal(dump, "engaged");
        EXPECT_GE(inRange, 3) << "a crowd stands round the start";
        EXPECT_GE(reacting, inRange - peopleTotal(dump, "deaths")) << t;
        checked = true;
        break;
    }
    ASSERT_TRUE(firedAt.has_value());
    EXPECT_TRUE(checked);
}

TEST_F(GameplayScript, AGamepadAloneFightsAndShootsAsTheKeyboardDoes) {
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    // X punches a standing officer down; then the right shoulder takes the gun and the right
    // trigger aims and fires.
    const json fist = play(
        "0.5 set hitPower 100\n0.9 approach PoliceManStatic 0.85\n1 gamepadbutton X 1.3\n", "3");
    EXPECT_TRUE(logHas("I am dead"));
    EXPECT_EQ(fist["player"]["mode"], "fist");
    const json gun = play("1 gamepadbutton RightShoulder 0.3\n1.5 gamepad RightTrigger 1 4\n", "6");
    EXPECT_EQ(gun["player"]["mode"], "gun");
    EXPECT_LT(gun["player"]["ammo"].get<int>(), 30);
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

// The unit vector the dump's camera looks along (pitch positive looks down).
Point viewOf(const json& camera) {
    const double yaw = camera["yaw"].get<double>() * M_PI / 180.0;
    const double pitch = camera["pitch"].get<double>() * M_PI / 180.0;
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// How near the lines `a + s·u` and `b + t·v` (unit directions) come, and the `t` at which
// they do.
std::pair<double, double> closestApproach(const Point& a, const Point& u, const Point& b,
                                          const Point& v) {
    const Point w{a.x - b.x, a.y - b.y, a.z - b.z};
    const double uv = u.x * v.x + u.y * v.y + u.z * v.z;
    const double uw = u.x * w.x + u.y * w.y + u.z * w.z;
    const double vw = v.x * w.x + v.y * w.y + v.z * w.z;
    const double d = 1.0 - uv * uv;
    const double s = (uv * vw - uw) / d;
    const double t = (vw - uv * uw) / d;
    const Point gap{w.x + u.x * s - v.x * t, w.y + u.y * s - v.y * t, w.z + u.z * s - v.z * t};
    return {std::hypot(gap.x, gap.y, gap.z), t};
}

TEST_F(GameplayScript, ThreeSniperShotsAtAParkedVanTwelveMetresAwayHitThatVanAndNoOther) {
    // A van parked facing the start heading, with cars parked beside it: the player stands
    // 12 m behind it, in the open, where a shot going astray would hit a neighbour.
    const json* van = nullptr;
    for (const json& v : start["vehicles"]) {
        const Point at = pointOf(v["position"]);
        if (v["name"] == "Van" && at.y > 0.1 && std::fabs(v["yaw"].get<double>()) < 1.0 &&
            (!van || flatDistance(at, from) < flatDistance(pointOf((*van)["position"]), from))) {
            van = &v;
        }
    }
    ASSERT_NE(van, nullptr) << "a car park holds a van";
    const Point target = pointOf((*van)["position"]);
    int beside = 0;
    for (const json& v : start["vehicles"]) {
        const Point at = pointOf(v["position"]);
        beside += &v != van && flatDistance(at, target) < 3.0 ? 1 : 0;
    }
    ASSERT_GE(beside, 1) << "a car stands beside the van";
    const Point spot{target.x - forward.x * 12.0, target.y + 0.05, target.z - forward.z * 12.0};

    // The sniper rifle (gun 4) and rounds; the view is raised a little, so the crosshair rests
    // on the van's back rather than the ground before it. The rifle fires every 1.2 s at most,
    // after the 0.8 s first-shot delay: three shots in the 3.6 s the aim key is held.
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQQAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    const std::string aiming = home.file("aiming.json");
    const json end = play(teleport(0.5, spot) + "0.6 axis \"Mouse Y\" 1 0.03\n1 hold B 0.3\n" +
                              "1.5 hold V 3.6\n3 dump " + aiming + "\n",
                          "5.5");
    EXPECT_FALSE(logHas("the spot is inside")) << "the player stands in the open";
    EXPECT_EQ(end["player"]["currentGun"], 4);
    EXPECT_EQ(end["player"]["ammo"], 27);
    for (const json& v : end["vehicles"]) {
        if (flatDistance(pointOf(v["position"]), target) < 0.5) {
            EXPECT_EQ(v["hp"], 700.0) << "three hits of 100";
        } else if (!v["hp"].is_null() && v["name"] != "Motorbike") {
            // Bikes of the traffic take knocks as they ride; parked cars take none.
            EXPECT_EQ(v["hp"], 1000.0) << v["name"] << " at " << v["position"];
        }
    }

    // Mid-burst the held rifle's barrel points where the view does: its line meets the view's
    // line at the van, about 12 m out.
    const json mid = json::parse(testing_support::readFile(aiming));
    ASSERT_FALSE(mid["player"]["gun"].is_null());
    const auto [gap, along] = closestApproach(
        pointOf(mid["player"]["gun"]["muzzle"]), pointOf(mid["player"]["gun"]["forward"]),
        pointOf(mid["camera"]["position"]), viewOf(mid["camera"]));
    EXPECT_LT(gap, 0.1);
    EXPECT_NEAR(along, 12.5, 2.0);
}

TEST_F(GameplayScript, ATeleportIntoABuildingIsToldInTheLog) {
    // The start faces north along the pavement; the block's buildings stand to its right.
    play(teleport(0.5, standingOff(from, 0.0, 10.0)), "0.8");
    EXPECT_TRUE(logHas("the spot is inside Building"));
}

TEST_F(GameplayScript, HoldingTheAimKeyBringsTheCameraToTheAimingFramingWithinHalfASecond) {
    // A gun and rounds, so that the held key aims without running out of ammunition.
    saveInStore(
        "INSERT OR REPLACE INTO prefs VALUES ('PurchasedItem', 'string', 'AQEAAAA=');"
        "INSERT OR REPLACE INTO prefs VALUES ('Ammo', 'int', 30);");
    const std::string before = home.file("before.json");
    const std::string early = home.file("early.json");
    const json end = play("1.5 dump " + before + "\n2 hold V 4\n2.5 dump " + early + "\n", "5");
    // Where the camera sits from the player, normally, half a second into the aim, and settled.
    const auto offset = [](const json& dump) {
        const Point camera = pointOf(dump["camera"]["position"]);
        const Point player = pointOf(dump["player"]["position"]);
        return Point{camera.x - player.x, camera.y - player.y, camera.z - player.z};
    };
    const Point normal = offset(json::parse(testing_support::readFile(before)));
    const Point halfway = offset(json::parse(testing_support::readFile(early)));
    const Point aiming = offset(end);
    const auto apart = [](const Point& a, const Point& b) {
        return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    };
    ASSERT_GT(apart(normal, aiming), 0.9) << "the aiming framing sits about a metre closer";
    // The aiming distance eases in through the distance and position smoothings; half a
    // second in, it is reached: less than a twentieth of the way is left.
    EXPECT_LT(apart(halfway, aiming), 0.05 * apart(normal, aiming));
}

}  // namespace
