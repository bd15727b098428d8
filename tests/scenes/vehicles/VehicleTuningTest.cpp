/*
 * Checks the loading of vehicle values from JSON against the values built into the program. A test
 * writes text to its own temporary file or names another path, loads it, then compares the result
 * with the built-in set and looks for log lines that name file, line and key. The log is shared by
 * the whole process, so it is emptied before each test and before each row of the bad-value table;
 * otherwise an earlier message could satisfy a later check. The rule behind the tests is that a
 * bad or absent value costs only itself: the built-in one takes its place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "scenes/vehicles/VehicleTuning.h"

namespace {

namespace fs = std::filesystem;
using scenes::CarType;
using scenes::VehicleTuning;

// Cars are stored in an array indexed by the enum's value, so this is the van's slot.
constexpr auto kVan = static_cast<std::size_t>(CarType::Van);

class VehicleTuningFile : public ::testing::Test {
  protected:
    VehicleTuningFile() { platform::Log::clear(); }
    // Removing a file that was never written is no error, so tests that do not call load need
    // nothing special.
    ~VehicleTuningFile() override { fs::remove(file); }

    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before it is read. Opening it truncates, so a test may call this again and again with
    // new text.
    VehicleTuning load(const std::string& text) {
        std::ofstream(file) << text;
        return scenes::loadVehicleTuning(file);
    }

    static std::string lastLine() {
        return platform::Log::lines().empty() ? "" : platform::Log::lines().back().text;
    }

    // A file of each case's own: CTest runs the cases of this program side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kc-vehicle-tuning-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".json");
    const VehicleTuning builtIn = scenes::builtInVehicleTuning();
};

// A template, because car and bike blueprints are different types with these members in common.
// EXPECT_FLOAT_EQ allows four units in the last place; the gear ratios are compared exactly.
void expectSameDriving(const auto& shipped, const auto& builtIn) {
    EXPECT_FLOAT_EQ(shipped.mass, builtIn.mass);
    EXPECT_FLOAT_EQ(shipped.hitPoints, builtIn.hitPoints);
    EXPECT_FLOAT_EQ(shipped.engine.maxTorque, builtIn.engine.maxTorque);
    EXPECT_FLOAT_EQ(shipped.engine.maxRPM, builtIn.engine.maxRPM);
    // A length mismatch stops here, before the loop could index past the shorter curve.
    ASSERT_EQ(shipped.engine.torqueCurve.size(), builtIn.engine.torqueCurve.size());
    for (std::size_t i = 0; i < shipped.engine.torqueCurve.size(); ++i) {
        EXPECT_FLOAT_EQ(shipped.engine.torqueCurve[i].y, builtIn.engine.torqueCurve[i].y);
    }
    EXPECT_EQ(shipped.gearbox.ratios, builtIn.gearbox.ratios);
    EXPECT_FLOAT_EQ(shipped.gearbox.finalDrive, builtIn.gearbox.finalDrive);
    EXPECT_FLOAT_EQ(shipped.gearbox.shiftUpRPM, builtIn.gearbox.shiftUpRPM);
    EXPECT_FLOAT_EQ(shipped.steering.maxAngle, builtIn.steering.maxAngle);
    EXPECT_FLOAT_EQ(shipped.steering.highSpeedAngle, builtIn.steering.highSpeedAngle);
    EXPECT_FLOAT_EQ(shipped.chassis.brakeForce, builtIn.chassis.brakeForce);
    EXPECT_FLOAT_EQ(shipped.chassis.airDrag, builtIn.chassis.airDrag);
    EXPECT_FLOAT_EQ(shipped.suspension.stiffness, builtIn.suspension.stiffness);
    EXPECT_FLOAT_EQ(shipped.suspension.frictionSlip, builtIn.suspension.frictionSlip);
    EXPECT_FLOAT_EQ(shipped.cameraDistance, builtIn.cameraDistance);
    ASSERT_EQ(shipped.colours.size(), builtIn.colours.size());
    EXPECT_FLOAT_EQ(shipped.colours.back().g, builtIn.colours.back().g);
}

TEST_F(VehicleTuningFile, TheShippedTableLoadsCleanlyAndMatchesTheBuiltInBlueprints) {
    // A missing file must build the same vehicles as the shipped one.
    const VehicleTuning shipped =
        scenes::loadVehicleTuning(fs::path(KC_SOURCE_DIR) / "assets/vehicles.json");
    // One warning about the shipped file is enough to fail; the last log line is printed to help
    // find the cause.
    EXPECT_EQ(platform::Log::countContaining("Vehicle tuning"), 0u) << lastLine();
    for (std::size_t i = 0; i < shipped.cars.size(); ++i) {
        SCOPED_TRACE(shipped.cars[i].name);
        expectSameDriving(shipped.cars[i], builtIn.cars[i]);
        EXPECT_FLOAT_EQ(shipped.cars[i].length, builtIn.cars[i].length);
        EXPECT_FLOAT_EQ(shipped.cars[i].seatZ, builtIn.cars[i].seatZ);
        EXPECT_EQ(shipped.cars[i].roofSign, builtIn.cars[i].roofSign);
        EXPECT_EQ(shipped.cars[i].tallBox, builtIn.cars[i].tallBox);
    }
    SCOPED_TRACE("bike");
    expectSameDriving(shipped.bike, builtIn.bike);
    EXPECT_FLOAT_EQ(shipped.bike.maxLean, builtIn.bike.maxLean);
    EXPECT_FLOAT_EQ(shipped.bike.balanceStiffness, builtIn.bike.balanceStiffness);
}

TEST_F(VehicleTuningFile, ValuesGivenReplaceOnlyTheirOwnBlueprintsValues) {
    // Groups are merged key by key but lists are replaced whole: the van's engine keeps its
    // built-in maxTorque while its torque curve becomes the two points given. The taxi, absent
    // from the text, keeps its built-in mass.
    const VehicleTuning tuning = load(R"({
      "cars": {"Van": {"mass": 2600, "engine": {"torqueCurve": [[0, 0.6], [5000, 1]]},
                       "gearbox": {"ratios": [4, 2.5, 1.4, 0.9]}, "colours": [[0.5, 0.5, 0]]}},
      "bike": {"maxLean": 40, "steering": {"maxAngle": 28}}
    })");
    EXPECT_EQ(platform::Log::countContaining("Vehicle tuning"), 0u) << lastLine();
    const scenes::CarBlueprint& van = tuning.car(CarType::Van);
    EXPECT_FLOAT_EQ(van.mass, 2600.0f);
    ASSERT_EQ(van.engine.torqueCurve.size(), 2u);
    EXPECT_FLOAT_EQ(van.engine.torqueCurve[1].x, 5000.0f);
    EXPECT_EQ(van.gearbox.ratios.size(), 4u);
    ASSERT_EQ(van.colours.size(), 1u);
    EXPECT_FLOAT_EQ(van.colours[0].b, 0.0f);
    EXPECT_FLOAT_EQ(van.engine.maxTorque, builtIn.cars[kVan].engine.maxTorque);
    EXPECT_FLOAT_EQ(tuning.car(CarType::Taxi).mass, builtIn.car(CarType::Taxi).mass);
    EXPECT_FLOAT_EQ(tuning.bike.maxLean, 40.0f);
    EXPECT_FLOAT_EQ(tuning.bike.steering.maxAngle, 28.0f);
    EXPECT_FLOAT_EQ(tuning.bike.steering.turnRate, builtIn.bike.steering.turnRate);
}

// The value function picks the number to compare and is run on both the loaded and the built-in
// tuning, so the table need not repeat built-in values. Flags and list sizes are turned into
// floats to fit it.
struct BadVehicleValue {
    const char* name;
    const char* fault;  // written on line 3 of the file, in the van's blueprint (line 2)
    const char* logged;
    std::function<float(const VehicleTuning&)> value;
};

TEST_F(VehicleTuningFile, BadValuesNameFileKeyLineAndKeepTheBuiltInValue) {
    const auto van = [](const VehicleTuning& t) -> const scenes::CarBlueprint& {
        return t.cars[kVan];
    };
    const BadVehicleValue cases[] = {
        {"out of range", R"("mass": 99999)", ":3: 'cars.Van.mass' = 99999",
         [&](const VehicleTuning& t) { return van(t).mass; }},
        {"wrong type in a group", R"("engine": {"maxTorque": "lots"})",
         ":3: 'cars.Van.engine.maxTorque' must be a number; using 390",
         [&](const VehicleTuning& t) { return van(t).engine.maxTorque; }},
        {"torque curve going back", R"("engine": {"torqueCurve": [[0, 1], [3000, 1], [2000, 1]]})",
         ":3: 'cars.Van.engine.torqueCurve' must list",
         [&](const VehicleTuning& t) { return van(t).engine.torqueCurve.back().x; }},
        {"gears rising", R"("gearbox": {"ratios": [1.2, 2.5]})",
         ":3: 'cars.Van.gearbox.ratios' must list",
         [&](const VehicleTuning& t) { return static_cast<float>(van(t).gearbox.ratios.size()); }},
        {"shift points crossed", R"("gearbox": {"shiftUpRPM": 2500, "shiftDownRPM": 3000})",
         ":3: 'cars.Van.gearbox' shifts down at or above its shift up",
         [&](const VehicleTuning& t) { return van(t).gearbox.shiftDownRPM; }},
        {"idle above the limit", R"("engine": {"idleRPM": 2500, "maxRPM": 2400})",
         ":3: 'cars.Van.engine' idles at or above its rev limit",
         [&](const VehicleTuning& t) { return van(t).engine.idleRPM; }},
        {"colour beyond 1", R"("colours": [[0.2, 1.5, 0.2]])", ":3: 'cars.Van.colours' must list",
         [&](const VehicleTuning& t) { return van(t).colours[0].g; }},
        {"flag not a flag", R"("tallBox": 1)",
         ":3: 'cars.Van.tallBox' must be true or false; using true",
         [&](const VehicleTuning& t) { return van(t).tallBox ? 1.0f : 0.0f; }},
        {"body upside down", R"("bodyBottom": 0.9, "bodyTop": 0.6)",
         ":2: 'cars.Van' has its body bottom above its top",
         [&](const VehicleTuning& t) { return van(t).bodyTop; }},
        {"group not an object", R"("steering": 30)", ":3: 'cars.Van.steering' must be an object",
         [&](const VehicleTuning& t) { return van(t).steering.maxAngle; }},
        {"unknown key", R"("wings": 2)", ":3: unknown key 'cars.Van.wings'",
         [&](const VehicleTuning& t) { return van(t).mass; }},
    };
    for (const BadVehicleValue& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        const VehicleTuning tuning = load(
            std::string("{\n  \"cars\": {\"Van\": {\"track\": 1.8,\n    ") + c.fault + "\n  }}\n}");
        EXPECT_TRUE(platform::Log::contains(file.string() + c.logged)) << lastLine();
        EXPECT_FLOAT_EQ(c.value(tuning), c.value(builtIn));
        EXPECT_FLOAT_EQ(tuning.cars[kVan].track, 1.8f) << "the good value beside it is read";
    }
}

TEST_F(VehicleTuningFile, UnknownTypesAndTablesAndBrokenFilesAreLogged) {
    // Nothing in this text is fatal: the unknown car, the unknown table and the bike of the wrong
    // type are each logged with their line, 2, 3 and 4, and loading goes on to the end.
    const VehicleTuning odd =
        load("{\n  \"cars\": {\"Tank\": {}},\n  \"boats\": {},\n  \"bike\": [1]\n}");
    EXPECT_TRUE(platform::Log::contains(file.string() + ":2: 'Tank' is not a car type"));
    EXPECT_TRUE(platform::Log::contains(file.string() + ":3: unknown key 'boats'"));
    EXPECT_TRUE(platform::Log::contains(file.string() + ":4: 'bike' must be an object"));
    EXPECT_FLOAT_EQ(odd.bike.mass, builtIn.bike.mass);

    // The text ends where a value should follow, so the file as a whole is given up, unlike with
    // the faults above; the sports car's torque stands for the fallback.
    const VehicleTuning broken = load(R"({"cars": )");
    EXPECT_TRUE(platform::Log::contains("is not a JSON object; using the built-in values"));
    EXPECT_FLOAT_EQ(broken.car(CarType::Sports).engine.maxTorque,
                    builtIn.car(CarType::Sports).engine.maxTorque);
    // Nothing writes to this path, so there is no file to read.
    const VehicleTuning missing = scenes::loadVehicleTuning(file.string() + ".absent");
    EXPECT_TRUE(platform::Log::contains("cannot be read; using the built-in values"));
    EXPECT_FLOAT_EQ(missing.bike.hitPoints, builtIn.bike.hitPoints);
}

}  // namespace
