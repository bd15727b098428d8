#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/cameras/PlayerCamera.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "tests/game/cameras/CameraFixture.h"

using game::GlobalConstant;
using game::PlayerCamera;
using platform::Vector3;

namespace {

constexpr float kNear = 1e-3f;

// The player at the origin, looked at from 1.6 m up; the camera behind it facing +z.
class FollowCamera : public camera_test::CameraFixture {
  protected:
    FollowCamera() {
        player = &world.CreateGameObject("Player");
        player->setTag("Player");
        cameraObject->transform().setPosition({0.0f, 1.6f, -2.4f});
        world.addHook(platform::FramePhase::Input, [this] {
            if (screenLookX) {
                input->setControlAxis("Mouse X", *screenLookX);
            }
            input->addPointerMotion(mouseMotionX, 0.0f);
        });
    }

    // The look point is 1.6 m up, the height at which the camera already stands, so a level camera
    // has no vertical way to go. The fields are set before the next step, so the first frame uses
    // them.
    PlayerCamera& addFollow() {
        auto& camera = cameraObject->AddComponent<PlayerCamera>();
        camera.targetOffset = {0.0f, 1.6f, 0.0f};
        // The mask is one bit, 1 << 8 = 256: boxes on the wall layer pull the camera in, while the
        // pedestrian and shopfront boxes on layer 0 do not.
        camera.lineOfSightMask = 1 << camera_test::kWallLayer;
        camera.ShotingCameraDistanc = 1.2f;
        camera.ShootingtargetOffset = {0.5f, 1.5f, 0.0f};
        return camera;
    }

    // A pedestrian's hit box straight ahead of the camera.
    platform::GameObject& addHuman(bool withStatus = true) {
        // The box spans z 9.5 to 10.5 and is centred on the camera's height, so a level view ray
        // along +z meets it. The shopfront used later has the same box without the tag, which
        // leaves the tag to tell them apart.
        platform::GameObject& human = addBox("Pedestrian", {0.0f, 1.6f, 10.0f}, {4, 4, 1}, 0);
        human.setTag("Human");
        if (withStatus) {
            human.AddComponent<game::StatusInGame>();
        }
        return human;
    }

