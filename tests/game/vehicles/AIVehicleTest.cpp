/*
 * Steps vehicles through damage and checks what follows: smoke, fire, explosion, game over and
 * crash loss. A test builds a vehicle with the fixture's car helper or by hand, sets its hit
 * points or status, steps frames and reads the vehicle, the world and GlobalConstant. Hit points
 * drive the effects, and an explosion can in turn set isGameOver, which blocks further explosions.
 * Tests that loop over cases destroy their objects and step once more, so that one case does not
 * leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/vehicles/VehicleGameFixture.h"

using game::GlobalConstant;
using game::VehicleStatus;
using platform::Vector3;

namespace {

class AIVehicleDamage : public testing_support::VehicleGameFixture {};

// Hit points set frame after frame, and the effects the car shows at the end.
struct DamageCase {
    const char* name;
    std::vector<float> hps;
    bool smoke;
    bool fire;
};

TEST_F(AIVehicleDamage, SmokeAndFireFollowTheHitPoints) {
    // Smoke starts at 600 or less but above 20, and fire below 20, so exactly 20 starts neither.
    // In the latching case 300 starts the smoke, 800 does not stop it, and 10 adds the fire.
    const DamageCase cases[] = {
        {"intact", {1000, 700}, false, false},
        {"starting at 600 or less smokes from the first frame", {600}, true, false},
        {"dropping straight to 20 neither smokes nor burns yet", {1000, 20}, false, false},
        {"dropping straight below 20 never smokes, it burns", {1000, 20, 5}, false, true},
        {"smoke latches and stays while burning", {1000, 300, 800, 10}, true, true},
        {"just below 20 burns", {19.9f}, false, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto car = this->car(c.hps.front());
        for (const float hp : c.hps) {
            car.status->hp = hp;
            step();
        }
        EXPECT_EQ(car.vehicle->isSmoke, c.smoke);
        EXPECT_EQ(car.vehicle->Smoke->activeSelf(), c.smoke);
        EXPECT_EQ(car.vehicle->fire->activeSelf(), c.fire);
        EXPECT_FALSE(car.vehicle->isExplosion);
        world.Destroy(*car.object);
        step();
    }
}

TEST_F(AIVehicleDamage, ABurningCarBlowsUpSevenSecondsAfterItCaughtFire) {
    auto car = this->car(15.0f);
    step();
    // 15 is below 20, so the first step lit the fire. After 6.8 s the car still has its 15 points,
    // so burning does not drain them; 0.3 s more passes the seven-second mark.
    stepSeconds(6.8);
    EXPECT_EQ(car.status->hp, 15.0f);
    EXPECT_TRUE(car.vehicle->fire->activeSelf());
    stepSeconds(0.3);
    EXPECT_EQ(world.Find("car"), nullptr);
    EXPECT_NE(world.Find("boom"), nullptr);
    EXPECT_NE(world.Find("wreck"), nullptr);
}

// How a car at 0 hit points blows up, by who has it and whether the player is in a vehicle.
struct ExplosionCase {
    const char* name;
    VehicleStatus status;
    bool playerOnVehicle;
    bool removed;
    bool gameOver;
    bool wreck;
};

TEST_F(AIVehicleDamage, AnExplosionEndsTheGameOnlyWithThePlayerInAVehicle) {
    // Three outcomes are covered: the car is removed, the game ends, or the car just burns because
    // it is parked. The player's own car ends the game even with playerOnVehicle false, and with
    // it true a traffic car does too.
    const ExplosionCase cases[] = {
        {"traffic car, player on foot", VehicleStatus::AI, false, true, false, true},
        {"left car, player on foot", VehicleStatus::EmptyOn, false, true, false, true},
        {"parked car", VehicleStatus::EmptyOff, false, false, false, false},
        {"the player's car", VehicleStatus::Player, false, false, true, true},
        {"traffic car, player in a vehicle", VehicleStatus::AI, true, false, true, true},
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left this true, which would stop this car from exploding.
        GlobalConstant::isGameOver = false;
        GlobalConstant::isOnVehicle = c.playerOnVehicle;
        platform::GameObject& player = world.CreateGameObject("player");
        player.setTag("Player");
        auto car = this->car(0.0f);
        car.vehicle->vehicleStatus = c.status;
        car.object->transform().setPosition(Vector3(5, 0, 7));
        // Held apart from the vehicle, because in some cases the car is destroyed and car.vehicle
        // can no longer be read. The wreck outlives it by being detached from the car.
        const platform::Ref<platform::GameObject> wreck = car.vehicle->explosionCarObj;
        step();

        // c.removed comes first so that a destroyed vehicle is not read.
        EXPECT_TRUE(c.removed || car.vehicle->isExplosion);
        EXPECT_EQ(world.Find("car") == nullptr, c.removed);
        EXPECT_EQ(GlobalConstant::isGameOver, c.gameOver);
        EXPECT_EQ(player.activeSelf(), !c.gameOver);
        ASSERT_TRUE(wreck);
        EXPECT_EQ(wreck->activeSelf(), c.wreck);
        EXPECT_EQ(wreck->transform().parent() == nullptr, c.wreck);
        platform::GameObject* boom = world.Find("boom");
        EXPECT_EQ(boom != nullptr, c.wreck);
        if (boom) {
            EXPECT_EQ(boom->transform().position(), Vector3(5, 0, 7));
            EXPECT_EQ(boom->transform().rotation(), platform::kIdentity);
        }
        if (!c.removed) {
            EXPECT_EQ(car.vehicle->carBody->activeSelf(), !c.gameOver);
            // Fire is switched off before it is switched on, so it ends the frame burning.
            EXPECT_TRUE(car.vehicle->fire->activeSelf());
        }
        // Also clears the player, the detached wreck and the boom, which lookups in the next case
        // could otherwise find.
        for (const auto& object : world.objects()) {
            world.Destroy(*object);
        }
        step();
    }
}

TEST_F(AIVehicleDamage, AfterTheGameIsOverNoFurtherVehicleExplodes) {
    GlobalConstant::isGameOver = true;
    auto car = this->car(0.0f);
    step();
    EXPECT_FALSE(car.vehicle->isExplosion);
    EXPECT_NE(world.Find("car"), nullptr);
    EXPECT_TRUE(car.vehicle->fire->activeSelf());
}

TEST_F(AIVehicleDamage, BikesNeitherSmokeNorBurnNorExplode) {
    // 0 would blow up a car and 300 would make it smoke. The fire is lit by hand, so finding it
    // off proves that the bike puts it out.
    auto bike = car(0.0f, "bike");
    bike.vehicle->isBike = true;
    bike.vehicle->fire->SetActive(true);
    step();
    bike.status->hp = 300.0f;
    step();
    EXPECT_FALSE(bike.vehicle->fire->activeSelf());
    EXPECT_FALSE(bike.vehicle->Smoke->activeSelf());
    EXPECT_FALSE(bike.vehicle->isSmoke);
    EXPECT_FALSE(bike.vehicle->isExplosion);
    EXPECT_NE(world.Find("bike"), nullptr);
}

TEST_F(AIVehicleDamage, TakesItsHitPointsAndTheRegistrysPlayerUnlessAnAutoCar) {
    platform::GameObject& registry = world.CreateGameObject("AIControl");
    auto& manager = registry.AddComponent<game::AIContoller>();
    platform::GameObject& camera = world.CreateGameObject("camera");
    manager.player = &camera.transform();
    auto traffic = car(100.0f, "traffic");
    auto own = car(100.0f, "auto");
    own.vehicle->isAutoCar = true;
    step();
    EXPECT_EQ(traffic.vehicle->status, traffic.status);
    EXPECT_EQ(traffic.vehicle->player.get(), &camera.transform());
    EXPECT_EQ(own.vehicle->player.get(), nullptr);
}

TEST_F(AIVehicleDamage, AVehicleWithoutHitPointsSaysSoAndIsNeverDamaged) {
    // Built by hand without a StatusInGame, so even a direct FireTimeOut has no hit points to take
    // away.
    platform::GameObject& object = world.CreateGameObject("ghost");
    auto& vehicle = object.AddComponent<game::AIVehicle>();
    step();
    EXPECT_TRUE(logged("AIVehicle ghost has no StatusInGame"));
    vehicle.FireTimeOut();
    step();
    EXPECT_FALSE(vehicle.isExplosion);
}

// A dynamic car driven by the player (or left by it) meets something; only the player's
// car hitting a building or a vehicle loses hit points.
struct CrashCase {
    const char* name;
    VehicleStatus status;
    const char* wallTag;
    float lost;
};

TEST_F(AIVehicleDamage, ThePlayersCarLosesTenHitPointsPerCrashIntoABuildingOrVehicle) {
    const CrashCase cases[] = {
        {"player into a building", VehicleStatus::Player, "building", 10.0f},
        {"player into a vehicle", VehicleStatus::Player, "Vehicle", 10.0f},
        {"player into a fence", VehicleStatus::Player, "Untagged", 0.0f},
        {"an empty car rolling into a building", VehicleStatus::EmptyOn, "building", 0.0f},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        platform::GameObject& wall = world.CreateGameObject("wall");
        wall.setTag(c.wallTag);
        wall.transform().setPosition(Vector3(0, 1, 10));
        wall.AddComponent<platform::BoxCollider>(Vector3(10, 2, 1));
        auto car = this->car(1000.0f);
        car.vehicle->vehicleStatus = c.status;
        car.object->AddComponent<platform::BoxCollider>(Vector3(2, 1.5f, 4));
        auto& body = car.object->AddComponent<platform::Rigidbody>();
        // Without gravity the car keeps its height and meets the wall head-on.
        body.setUseGravity(false);
        car.object->transform().setPosition(Vector3(0, 1, 0));
        step();
        // The centres are 10 units apart and 15 units per second covers that in about 0.67 s, so
        // one second is enough for the impact.
        body.setVelocity(Vector3(0, 0, 15));
        stepSeconds(1.0);
        EXPECT_EQ(car.status->hp, 1000.0f - c.lost);
        const auto& lines = platform::Log::lines();
        // A damaging crash logs the tag of what was hit. The log was emptied at the start of the
        // case, so one matching line means that the 10 points came from a single hit.
        const auto tagLines = std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.text == c.wallTag; });
        EXPECT_EQ(tagLines, c.lost > 0.0f ? 1 : 0);
        world.Destroy(wall);
        world.Destroy(*car.object);
        step();
    }
}

}  // namespace
