/*
 * Tests the chase camera by posing a car object and the main camera, running frames and reading
 * the camera's transform back. The fixture puts a VehicleCamera on the camera object and points it
 * at the car; the expected poses come from a pivot one metre above the car and a trailing distance
 * of five metres. Some tests add a SwitchViewCamera to the same object, which takes the chosen
 * view from the chase component's Switch. A pose set by a test shows its effect after the next
 * step.
 */
#include <gtest/gtest.h>

#include "game/cameras/SwitchViewCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "tests/game/cameras/CameraFixture.h"

using game::VehicleCamera;
using platform::Vector3;

namespace {

constexpr float kNear = 1e-3f;

class ChaseCamera : public camera_test::CameraFixture {
  protected:
    ChaseCamera() {
        vehicle = &world.CreateGameObject("Car");
        chase = &cameraObject->AddComponent<VehicleCamera>();
        chase->target = &vehicle->transform();
        chase->lineOfSightMask = 1 << camera_test::kWallLayer;
        // Both dampings are rates per second, and the worked angles and heights below depend on
        // them. Distance and pivot height are not set here, so the expected positions also rest on
        // the component's defaults.
        chase->rotationDamping = 3.0f;
        chase->heightDamping = 2.0f;
    }

    void placeVehicle(const Vector3& position, float yaw) {
        vehicle->transform().SetPositionAndRotation(position, platform::Euler(0.0f, yaw, 0.0f));
    }
    void placeCamera(const Vector3& position, float yaw) {
        cameraObject->transform().SetPositionAndRotation(position,
                                                         platform::Euler(0.0f, yaw, 0.0f));
    }
    // Whether the camera's forward axis points at the vehicle's origin.
    bool looksAtVehicle() const {
        const platform::Transform& camera = cameraObject->transform();
        const Vector3 toVehicle =
            platform::Normalized(vehicle->transform().position() - camera.position());
        // 0.9999 is the cosine of about 0.8 degrees, the largest error that still counts as
        // looking at the car. The dot product is a cosine only because both vectors have unit
        // length.
        return glm::dot(camera.forward(), toVehicle) > 0.9999f;
    }
    float cameraYaw() const { return cameraObject->transform().eulerAngles().y; }

    platform::GameObject* vehicle = nullptr;
    VehicleCamera* chase = nullptr;
};

TEST_F(ChaseCamera, TurnsAndRisesWithDampingToTrailTheVehicle) {
    placeVehicle({10.0f, 0.0f, 5.0f}, 90.0f);
    placeCamera({10.0f, 3.0f, -5.0f}, 0.0f);
    step();
    // One frame of 1/60 s: 3/60 of the way round, 2/60 of the way down.
    EXPECT_NEAR(cameraYaw(), 4.5f, kNear);
    // The height closes on the pivot at 1 m, not on the car's origin, so the gap is 2 m and one
    // frame leaves 3 - 2 × 2/60 = 2.933 m.
    EXPECT_NEAR(cameraObject->transform().position().y, 3.0f - 2.0f * 2.0f / 60.0f, kNear);
    EXPECT_TRUE(looksAtVehicle());

    // The height is the slower of the two: it keeps 29/30 of its gap each frame, so after 360
    // frames the 2 m have shrunk to about 0.01 mm, well inside the tolerance.
    stepSeconds(6.0);
    EXPECT_NEAR(cameraYaw(), 90.0f, 0.01f);
    // Five metres behind the pivot a metre above the car, which faces +x.
    EXPECT_LT(glm::length(cameraObject->transform().position() - Vector3(5.0f, 1.0f, 5.0f)), 0.01f);
    EXPECT_TRUE(looksAtVehicle());
}

TEST_F(ChaseCamera, WithoutDampingItKeepsHeadingAndHeightButStillTrailsAndLooks) {
    // A zero rate closes no part of either gap, so the camera keeps yaw 0 and 4 m although the car
    // faces 90 degrees. Its place is still worked out from that kept heading: five metres back
    // along -z.
    chase->rotationDamping = 0.0f;
    chase->heightDamping = 0.0f;
    placeVehicle({0.0f, 0.0f, 0.0f}, 90.0f);
    placeCamera({2.0f, 4.0f, -3.0f}, 0.0f);
    step(30);
    EXPECT_NEAR(cameraYaw(), 0.0f, kNear);
    EXPECT_LT(glm::length(cameraObject->transform().position() - Vector3(0.0f, 4.0f, -5.0f)),
              kNear);
    EXPECT_TRUE(looksAtVehicle());
}

TEST_F(ChaseCamera, AHalfTurnIsFollowedAlongTheShorterArc) {
    struct Case {
        float vehicleYaw;
        float cameraYawAfterOneFrame;  // read back in [0, 360)
    };
    // 170 × 3/60 = 8.5 degrees. 190 is taken as -170, giving -8.5, read back as 351.5; going the
    // long way round would give 9.5.
    const Case cases[] = {{170.0f, 8.5f}, {190.0f, 351.5f}};
    for (const Case& c : cases) {
        placeVehicle({0.0f, 0.0f, 0.0f}, c.vehicleYaw);
        // Posing the camera again for each case keeps the first turn out of the second. It starts
        // at pivot height, so only the heading has a gap to close.
        placeCamera({0.0f, 1.0f, -5.0f}, 0.0f);
        step();
        EXPECT_NEAR(cameraYaw(), c.cameraYawAfterOneFrame, 0.01f) << c.vehicleYaw;
    }
}

TEST_F(ChaseCamera, AWallBehindTheVehiclePlacesTheCameraAtItAtOnce) {
    // The wall is 0.1 m thick, so its near face lies at z = -3, between the pivot and the free
    // place at z = -5. One step has to be enough, as pulling in is not damped.
    addBox("Wall", {0.0f, 0.0f, -3.05f}, {20.0f, 20.0f, 0.1f});
    placeVehicle({0.0f, 0.0f, 0.0f}, 0.0f);
    placeCamera({0.0f, 1.0f, -8.0f}, 0.0f);
    step();
    EXPECT_NEAR(cameraObject->transform().position().z, -3.0f, kNear);
}

TEST_F(ChaseCamera, HoldsItsPoseAtGameOver) {
    placeVehicle({0.0f, 0.0f, 0.0f}, 90.0f);
    // The camera is 90 degrees off the car's heading and 2 m above the pivot, so a chase that
    // still ran would move it within these ten frames.
    placeCamera({0.0f, 3.0f, -8.0f}, 0.0f);
    game::GlobalConstant::isGameOver = true;
    step(10);
    EXPECT_EQ(cameraObject->transform().position(), Vector3(0.0f, 3.0f, -8.0f));
}

TEST_F(ChaseCamera, TheCameraSwitchButtonCyclesThroughEveryViewAndBackToNone) {
    auto& registry = world.CreateGameObject("Traffic").AddComponent<game::AIContoller>();
    registry.vehicleCamera = chase;
    platform::GameObject& front = world.CreateGameObject("FrontView");
    platform::GameObject& roof = world.CreateGameObject("RoofView");
    chase->cameraSwitchView = {&front.transform(), &roof.transform()};
    step();  // the control component takes the camera from the registry
    // Two views give three stops: 0 is the chase view, 1 and 2 are the views counted from one. The
    // fourth press shows that the cycle starts over.
    int seen[4] = {};
    for (int& s : seen) {
        control->CameraSwitch();
        s = chase->Switch;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);  // the count itself is a valid stop
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[3], 1);
}

