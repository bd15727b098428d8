/*
 * Checks that traffic vehicles take their speeds and masses from JSON files in an asset folder,
 * and get built-in values when that folder is empty. The fixture gives the world physics and a
 * temporary folder; a test writes its files there, has the scene load its vehicle data from the
 * world, then instantiates the resulting prefabs and reads their components. Files have to be
 * written before the data is loaded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/vehicles/AIVehicle.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/World.h"
#include "platform/kits/vehicle/BikeController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/gameplay/GameplayVehicles.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The gameplay scene's vehicles built from an asset folder of the test's own.
class GameplayVehicleData : public testing_support::GameFixture {
  protected:
    GameplayVehicleData() {
        fs::create_directories(folder);
        platform::PhysicsWorld::install(world);
        // The scene data is loaded from the world alone, so this service is how the test's folder
        // reaches the loader.
        world.services().emplace<platform::AssetFolder>(folder);
    }
    ~GameplayVehicleData() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scene reads it.
    void write(const char* name, const std::string& text) { std::ofstream(folder / name) << text; }

    // A folder of each case's own: CTest runs the cases of this program side by side.
    const fs::path folder =
        fs::temp_directory_path() /
        ("kc-gameplay-vehicles-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
};

TEST_F(GameplayVehicleData, TheTrafficDrivesAndIsBuiltAsTheFilesSay) {
    write("traffic.json", R"({"cruisingSpeed": 7.5, "crossingSpeed": 3})");
    write("vehicles.json",
          R"({"cars": {"Van": {"mass": 2600}}, "bike": {"mass": 250, "maxLean": 24}})");
    const scenes::GameplayVehicleData data = scenes::gameplayVehicleData(world);
    ASSERT_TRUE(data.vehicles);

    // Every car type in order, then the bike.
    const std::vector<platform::Prefab> prefabs = scenes::trafficVehiclePrefabs(data);
    // Five car types and the bike make six. The check is fatal because the code below indexes into
    // the list.
    ASSERT_EQ(prefabs.size(), 6u);
    for (const platform::Prefab& prefab : prefabs) {
        SCOPED_TRACE(prefab.name());
        platform::GameObject* vehicle = world.Instantiate(prefab);
        ASSERT_NE(vehicle, nullptr);
        const auto* traffic = vehicle->GetComponent<game::AIVehicle>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_FLOAT_EQ(traffic->maxSpeed, 7.5f);
        EXPECT_FLOAT_EQ(traffic->crossingSpeed, 3.0f);
    }
    // Index 2 is the third car type, the Van, whose entry in vehicles.json sets the mass to 2600.
    EXPECT_FLOAT_EQ(world.Instantiate(prefabs[2])->GetComponent<platform::Rigidbody>()->mass(),
                    2600.0f);
    platform::GameObject* bike = world.Instantiate(prefabs.back());
    EXPECT_FLOAT_EQ(bike->GetComponent<platform::Rigidbody>()->mass(), 250.0f);
    EXPECT_FLOAT_EQ(bike->GetComponent<platform::BikeController>()->maxLean, 24.0f);
}

TEST_F(GameplayVehicleData, WithoutFilesTheBuiltInValuesDrive) {
    // The folder exists but nothing was written to it, so both speed and mass come from the
    // defaults.
    const scenes::GameplayVehicleData data = scenes::gameplayVehicleData(world);
    platform::GameObject* car = world.Instantiate(scenes::trafficVehiclePrefabs(data).front());
    EXPECT_FLOAT_EQ(car->GetComponent<game::AIVehicle>()->maxSpeed, 11.0f);
    EXPECT_FLOAT_EQ(car->GetComponent<platform::Rigidbody>()->mass(), 1050.0f);
}

}  // namespace