    platform::GameObject* player = nullptr;
    std::optional<float> screenLookX;  // the on-screen look stick, written every frame
    float mouseMotionX = 0.0f;         // pixels the mouse moves right every frame
};

TEST(ClampAngle, WrapsOnceBeyondAFullTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Wrapping comes before clamping: 370 becomes 10 and lies within the limits, whereas clamping
    // first would give 60. An angle of 350 is inside one turn, so it is not wrapped and goes
    // straight to the upper limit.
    const Case cases[] = {
        {350.0f, -40.0f, 60.0f, 60.0f},       // a scene pitch of 350 is not read as -10
        {-370.0f, -40.0f, 60.0f, -10.0f},     // below -360: one turn added
        {370.0f, -40.0f, 60.0f, 10.0f},       // above 360: one turn taken off
        {725.0f, -1000.0f, 1000.0f, 365.0f},  // only one turn, however far out
        {-50.0f, -40.0f, 60.0f, -40.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << "angle " << c.angle;
    }
}

TEST_F(FollowCamera, StartClearsPauseFindsThePlayerAndTakesTheSceneAngles) {
    GlobalConstant::isPause = true;
    // The rotation must be set before the component starts, because that is when yaw and pitch are
    // taken from the transform.
    cameraObject->transform().setRotation(platform::Euler(350.0f, 30.0f, 0.0f));
    PlayerCamera& camera = addFollow();
    step();
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_EQ(camera.target.get(), &player->transform());
    EXPECT_NEAR(camera.yaw(), 30.0f, kNear);
    EXPECT_FLOAT_EQ(camera.pitch(), 60.0f);  // 350 clamped in the first frame
}

TEST_F(FollowCamera, PitchStopsAtItsLimitsAndOnlyLookingUpShortensTheDistance) {
    struct Case {
        float mouseY;
        float pitch;
        float distance;
    };
    // "Mouse Y" up lowers the pitch (looks up); 0.02 × 150 = 3 degrees a frame.
    const Case cases[] = {{1.0f, -40.0f, 2.5f - 40.0f / 30.0f}, {-1.0f, 60.0f, 2.5f}};
    // Below zero the pitch takes a thirtieth of itself off the distance: -40 / 30 = -1.33, so 2.5
    // shrinks to about 1.17 m. A pitch of 60 leaves the 2.5 m as they are.
    for (const Case& c : cases) {
        PlayerCamera& camera = addFollow();
        input->setAxisOverride("Mouse Y", c.mouseY);
        // Four seconds at 150 degrees a second ask for 600 degrees, enough to reach either limit
        // from any starting pitch, including the one the previous case left behind.
        stepSeconds(4.0);
        EXPECT_FLOAT_EQ(camera.pitch(), c.pitch);
        EXPECT_NEAR(camera.distance(), c.distance, 0.01f);
        // The next case puts a new PlayerCamera on the same object, so the old one is destroyed
        // and a frame is run first.
        world.Destroy(camera);
        step();
    }
}

TEST_F(FollowCamera, LookInputIsReadThroughTheControlMode) {
    struct Case {
        game::ControlMode mode;
        float engineX;
        float screenX;
        float yaw;
    };
    // 10 frames of 0.5 × 150 × 0.02 = 1.5 degrees each.
    const Case cases[] = {
        {game::ControlMode::simple, 0.5f, 0.9f, 15.0f},
        {game::ControlMode::touch, 0.0f, 0.5f, 15.0f},
        {game::ControlMode{}, 0.5f, 0.5f, 0.0f},
    };
    // The two inputs differ where it matters, so the yaw tells which one was read: in simple mode
    // the screen's 0.9 would have given 27 degrees instead of 15. The value-initialised mode reads
    // neither, and the yaw stays 0.
    for (const Case& c : cases) {
        control->controlMode = c.mode;
        input->setAxisOverride("Mouse X", c.engineX);
        screenLookX = c.screenX;
        // A new component starts from the transform's yaw; without this reset the second case
        // would begin at the 15 degrees reached by the first.
        cameraObject->transform().setRotation(platform::kIdentity);
        PlayerCamera& camera = addFollow();
        step(10);
        EXPECT_NEAR(camera.yaw(), c.yaw, kNear) << static_cast<int>(c.mode);
        world.Destroy(camera);
        step();
    }
}

TEST_F(FollowCamera, HeldLookInputTurnsByDegreesPerSecondAndTheMouseByItsMotion) {
    enum class Source { scriptedAxis, gamepadStick, touchLookPad, mouse };
    struct Case {
        Source source;
        int framesPerSecond;
        float yawAfterASecond;
    };
    // Held at 0.5: 0.5 × 150 × 0.02 per sixtieth of a second, 90 degrees a second. The mouse
    // moving 5 pixels (0.5 on the axis) every frame turns 1.5 degrees a frame, however long.
    const Case cases[] = {
        {Source::scriptedAxis, 60, 90.0f}, {Source::scriptedAxis, 25, 90.0f},
        {Source::gamepadStick, 60, 90.0f}, {Source::gamepadStick, 25, 90.0f},
        {Source::touchLookPad, 60, 90.0f}, {Source::touchLookPad, 25, 90.0f},
        {Source::mouse, 60, 90.0f},        {Source::mouse, 25, 37.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.source) << " at "
                                          << c.framesPerSecond << " frames a second");
        control->controlMode =
            c.source == Source::touchLookPad ? game::ControlMode::touch : game::ControlMode::simple;
        if (c.source == Source::scriptedAxis) {
            input->setAxisOverride("Mouse X", 0.5f);
        }
        // 0.6 on the stick is 0.5 past its dead zone.
        input->setGamepadAxis(platform::GamepadAxis::RightX,
                              c.source == Source::gamepadStick ? 0.6f : 0.0f);
        screenLookX = c.source == Source::touchLookPad ? 0.5f : 0.0f;
        mouseMotionX = c.source == Source::mouse ? 5.0f : 0.0f;
        cameraObject->transform().setRotation(platform::kIdentity);
        PlayerCamera& camera = addFollow();
        step(c.framesPerSecond, 1.0 / c.framesPerSecond);
        EXPECT_NEAR(camera.yaw(), c.yawAfterASecond, 0.01f);
        input->clearAxisOverride("Mouse X");
        world.Destroy(camera);
        step();
    }
}

TEST_F(FollowCamera, TouchModeKeepsTheSwayLastReachedInSimpleMode) {
    PlayerCamera& camera = addFollow();
    camera.xSpeed = 0.0f;  // no turning: only the sway moves the camera
    camera.ySpeed = 0.0f;
    input->setAxisOverride("Mouse Y", 1.0f);
    stepSeconds(30.0);
    // "Mouse Y" ÷ 5 = 0.2 lowers the look point (and so the level camera) to 1.4 m.
    EXPECT_NEAR(cameraObject->transform().position().y, 1.4f, 0.02f);

    // The axis drops to 0 together with the switch. A height that stays at 1.4 m shows that touch
    // mode neither follows this axis nor resets the sway.
    control->controlMode = game::ControlMode::touch;
    input->setAxisOverride("Mouse Y", 0.0f);
    stepSeconds(30.0);
    EXPECT_NEAR(cameraObject->transform().position().y, 1.4f, 0.02f);

    // Back in simple mode the axis is read again; its 0 gives no sway, and the look point returns
    // to 1.6 m.
    control->controlMode = game::ControlMode::simple;
    stepSeconds(30.0);
    EXPECT_NEAR(cameraObject->transform().position().y, 1.6f, 0.02f);
}

TEST_F(FollowCamera, AWallBehindTheLookPointPullsTheCameraInWithinAFewSmoothTimes) {
    PlayerCamera& camera = addFollow();
    stepSeconds(3.0);
    ASSERT_NEAR(cameraObject->transform().position().z, -2.4f, 0.02f);
    // The wall's face is 1 m behind the look point; the camera sits 0.1 m in front of the free
    // distance. Taken away again, the camera goes back out as quickly.
    struct Case {
        bool wall;
        float cameraZ;
    };
    const Case cases[] = {{true, -0.9f}, {false, -2.4f}};
    platform::GameObject* wall = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall ? "wall placed" : "wall gone");
        if (c.wall) {
            wall = &addBox("Wall", {0.0f, 0.0f, -1.05f}, {20.0f, 20.0f, 0.1f});
        } else {
            world.Destroy(*wall);
        }
        const float startZ = cameraObject->transform().position().z;
        // The position smoothing is critically damped over smoothTime (0.15 s): past half way
        // after one smoothTime and within 2 cm after four.
        stepSeconds(camera.smoothTime);
        if (c.wall) {
            EXPECT_NEAR(camera.AdjustLineOfSight({0.0f, 1.6f, 0.0f}, platform::vec3::back), 1.0f,
                        kNear);
        }
        const float z = cameraObject->transform().position().z;
        EXPECT_LT(std::abs(z - c.cameraZ), std::abs(startZ - c.cameraZ) / 2.0f) << z;
        stepSeconds(3.0 * camera.smoothTime);
        EXPECT_NEAR(cameraObject->transform().position().z, c.cameraZ, 0.02f);
        EXPECT_NEAR(cameraObject->transform().position().y, 1.6f, 0.02f);
    }
}

