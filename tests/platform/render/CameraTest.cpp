// Camera projections: screen and world points, rays, axes, the main camera.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

class CameraProjection : public render_test::HeadlessRenderWorld {};

// Compares each component on its own, so the tolerance bounds the error per axis and not the
// distance between the points.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct RoundTripCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 eulerAngles;
    // Fractions of the target. An empty initialiser leaves the default, which covers the whole
    // target.
    ViewportRect rect;
};

TEST_F(CameraProjection, ScreenAndWorldPointsRoundTripForBothProjections) {
    const RoundTripCase cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}, {}},
        {"perspective turned and moved", false, {12, 3, -40}, {20, 135, 0}, {}},
        {"perspective in a corner viewport",
         false,
         {1, 2, 3},
         {-10, 30, 0},
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"orthographic looking down", true, {100, 50, 100}, {90, 45, 0}, {}},
        {"orthographic in a strip", true, {0, 10, 0}, {30, 0, 0}, {0.0f, 0.0f, 1.0f, 0.25f}},
    };
    // x and y are pixels, z is the distance along the view axis. For the corner viewport, which
    // covers x from 640 and y from 360, the points {0, 0} and {200, 600} lie outside, so the
    // mapping has to extend past the viewport without clamping.
    const Vector3 screenPoints[] = {{640, 360, 10}, {0, 0, 1}, {1279, 719, 250}, {200, 600, 0.5f}};
    for (const RoundTripCase& c : cases) {
        Camera& camera = addCamera(c.position);
        camera.transform().setEulerAngles(c.eulerAngles);
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 20.0f;
        camera.rect = c.rect;
        for (const Vector3& s : screenPoints) {
            const Vector3 world = camera.ScreenToWorldPoint(s);
            // The tolerance grows with depth: 0.02 up to a distance of 1, but 0.02 * 250 = 5 for
            // the farthest point.
            expectNear(camera.WorldToScreenPoint(world), s, 2e-2f * std::max(1.0f, s.z),
                       std::string(c.name) + " screen → world → screen");
        }
        // Taken 30 ahead and 4 to the right, off the axis, so that a mistake in the sideways scale
        // cannot hide in the centre.
        const Vector3 worldPoint = c.position + camera.forward() * 30.0f + camera.right() * 4.0f;
        const Vector3 onScreen = camera.WorldToScreenPoint(worldPoint);
        expectNear(camera.ScreenToWorldPoint(onScreen), worldPoint, 1e-3f,
                   std::string(c.name) + " world → screen → world");
    }
}

TEST_F(CameraProjection, ScreenAxesFollowTheEngineAxes) {
    Camera& camera = addCamera({0, 0, 0});
    // An unturned camera looks along +z, so this point falls in the middle of the 1280 by 720
    // screen, and the returned z is its distance, 10.
    const Vector3 center = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(center.x, 640.0f, 1e-3f);
    EXPECT_NEAR(center.y, 360.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    // Right in the world is right on screen; up is up (screen y counts from the bottom).
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, center.x);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, center.y);
    // The top edge at distance d lies d·tan(fov/2) above the axis.
    const Vector3 top = camera.ScreenToWorldPoint({640, 720, 10});
    // Half of a 60 degree vertical field of view is 30 degrees, so the edge lies 10 * tan(30°),
    // about 5.77, above the axis.
    EXPECT_NEAR(top.y, 10.0f * std::tan(glm::radians(30.0f)), 1e-3f);
}

TEST_F(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
    Camera& camera = addCamera({5, 100, 5});
    // Pitched by 90 degrees the camera looks straight down from height 100, so points at distance
    // 100 lie on the ground, y = 0.
    camera.transform().setEulerAngles({90, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 120.0f;
    const Vector3 top = camera.ScreenToWorldPoint({640, 720, 100});
    const Vector3 bottom = camera.ScreenToWorldPoint({640, 0, 100});
    // Twice the size of 120 gives the full view height of 240.
    EXPECT_NEAR(Distance(top, bottom), 240.0f, 1e-2f);
    EXPECT_NEAR(top.y, 0.0f, 1e-3f);
    // Depth does not change where a pixel lands sideways.
    const Vector3 nearPoint = camera.ScreenToWorldPoint({100, 100, 1});
    const Vector3 farPoint = camera.ScreenToWorldPoint({100, 100, 90});
    // Looking down, the sideways axes are x and z; y is the depth and is expected to differ.
    EXPECT_NEAR(nearPoint.x, farPoint.x, 1e-3f);
    EXPECT_NEAR(nearPoint.z, farPoint.z, 1e-3f);
}

TEST_F(CameraProjection, RaysStartOnTheNearPlaneAndPassThroughThePixel) {
    Camera& camera = addCamera({3, 2, 1});
    camera.transform().setEulerAngles({10, 40, 0});
    const Ray centre = camera.ScreenPointToRay({640, 360, 0});
    expectNear(centre.direction, camera.forward(), 1e-4f, "centre ray direction");
    // The ray leaves from the near plane, not from the camera's position.
    expectNear(centre.origin, Vector3(3, 2, 1) + camera.forward() * camera.nearClipPlane, 1e-4f,
               "centre ray origin");

    const Ray corner = camera.ScreenPointToRay({100, 650, 0});
    // A point 50 units along the ray has to project back to the pixel the ray was made from.
    const Vector3 hit = corner.GetPoint(50.0f);
    const Vector3 back = camera.WorldToScreenPoint(hit);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 650.0f, 1e-2f);

    camera.orthographic = true;
    const Ray parallel = camera.ScreenPointToRay({100, 650, 0});
    // Orthographic rays are parallel, so even this off-centre pixel gives the camera's forward
    // direction.
    expectNear(parallel.direction, camera.forward(), 1e-5f, "orthographic ray direction");
}

TEST_F(CameraProjection, ViewportFollowsTheScreenOrTheTargetTexture) {
    Camera& camera = addCamera({0, 0, 0});
    camera.rect = {0.25f, 0.5f, 0.5f, 0.5f};
    // Changed after the rect was set, so the pixel rectangle must follow the current size: 0.25 *
    // 800 = 200, 0.5 * 600 = 300, 0.5 * 800 = 400.
    screen->width = 800;
    screen->height = 600;
    const PixelRect r = camera.pixelRect();
    EXPECT_FLOAT_EQ(r.x, 200.0f);
    EXPECT_FLOAT_EQ(r.y, 300.0f);
    EXPECT_FLOAT_EQ(r.width, 400.0f);
    EXPECT_FLOAT_EQ(r.height, 300.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 400.0f / 300.0f);

    camera.rect = {};
    // A target texture takes the place of the 800 by 600 screen: the aspect becomes 256 / 128 = 2
    // and the centre moves to 128, 64.
    camera.targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_FLOAT_EQ(camera.pixelRect().width, 256.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 128.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 64.0f, 1e-3f);
}

TEST_F(CameraProjection, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    // Made first on purpose: choosing by age alone, without the tag, would pick this camera.
    Camera& untagged = addCamera({0, 0, 0}, vec3::forward, "Untagged");
    Camera& first = addCamera({1, 0, 0});
    Camera& second = addCamera({2, 0, 0});
    (void)untagged;
    EXPECT_EQ(Camera::main(world), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &second);
    // The other way to be out of use: the component stays enabled but its object is inactive. The
    // untagged camera is still running here, yet it is no substitute.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
