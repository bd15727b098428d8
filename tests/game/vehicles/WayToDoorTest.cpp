/*
 * Checks the route a walker takes round a car to its door, and the rectangle that route is planned
 * around. The route cases run as one parameterised test over a fixed outline, each giving a start,
 * a door and the expected next point. Only the next point is checked, so a full walk round the car
 * is covered by separate cases for the flank and for the end. The outline itself is tested on a
 * real car object with two boxes.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/vehicles/WayToDoor.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

using game::CarOutline;
using game::nextStepToDoor;
using platform::Vector3;

namespace {

// A car 3 m wide and 6 m long with room to walk round it counted in, door on its right.
const CarOutline kCar{-1.5f, 1.5f, -3.0f, 3.0f};
// Corner points lie this far outside the outline: 1.5 + 0.4 gives x 1.9, and 3.0 + 0.4 gives z
// 3.4.
constexpr float kBeyond = 0.4f;

struct WayCase {
    const char* where;
    Vector3 from;
    Vector3 door;
    Vector3 next;
};

// GoogleTest finds this by argument type and prints the case's description instead of its raw
// bytes.
void PrintTo(const WayCase& c, std::ostream* out) {
    *out << c.where;
}

class WayToDoor : public ::testing::TestWithParam<WayCase> {};

TEST_P(WayToDoor, HeadsForTheDoorOnlyWhereNoPartOfTheCarStandsBetween) {
    const WayCase& c = GetParam();
    const Vector3 next = nextStepToDoor(kCar, c.from, c.door, kBeyond);
    EXPECT_NEAR(next.x, c.next.x, 1e-4f) << c.where;
    EXPECT_NEAR(next.y, c.next.y, 1e-4f) << c.where;
    EXPECT_NEAR(next.z, c.next.z, 1e-4f) << c.where;
}

// The sign of x decides which flank is the door's; the two doors mirror each other.
const Vector3 kRightDoor{0.9f, 0.3f, 1.0f};
const Vector3 kLeftDoor{-0.9f, 0.3f, 1.0f};

// Beside the far flank, the sign of the start's z picks the nearer end. A start at x -2.5 is
// already beyond -1.9 and keeps its x, while one at -1.2 is inside the outline and is moved out to
// -1.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, WayToDoor,
    ::testing::Values(
        WayCase{"on the door's side", {2.5f, 0.0f, -2.0f}, kRightDoor, kRightDoor},
        WayCase{"close along the door's flank", {1.2f, 0.0f, 0.0f}, kRightDoor, kRightDoor},
        WayCase{"beside the far flank, front half: out to the front end",
                {-2.5f, 0.0f, 1.0f},
                kRightDoor,
                {-2.5f, 0.0f, 3.4f}},
        WayCase{"beside the far flank, rear half: out to the rear end",
                {-2.5f, 0.0f, -1.0f},
                kRightDoor,
                {-2.5f, 0.0f, -3.4f}},
        WayCase{"pressed against the far flank: away from it to the end",
                {-1.2f, 0.0f, 0.5f},
                kRightDoor,
                {-1.9f, 0.0f, 3.4f}},
        WayCase{"past the front end: across to the door's side",
                {-1.0f, 0.0f, 3.5f},
                kRightDoor,
                {1.9f, 0.0f, 3.4f}},
        WayCase{"past the rear end: across to the door's side",
                {0.0f, 0.0f, -3.6f},
                kRightDoor,
                {1.9f, 0.0f, -3.4f}},
        WayCase{"a door on the left: the right flank is the far one",
                {2.5f, 0.0f, 1.0f},
                kLeftDoor,
                {2.5f, 0.0f, 3.4f}},
        WayCase{"a door on the left, past the front end",
                {1.0f, 0.0f, 3.5f},
                kLeftDoor,
                {-1.9f, 0.0f, 3.4f}}));

TEST(CarOutlineTest, SpansEveryBoxOnTheCarWithTheClearanceEachWay) {
    platform::World world;
    platform::GameObject& car = world.CreateGameObject("Car");
    car.AddComponent<platform::BoxCollider>(Vector3(1.8f, 0.8f, 4.6f), Vector3(0.0f, 0.7f, 0.1f));
    car.AddComponent<platform::BoxCollider>(Vector3(1.4f, 0.6f, 2.0f), Vector3(0.0f, 1.4f, -0.5f));
    // The first box sets every limit: 0.9 + 0.5 = 1.4 across, and 0.1 ± 2.3 widened by 0.5 gives
    // -2.7 to 2.9 along. The second lies within it, so it must not shrink the result.
    const CarOutline outline = game::carOutline(car.transform(), 0.5f);
    EXPECT_FLOAT_EQ(outline.minX, -1.4f);
    EXPECT_FLOAT_EQ(outline.maxX, 1.4f);
    EXPECT_FLOAT_EQ(outline.minZ, -2.7f);
    EXPECT_FLOAT_EQ(outline.maxZ, 2.9f);
}

}  // namespace
