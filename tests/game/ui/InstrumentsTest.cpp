/*
 * Checks how a vehicle's readings become what the dashboard shows. The plain tests call the free
 * functions for gear, speed and needle angle with numbers around their boundaries. The fixture
 * test then puts known values on a vehicle and calls the HUD once, following them through the
 * vehicle camera's target into the texts, the needle and the shift bar.
 */
#include <gtest/gtest.h>

#include "game/cameras/VehicleCamera.h"
#include "game/state/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/ui/Instruments.h"
#include "game/vehicles/AIVehicle.h"
#include "tests/support/GameFixture.h"

namespace {

const platform::Color kGreen{0, 1, 0, 1};
const platform::Color kRed{1, 0, 0, 1};
const platform::Color kWhite{1, 1, 1, 1};

// Compares exactly, without a tolerance, which works because the expected colours are whole
// constants that no arithmetic has touched.
bool sameColor(const platform::Color& a, const platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(Instruments, GearTextFollowsTheFirstMatchingRule) {
    struct Case {
        bool automatic;
        bool neutral;
        int gear;
        float speed;
        const char* text;
        platform::Color color;
    };
    // Order matters for an automatic: standstill is decided before the gear, so gear 2 at speed 1
    // reads N, while gear 0 at speed 5 reads R. A manual ignores speed and shows 4 even at 0, with
    // only its neutral flag giving N.
    const Case cases[] = {
        {true, false, 3, 40.0f, "3", kGreen},  // automatic, moving in a gear
        {true, false, 0, 5.0f, "R", kRed},     // automatic, moving in gear 0: reversing
        {true, false, 2, 1.0f, "N", kWhite},   // automatic at a standstill, whatever the gear
        {true, true, 0, 0.5f, "N", kWhite},
        {false, true, 2, 30.0f, "N", kWhite},  // manual in neutral
        {false, false, 4, 0.0f, "4", kGreen},  // manual in a gear
        {false, false, 0, 12.0f, "R", kRed},   // manual gear 0 outside neutral
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.automatic << c.neutral << c.gear << " " << c.speed);
        const game::GearReading reading =
            game::gearReading(c.automatic, c.neutral, c.gear, c.speed);
        EXPECT_EQ(reading.text, c.text);
        EXPECT_TRUE(sameColor(reading.color, c.color));
    }
}

TEST(Instruments, SpeedIsTruncatedTowardZeroAndTheNeedleStopsAtItsEnds) {
    EXPECT_EQ(game::speedReading(7.9f), "7");
    EXPECT_EQ(game::speedReading(-3.5f), "-3");
    EXPECT_EQ(game::speedReading(0.4f), "0");
    // The angle rises by 0.05 degrees per unit from -175, so 3000 gives -175 + 150 = -25 and 5300
    // gives exactly the upper end, 90. 10000 would give 325 and is held at 90, and -200 would give
    // -185 and is held at -180.
    EXPECT_EQ(game::needleAngle(0.0f), -175.0f);
    EXPECT_EQ(game::needleAngle(3000.0f), -25.0f);
    EXPECT_EQ(game::needleAngle(5300.0f), 90.0f);
    EXPECT_EQ(game::needleAngle(10000.0f), 90.0f);
    EXPECT_EQ(game::needleAngle(-200.0f), -180.0f);
}

class VehicleInstruments : public testing_support::GameFixture {};

TEST_F(VehicleInstruments, ShowVehicleUIReadsTheFollowedVehicleIntoTheCluster) {
    auto& registry = world.CreateGameObject("AIContoller").AddComponent<game::AIContoller>();
    auto& camera = world.CreateGameObject("VehicleCamera").AddComponent<game::VehicleCamera>();
    camera.setEnabled(false);
    // The HUD is never handed the vehicle. It finds it through this registry, the registered
    // camera and that camera's target, so each link has to be in place before the call.
    registry.vehicleCamera = &camera;
    platform::GameObject& car = world.CreateGameObject("Car");
    auto& vehicle = car.AddComponent<game::AIVehicle>();
    vehicle.setEnabled(false);  // only its instrument values are read
    vehicle.currentGear = 3;
    vehicle.vehicleSpeed = 42.7f;
    vehicle.automaticGear = true;
    vehicle.motorRPM = 3000.0f;
    vehicle.powerShift = 50.0f;
    camera.target = &car.transform();

    auto& ui = world.CreateGameObject("Canvas").AddComponent<game::GameUI>();
    platform::GameObject& cluster = world.CreateGameObject("Tachometer");
    cluster.SetActive(false);
    ui.panels.tachometer = &cluster;
    ui.vehicleUI.speedText = &world.CreateGameObject("Speed").AddComponent<platform::ui::Text>();
    ui.vehicleUI.gearText = &world.CreateGameObject("Gear").AddComponent<platform::ui::Text>();
    auto& needle = world.CreateGameObject("Needle").AddComponent<platform::ui::Image>();
    auto& shift = world.CreateGameObject("Shift").AddComponent<platform::ui::Image>();
    ui.vehicleUI.tachometerNeedle = &needle;
    ui.vehicleUI.barShiftGUI = &shift;

    // Called directly without a step, so the values below come from this one call and not from the
    // per-frame update.
    ui.ShowVehicleUI();
    EXPECT_TRUE(cluster.activeSelf());
    EXPECT_EQ(ui.AIVehicleComponent.get(), &vehicle);
    EXPECT_EQ(ui.gearst, 3);
    EXPECT_EQ(ui.vehicleUI.speedText->text, "42");
    EXPECT_EQ(ui.vehicleUI.gearText->text, "3");
    EXPECT_EQ(ui.thisAngle, -25.0f);
    // The needle is turned by the negated angle: a reading of -25 becomes a rotation of +25 about
    // z.
    EXPECT_NEAR(needle.transform().localEulerAngles().z, 25.0f, 1e-3f);
    // A power shift of 50 becomes half the bar's width, and the other two axes keep their scale.
    EXPECT_EQ(shift.transform().localScale(), platform::Vector3(0.5f, 1.0f, 1.0f));
}

}  // namespace