TEST_F(ChaseCamera, AChosenSwitchViewCarriesTheCameraWithTheVehicleAndNoneGivesTheChaseBack) {
    cameraObject->AddComponent<game::SwitchViewCamera>().chase = chase;
    platform::GameObject& bonnet = world.CreateGameObject("Bonnet", &vehicle->transform());
    bonnet.transform().setLocalPosition({0.0f, 1.2f, 1.5f});
    platform::GameObject& high = world.CreateGameObject("High", &vehicle->transform());
    high.transform().setLocalPosition({0.0f, 8.0f, -4.0f});
    high.transform().setLocalRotation(platform::Euler(40.0f, 0.0f, 0.0f));
    chase->cameraSwitchView = {&bonnet.transform(), &high.transform()};

    placeVehicle({0.0f, 0.0f, 0.0f}, 0.0f);
    // Counted from one, 2 picks the second entry, the high view.
    chase->Switch = 2;
    step();
    // Moved and turned, the car carries its child view to (16, 8, 10). The camera must be there
    // after a single frame, so no chase damping may apply.
    placeVehicle({20.0f, 0.0f, 10.0f}, 90.0f);
    step();
    const platform::Transform& camera = cameraObject->transform();
    EXPECT_LT(glm::distance(camera.position(), high.transform().position()), kNear);
    EXPECT_GT(glm::dot(camera.forward(), high.transform().forward()), 0.9999f);

    // A view this vehicle lacks, or none, is the chase framing: behind, looking at it.
    for (const int choice : {3, 0}) {
        // 3 lies past the end of the two-entry list and must not be used as an index.
        SCOPED_TRACE(choice);
        chase->Switch = choice;
        step(30);
        EXPECT_GT(glm::distance(camera.position(), high.transform().position()), 1.0f);
        EXPECT_TRUE(looksAtVehicle());
    }
}

// The high view lies 8 m up behind the car; with a wall across the way it stands in front of
// the wall, on the line from the chase pivot a metre above the car.
TEST_F(ChaseCamera, ASwitchViewBehindAWallIsBroughtInFrontOfIt) {
    cameraObject->AddComponent<game::SwitchViewCamera>().chase = chase;
    platform::GameObject& high = world.CreateGameObject("High", &vehicle->transform());
    high.transform().setLocalPosition({0.0f, 8.0f, -4.0f});
    chase->cameraSwitchView = {&high.transform()};
    chase->Switch = 1;
    placeVehicle({0.0f, 0.0f, 0.0f}, 0.0f);
    addBox("Wall", {0.0f, 0.0f, -2.05f}, {20.0f, 20.0f, 0.1f});
    step();
    const Vector3 at = cameraObject->transform().position();
    EXPECT_GT(at.z, -2.0f);
    const Vector3 along = platform::Normalized(Vector3(0.0f, 7.0f, -4.0f));
    // The cross product with a unit vector has the length of the distance from the line, so this
    // checks the direction without fixing how far in front of the wall the camera stands.
    EXPECT_LT(glm::length(glm::cross(at - Vector3(0.0f, 1.0f, 0.0f), along)), kNear)
        << "on the line from the pivot to the view";
}

TEST_F(ChaseCamera, EnabledWithoutATargetItHoldsAndSaysSo) {
    chase->target = nullptr;
    placeCamera({1.0f, 2.0f, 3.0f}, 0.0f);
    step(3);
    EXPECT_EQ(cameraObject->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    // Three frames ran without a target, yet the message is logged once, not once a frame.
    EXPECT_EQ(platform::Log::countContaining("VehicleCamera: enabled without a target"), 1u);
}

}  // namespace
