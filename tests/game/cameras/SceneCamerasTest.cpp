/*
 * Steps three small camera components and compares their pose with worked-out figures: a blend
 * towards a viewpoint, free flight by keys and dragging, and turning to face a target. The
 * fixture's Input-phase hook feeds the held keys and then onInput on each frame, so tests change
 * the input by assigning those members between steps. The key flight tests also set the world's
 * real-time clock by hand, because that clock and not the step length decides how far the camera
 * flies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/cameras/CameraFlyController.h"
#include "game/cameras/LookAtHead.h"
#include "game/cameras/MainMenuCamera.h"
#include "tests/game/cameras/CameraFixture.h"

using platform::KeyCode;
using platform::Vector3;

namespace {

constexpr float kNear = 1e-3f;

float distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

class SceneCameras : public camera_test::CameraFixture {
  protected:
    SceneCameras() {
        world.addHook(platform::FramePhase::Input, [this] {
            // The hook only presses keys. A key taken out of the list stays down until the test
            // releases it.
            for (const KeyCode key : held) {
                input->setKey(key, true);
            }
            if (onInput) {
                onInput(*input);
            }
        });
    }

    std::vector<KeyCode> held;                      // keys held on every frame
    std::function<void(platform::Input&)> onInput;  // more input, once per frame
};

TEST_F(SceneCameras, MenuCameraClosesAShareOfTheGapEachFrameAndLandsOnALongOne) {
    platform::GameObject& viewpoint = world.CreateGameObject("Viewpoint");
    viewpoint.transform().SetPositionAndRotation({6.0f, 0.0f, 0.0f},
                                                 platform::Euler(0.0f, 90.0f, 0.0f));
    auto& menu = cameraObject->AddComponent<game::MainMenuCamera>();
    menu.target = &viewpoint.transform();

    // The share of the gap is speed times frame time. With the speed left as it is, that is 1/60
    // of 6 m, or 0.1 m.
    step(1, 1.0 / 60.0);
    EXPECT_NEAR(cameraObject->transform().position().x, 6.0f / 60.0f, kNear);

    // 0.3 s at speed 4 asks for more than the whole gap: the blend stops on the viewpoint.
    menu.speed = 4.0f;
    step(1, 0.3);
    EXPECT_LT(distance(cameraObject->transform().position(), {6.0f, 0.0f, 0.0f}), kNear);
    EXPECT_TRUE(platform::Approximately(cameraObject->transform().rotation(),
                                        viewpoint.transform().rotation()));
}

TEST_F(SceneCameras, FlyCameraMovesByHeldKeysOnRealTime) {
    struct Case {
        std::vector<KeyCode> keys;
        double elapsed;
        Vector3 moved;  // the camera faces +z
    };
    // The base speed is 4 m/s and shift doubles it. Opposite keys cancel, and each axis moves at
    // full speed on a diagonal: A with Space for 0.5 s gives 2 m both ways.
    const Case cases[] = {
        {{KeyCode::W}, 1.0, {0.0f, 0.0f, 4.0f}},
        {{KeyCode::W, KeyCode::S}, 1.0, {0.0f, 0.0f, 0.0f}},
        {{KeyCode::Up, KeyCode::LeftShift}, 1.0, {0.0f, 0.0f, 8.0f}},
        {{KeyCode::A, KeyCode::Space}, 0.5, {-2.0f, 2.0f, 0.0f}},  // a hitch moves it at once
        {{KeyCode::Right, KeyCode::C}, 0.25, {1.0f, -1.0f, 0.0f}},
    };
    double now = 0.0;
    // The clock stands at 0 and one frame has passed before the component is added, so the first
    // case measures its whole second.
    world.setRealtimeSinceStartup(now);
    step();
    cameraObject->AddComponent<game::CameraFlyController>();
    for (const Case& c : cases) {
        // Keys of the previous case are released first; otherwise W would still push forward in
        // the later cases.
        for (const KeyCode key : held) {
            input->setKey(key, false);
        }
        held = c.keys;
        const Vector3 before = cameraObject->transform().position();
        now += c.elapsed;
        world.setRealtimeSinceStartup(now);
        step();
        EXPECT_LT(distance(cameraObject->transform().position() - before, c.moved), kNear)
            << "case with " << c.keys.size() << " keys over " << c.elapsed << " s";
    }
}

TEST_F(SceneCameras, FlyCameraFliesOnWhileTheGameIsPaused) {
    world.setTimeScale(0.0f);
    world.setRealtimeSinceStartup(0.0);
    step();
    cameraObject->AddComponent<game::CameraFlyController>();
    held = {KeyCode::W};
    // Half a real second at 4 m/s gives 2 m, although a time scale of 0 stops game time.
    world.setRealtimeSinceStartup(0.5);
    step();
    EXPECT_NEAR(cameraObject->transform().position().z, 2.0f, kNear);
}

TEST_F(SceneCameras, RightDragTurnsAFullCircleAcrossTheScreenAndPitchesUpWhenDraggedUp) {
    cameraObject->AddComponent<game::CameraFlyController>();
    onInput = [](platform::Input& in) {
        in.setPointer(100.0f, 400.0f);
        in.setPointerButton(1, true);
    };
    step();
    // Half the width to the right and an eighth of the height up (top-left y falls).
    onInput = [](platform::Input& in) { in.setPointer(740.0f, 310.0f); };
    // The pointer moves 640 pixels right and 90 up with the button still down from the first
    // frame. Half the width turns 180 degrees and an eighth of the height pitches 45, so the
    // camera looks back and up.
    step();
    const Vector3 forward = cameraObject->transform().forward();
    EXPECT_LT(distance(forward, platform::Normalized({0.0f, 1.0f, -1.0f})), kNear);
}

TEST_F(SceneCameras, LookAtHeadFacesItsTargetEveryFrame) {
    platform::GameObject& head = world.CreateGameObject("Head");
    platform::GameObject& target = world.CreateGameObject("Target");
    target.transform().setPosition({3.0f, 0.0f, 4.0f});
    head.AddComponent<game::LookAtHead>().target = &target.transform();
    step();
    // The head sits at the origin, and (3, 0, 4) has length 5, hence (0.6, 0, 0.8).
    EXPECT_LT(distance(head.transform().forward(), {0.6f, 0.0f, 0.8f}), kNear);
    target.transform().setPosition({0.0f, 0.0f, -2.0f});
    step();
    EXPECT_LT(distance(head.transform().forward(), {0.0f, 0.0f, -1.0f}), kNear);
}

}  // namespace
