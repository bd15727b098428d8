// Plays input scripts that take vehicles in the real gameplay scene, headless, and reads the
// outcome from state dumps written along the way.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

double flatDistance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

class DrivingScript : public testing_support::HeadlessRun {
  protected:
    // Plays `script` for `seconds` with a fixed seed: the traffic comes out the same each run.
    json play(const std::string& script, const std::string& seconds) {
        const std::string file = home.write("script.txt", script);
        return dumpAfter({"--scene", "GamePlay", "--seconds", seconds, "--input-script", file,
                          "--data-dir", dataDir, "--log", logFile, "--seed", "1"});
    }
    // A dump the script wrote with its `dump` verb.
    json dumped(const std::string& name) const {
        return json::parse(testing_support::readFile(home.file(name)));
    }
    std::string dumpLine(double at, const std::string& name) const {
        std::ostringstream line;
        line << at << " dump " << home.file(name) << '\n';
        return line.str();
    }
    // The story car's door zone, on its road side.
    static json storyCarDoor(const json& start) {
        const json parked = start["tagged"]["P_Vehicle"][0];
        json door = nullptr;
        for (const json& zone : start["tagged"]["HandleTrigger"]) {
            if (door.is_null() || flatDistance(zone, parked) < flatDistance(door, parked)) {
                door = zone;
            }
        }
        return door;
    }
    // How far the main camera stands from the player's vehicle, along the ground.
    static double cameraDistance(const json& dump) {
        return flatDistance(dump["camera"]["position"], dump["player"]["vehicle"]["position"]);
    }
    bool logHas(const std::string& text) const {
        return testing_support::readFile(logFile).find(text) != std::string::npos;
    }

    const std::string dataDir = home.file("saved");
    const std::string logFile = home.file("run.log");
};

TEST_F(DrivingScript, WalksToTheParkedCarDrivesUpTheStreetCrashesAndWalksAway) {
    const json start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
    ASSERT_EQ(start["tagged"]["P_Vehicle"].size(), 1u);
    const json parked = start["tagged"]["P_Vehicle"][0];
    const json door = storyCarDoor(start);
    ASSERT_LT(flatDistance(door, parked), 2.0);

    // Six steps behind the door zone, walking into it with F held; once seated, full throttle
    // up the street, a hard right into the buildings, F to get out, and a few steps away.
    std::ostringstream script;
    script << "0.5 teleport " << door[0].get<double>() << " 0.05 " << door[2].get<double>() - 6.0
           << " 0\n"
           << "1 hold W 2.5\n1 hold F 2.4\n"
           << dumpLine(5.5, "seated.json") << "5.5 axis Vertical 1 9.5\n"
           << dumpLine(10, "cruising.json") << dumpLine(15, "far.json")
           << "15 axis Horizontal 1 1.5\n"
           << dumpLine(18, "crash.json") << "18.5 hold F 0.5\n"
           << dumpLine(21.5, "out.json") << "22 hold S 2\n";
    const json end = play(script.str(), "24.5");

    const json seated = dumped("seated.json")["player"]["vehicle"];
    ASSERT_FALSE(seated.is_null()) << "the player walked into the door zone and got in";
    EXPECT_EQ(seated["name"], "Story Car");
    EXPECT_EQ(seated["kind"], "car");

    const json far = dumped("far.json")["player"]["vehicle"];
    ASSERT_FALSE(far.is_null());
    EXPECT_EQ(far["step"], "Sit");
    EXPECT_EQ(far["vehicleStatus"], "Player");
    const json cruising = dumped("cruising.json")["player"]["vehicle"];
    ASSERT_FALSE(cruising.is_null());
    EXPECT_GT(cruising["speed"].get<double>(), 60.0) << "km/h, up the open street";
    EXPECT_GT(cruising["gear"].get<int>(), 1);
    const json crash = dumped("crash.json")["player"]["vehicle"];
    ASSERT_FALSE(crash.is_null());
    const double driven =
        flatDistance(far["position"], parked) + flatDistance(crash["position"], far["position"]);
    // The traffic queuing for the next junction ends the straight run some 190 m up.
    EXPECT_GT(driven, 180.0) << "metres along the road";
    EXPECT_TRUE(logHas(" building\n")) << "a crash into a building took its hit points";
    EXPECT_LT(crash["hp"].get<double>(), 1000.0);

    const json out = dumped("out.json");
    EXPECT_TRUE(out["player"]["vehicle"].is_null());
    EXPECT_FALSE(out["GlobalConstant"]["isOnVehicle"].get<bool>());
    EXPECT_LT(flatDistance(out["player"]["position"], out["tagged"]["P_Vehicle"][0]), 6.0)
        << "standing by the car it left";
    EXPECT_GT(flatDistance(end["player"]["position"], out["player"]["position"]), 3.0)
        << "walked away on foot";
    EXPECT_TRUE(end["player"]["vehicle"].is_null());
}