// Getting into and out of vehicles: the camera frames a tall van the player climbs into
// from outside it, and on its way back from the chase view to the player who got out it
// never passes through the car between them.
TEST_F(FollowCamera, TheCameraStaysOutOfAVehicleBodyAroundTheLookPoint) {
    const auto inside = [](const Vector3& p, const platform::GameObject& box, Vector3 size) {
        const Vector3 d = glm::abs(p - box.transform().position());
        return d.x < size.x / 2.0f && d.y < size.y / 2.0f && d.z < size.z / 2.0f;
    };
    {
        SCOPED_TRACE("climbing into a van: the look point inside its body");
        const Vector3 size{2.0f, 2.4f, 5.0f};
        platform::GameObject& van = addBox("Van", {0.0f, 1.2f, -0.5f}, size);
        cameraObject->transform().setPosition({0.0f, 1.6f, -9.0f});
        PlayerCamera& camera = addFollow();
        stepSeconds(3.0);
        const Vector3 at = cameraObject->transform().position();
        EXPECT_FALSE(inside(at, van, size)) << at.z;
        // The van's back is 3 m behind the look point; the camera stands its distance beyond.
        EXPECT_NEAR(at.z, -3.0f - camera.cameraDistance + 0.1f, 0.05f);
        world.Destroy(camera);
        world.Destroy(van);
        step();
    }
    {
        SCOPED_TRACE("out of a car: the chase camera's place lies behind the car");
        const Vector3 size{2.0f, 1.5f, 4.0f};
        platform::GameObject& car = addBox("Car", {0.0f, 0.75f, -3.2f}, size);
        cameraObject->transform().setPosition({0.0f, 1.0f, -7.0f});
        addFollow();
        for (int frame = 0; frame < 120; ++frame) {
            step();
            const Vector3 at = cameraObject->transform().position();
            ASSERT_FALSE(inside(at, car, size)) << "frame " << frame << " at z " << at.z;
        }
        EXPECT_NEAR(cameraObject->transform().position().z, -2.4f, 0.05f);
    }
}

// Back on foot, the camera goes on along the vehicle camera's last view (here a chase view
// turned to 250 degrees) instead of swinging back to before the drive.
TEST_F(FollowCamera, EnabledAgainAfterAVehicleItGoesOnFromTheViewItWasLeftIn) {
    PlayerCamera& camera = addFollow();
    stepSeconds(1.0);
    // A view tilted steeply down (a chase camera pulled in over the vehicle) is tilted back
    // up to 20 degrees.
    struct Case {
        float pitch, resumed;
    };
    for (const Case c : {Case{12.0f, 12.0f}, Case{55.0f, 20.0f}}) {
        SCOPED_TRACE(c.pitch);
        camera.setEnabled(false);
        cameraObject->transform().setRotation(platform::Euler(c.pitch, 250.0f, 0.0f));
        step();
        camera.setEnabled(true);
        stepSeconds(1.0);
        EXPECT_NEAR(camera.yaw(), 250.0f, kNear);
        EXPECT_NEAR(camera.pitch(), c.resumed, kNear);
        const Vector3 angles = cameraObject->transform().eulerAngles();
        EXPECT_NEAR(angles.y, 250.0f, 0.01f);
        EXPECT_NEAR(angles.x, c.resumed, 0.01f);
    }
}

TEST_F(FollowCamera, AimingOrATeleportIsCaughtUpWithinHalfASecond) {
    enum class Change { aim, teleport };
    for (const Change change : {Change::aim, Change::teleport}) {
        SCOPED_TRACE(change == Change::aim ? "aim" : "teleport");
        player->transform().setPosition(Vector3(0.0f));
        PlayerCamera& camera = addFollow();
        stepSeconds(5.0);
        const Vector3 before = cameraObject->transform().position();
        if (change == Change::aim) {
            GlobalConstant::shootPos = true;
        } else {
            player->transform().setPosition({12.0f, 0.0f, 5.0f});
        }
        stepSeconds(0.5);
        const Vector3 early = cameraObject->transform().position();
        stepSeconds(5.0);
        const Vector3 settled = cameraObject->transform().position();
        // The aiming distance eases in through the distance smoothing (0.2 s) and then the
        // position smoothing (smoothTime), so a sixth of it is still to come at half a second;
        // a teleport, smoothed once, is all but done.
        const float change_ = glm::length(settled - before);
        const float left = glm::length(settled - early);
        EXPECT_LT(left, (change == Change::aim ? 0.2f : 0.02f) * change_)
            << left << " m of " << change_ << " m left";
        stepSeconds(0.5);
        EXPECT_TRUE(platform::Approximately(cameraObject->transform().position(), settled));
        GlobalConstant::shootPos = false;
        world.Destroy(camera);
        step();
    }
}