TEST_F(DrivingScript, TakesOverATrafficBikeRidesItAndGetsOff) {
    // Where the bikes ride three seconds in: the same seed puts them there again.
    const std::string probe = home.write("probe.txt", dumpLine(3.0, "bikes.json") + "3.1 quit\n");
    run({"--headless", "--scene", "GamePlay", "--input-script", probe, "--data-dir", dataDir,
         "--seed", "1"});
    const json before = dumped("bikes.json")["bikes"];
    json bike = nullptr;
    for (const json& b : before) {
        if (b["vehicleStatus"] == "AI" && b["rider"].get<bool>()) {
            bike = b;
            break;
        }
    }
    ASSERT_FALSE(bike.is_null()) << "a traffic bike with its rider";
    const json handle = bike["handle"];

    std::ostringstream script;
    script << "2.9 hold F 0.8\n3 teleport " << handle[0].get<double>() << " 0.05 "
           << handle[2].get<double>() << " " << bike["yaw"].get<double>() << "\n"
           << dumpLine(6, "riding.json") << "6.1 axis Vertical 1 4\n"
           << dumpLine(10, "fast.json") << "10.5 hold F 0.3\n";
    const json end = play(script.str(), "13");

    const json riding = dumped("riding.json");
    const json ridden = riding["player"]["vehicle"];
    ASSERT_FALSE(ridden.is_null()) << "the player took the bike";
    EXPECT_EQ(ridden["kind"], "bike");
    EXPECT_EQ(ridden["step"], "Sit");
    EXPECT_EQ(ridden["vehicleStatus"], "Player");
    EXPECT_TRUE(riding["GlobalConstant"]["isOnBike"].get<bool>());
    json taken = nullptr;
    for (const json& b : riding["bikes"]) {
        if (taken.is_null() || flatDistance(b["position"], ridden["position"]) <
                                   flatDistance(taken["position"], ridden["position"])) {
            taken = b;
        }
    }
    ASSERT_FALSE(taken.is_null());
    EXPECT_FALSE(taken["rider"].get<bool>()) << "its rider was thrown off";

    const json fast = dumped("fast.json")["player"]["vehicle"];
    ASSERT_FALSE(fast.is_null());
    EXPECT_GT(fast["speed"].get<double>(), 40.0);
    EXPECT_GT(flatDistance(fast["position"], ridden["position"]), 30.0);

    EXPECT_TRUE(end["player"]["vehicle"].is_null()) << "off the bike again";
    EXPECT_FALSE(end["GlobalConstant"]["isOnBike"].get<bool>());
    EXPECT_FALSE(end["GlobalConstant"]["isOnVehicle"].get<bool>());
}

// A script's approach while seated brings the car, with the player in it, as teleport does:
// placing only the rider pulled the player out of the seat, and car and player went apart.
TEST_F(DrivingScript, ApproachWhileSeatedBringsTheCarWithThePlayerInIt) {
    const json start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
    ASSERT_EQ(start["tagged"]["P_Vehicle"].size(), 1u);
    const json parked = start["tagged"]["P_Vehicle"][0];
    const json door = storyCarDoor(start);
    std::ostringstream script;
    script << "0.5 teleport " << door[0].get<double>() << " 0.05 " << door[2].get<double>() - 6.0
           << " 0\n"
           << "1 hold W 2.5\n1 hold F 2.4\n"
           << "5.5 approach Fighter 12\n"
           << dumpLine(6.5, "brought.json");
    play(script.str(), "6.7");

    const json brought = dumped("brought.json");
    const json vehicle = brought["player"]["vehicle"];
    ASSERT_FALSE(vehicle.is_null()) << "still seated";
    EXPECT_EQ(vehicle["step"], "Sit");
    EXPECT_GT(flatDistance(vehicle["position"], parked), 5.0) << "the car was brought";
    EXPECT_LT(flatDistance(brought["player"]["position"], vehicle["position"]), 2.0)
        << "the player sits in it";
}

// In touch input: the on-screen GET IN button takes the story car, and each press of the VIEW
// button, pressed as a finger would, moves the camera on to the next view: the far chase
// behind the chase, then the bonnet.
TEST_F(DrivingScript, InTouchInputTheViewButtonSwitchesTheVehicleCamera) {
    const json start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
    ASSERT_EQ(start["tagged"]["P_Vehicle"].size(), 1u);
    const json door = storyCarDoor(start);
    std::ostringstream script;
    script << "0.5 teleport " << door[0].get<double>() << " 0.05 " << door[2].get<double>()
           << " 0\n"
           << "1 click GetInVehicle\n"
           << dumpLine(6, "chase.json") << "6.1 touch CameraSwitch\n"
           << dumpLine(7, "far.json") << "7.1 touch CameraSwitch\n"
           << dumpLine(8, "bonnet.json");
    const std::string file = home.write("script.txt", script.str());
    dumpAfter({"--scene", "GamePlay", "--seconds", "8.2", "--input-script", file, "--data-dir",
               dataDir, "--log", logFile, "--seed", "1", "--input-mode", "touch"});

    const json chase = dumped("chase.json");
    ASSERT_FALSE(chase["player"]["vehicle"].is_null()) << "the GET IN button took the car";
    EXPECT_EQ(chase["player"]["vehicle"]["step"], "Sit");
    const json far = dumped("far.json");
    const json bonnet = dumped("bonnet.json");
    ASSERT_FALSE(far["player"]["vehicle"].is_null());
    ASSERT_FALSE(bonnet["player"]["vehicle"].is_null());
    EXPECT_GT(cameraDistance(chase), 4.0) << "the chase camera trails the car";
    EXPECT_GT(cameraDistance(far), cameraDistance(chase) + 2.0) << "the far chase, farther back";
    EXPECT_LT(cameraDistance(bonnet), 2.5) << "on the bonnet";
}

}  // namespace