TEST_F(FollowCamera, AimingFramingFollowsShootPosFrameByFrame) {
    PlayerCamera& camera = addFollow();
    step();
    // One frame with the flag set is enough to swap in ShotingCameraDistanc and
    // ShootingtargetOffset.
    GlobalConstant::shootPos = true;
    step();
    EXPECT_FLOAT_EQ(camera.cameraDistance, 1.2f);
    EXPECT_EQ(camera.targetOffset, Vector3(0.5f, 1.5f, 0.0f));

    camera.cameraDistance = 7.0f;  // whatever happened meanwhile, the saved framing returns
    GlobalConstant::shootPos = false;
    step();
    // addFollow never sets cameraDistance, so 2.5 is the component's own default, brought back in
    // place of the 7 written above.
    EXPECT_FLOAT_EQ(camera.cameraDistance, 2.5f);
    EXPECT_EQ(camera.targetOffset, Vector3(0.0f, 1.6f, 0.0f));
}

TEST_F(FollowCamera, PausedOverOrWithoutTargetTheCameraHoldsItsPose) {
    enum class Hold { pause, gameOver, targetGone };
    for (const Hold hold : {Hold::pause, Hold::gameOver, Hold::targetGone}) {
        PlayerCamera& camera = addFollow();
        // This step must come before the flags are set: starting clears isPause and looks up the
        // player, which would undo two of the three holds.
        step();
        GlobalConstant::isPause = hold == Hold::pause;
        GlobalConstant::isGameOver = hold == Hold::gameOver;
        if (hold == Hold::targetGone) {
            camera.target = nullptr;
        }
        GlobalConstant::isFireing = true;
        input->setAxisOverride("Mouse X", 1.0f);
        const Vector3 before = cameraObject->transform().position();
        step(10);
        EXPECT_EQ(cameraObject->transform().position(), before) << static_cast<int>(hold);
        EXPECT_FLOAT_EQ(camera.yaw(), 0.0f);
        EXPECT_TRUE(GlobalConstant::isFireing);  // no crosshair ray either
        // The override and the static flags would carry over into the next case and hold its
        // camera for the wrong reason.
        input->clearAxisOverride("Mouse X");
        GlobalConstant::isPause = false;
        GlobalConstant::isGameOver = false;
        world.Destroy(camera);
        step();
    }
}

TEST_F(FollowCamera, AShotOverTheSkyStaysPendingUntilTheCrosshairRestsOnAHuman) {
    PlayerCamera& camera = addFollow();
    step();
    GlobalConstant::isFireing = true;
    step(5);
    EXPECT_TRUE(GlobalConstant::isFireing);
    EXPECT_FALSE(camera.humanFront());

    // The shot is still pending, so placing a human under the crosshair is all it takes: the next
    // frame's ray hits it, uses up the shot and brings hp to 0.
    auto& status = *addHuman().GetComponent<game::StatusInGame>();
    step();
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_TRUE(camera.humanFront());
    EXPECT_EQ(status.hp, 0.0f);
    EXPECT_TRUE(logged("Human on front"));
}

TEST_F(FollowCamera, WithoutAShotACrosshairOnAHumanOnlyChangesTheCrosshair) {
    PlayerCamera& camera = addFollow();
    camera.crosshairImage = image("normal", 32, 32);
    camera.crosshairImage2 = image("human", 32, 32);
    platform::GameObject& human = addHuman();
    step();
    EXPECT_TRUE(camera.humanFront());
    EXPECT_EQ(human.GetComponent<game::StatusInGame>()->hp, 100.0f);
    ASSERT_TRUE(camera.crosshair());
    EXPECT_EQ(camera.crosshair()->texture, camera.crosshairImage2.get());

    // Anything else under the crosshair discards a shot and the human crosshair.
    world.Destroy(human);
    addBox("Shopfront", {0.0f, 1.6f, 10.0f}, {4, 4, 1}, 0);
    // This frame runs before the shot is fired, so the human is gone and the shopfront is in place
    // when the ray is cast.
    step();
    GlobalConstant::isFireing = true;
    step();
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_FALSE(camera.humanFront());
    EXPECT_EQ(camera.crosshair()->texture, camera.crosshairImage.get());
}

TEST_F(FollowCamera, AKillingShotLeavesAPooledHitEffectOnTheHumansFirstChild) {
    auto& pool = platform::ObjectPool::install(world);
    PlayerCamera& camera = addFollow();
    camera.hiteEffect.push_back(platform::Prefab(
        "Blood",
        [](platform::World& w) -> platform::GameObject& { return w.CreateGameObject("Blood"); }));
    platform::GameObject& human = addHuman();
    // The wound is the human's first child, index 0, and marks where the effect should appear: (0,
    // 1.6, 10) plus its local offset gives (0, 2.1, 9.5). The spawned effect becomes child 1.
    platform::GameObject& wound = world.CreateGameObject("Wound", &human.transform());
    wound.transform().setLocalPosition({0.0f, 0.5f, -0.5f});
    step();
    GlobalConstant::isFireing = true;
    step();
    ASSERT_EQ(pool.activeCount(), 1);
    const platform::Transform& spawned = human.transform().GetChild(1);
    // rfind with start position 0 tests for a prefix, so a suffix added to the spawned object's
    // name does not matter.
    EXPECT_EQ(spawned.gameObject().name().rfind("Blood", 0), 0u);
    EXPECT_TRUE(platform::Approximately(spawned.position(), wound.transform().position()));
    stepSeconds(1.1);
    EXPECT_EQ(pool.activeCount(), 0);  // gone after its second
}

TEST_F(FollowCamera, AHumanWithoutHitPointsIsLoggedNotFatal) {
    addFollow();
    addHuman(false);
    step();
    GlobalConstant::isFireing = true;
    step();
    // The shot is used up even though there were no hit points to take.
    EXPECT_FALSE(GlobalConstant::isFireing);
    EXPECT_TRUE(logged("has no StatusInGame"));
}

TEST_F(FollowCamera, AShotBikeRiderFellsTheBikesHitPointsThroughItsDeathController) {
    addFollow();
    platform::GameObject& bike = world.CreateGameObject("Bike");
    auto& bikeStatus = bike.AddComponent<game::StatusInGame>();
    auto& rider = addHuman(false).AddComponent<game::BikeRiderDeathController>();
    rider.status = &bikeStatus;
    step();
    GlobalConstant::isFireing = true;
    step(2);
    EXPECT_FALSE(rider.isDead) << "taken up by the controller on its next frame";
    EXPECT_EQ(bikeStatus.hp, 0.0f);
    EXPECT_FALSE(logged("has no StatusInGame")) << "a rider's hit points are the bike's";
}

TEST_F(FollowCamera, CrosshairIsCentredOnWholePixelsAndHiddenByOverlays) {
    screen->width = 1281;
    screen->height = 721;
    PlayerCamera& camera = addFollow();
    camera.crosshairImage = image("normal", 33, 21);
    camera.crosshairImage2 = image("human", 64, 64);  // the first image sets the size
    step();
    const auto draw = camera.crosshair();
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->texture, camera.crosshairImage.get());
    // (1281 - 33) / 2 = 624 and (721 - 21) / 2 = 350. The 64 pixel image would have given an x of
    // 608.5.
    EXPECT_EQ(draw->rect, (platform::ui::Rect{624.0f, 350.0f, 33.0f, 21.0f}));

    // Each flag is raised alone and lowered again. No frame runs in between, so crosshair() reads
    // the flags at the moment it is called.
    for (bool* flag : {&GlobalConstant::isGameOver, &GlobalConstant::isOnGunShopingPoint,
                       &GlobalConstant::isPause, &GlobalConstant::isguide}) {
        *flag = true;
        EXPECT_FALSE(camera.crosshair());
        *flag = false;
    }
}

}  // namespace
