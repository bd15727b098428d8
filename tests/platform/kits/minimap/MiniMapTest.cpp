/*
 * Checks the minimap from its arithmetic up to what it draws. The projection and ground-rectangle
 * tests need no world: they map known points and compare the results. The view test counts the
 * vertices of finished UI frames, taking the difference from an empty map as the size of one icon.
 * The backdrop test steps a bare world frame by frame, because its camera has to be switched on
 * for one render and off again in the next frame.
 */
#include <gtest/gtest.h>

#include "platform/kits/minimap/MapProjection.h"
#include "platform/kits/minimap/MiniMapBackdrop.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/kits/minimap/MiniMapView.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Vector2;
namespace minimap = platform::minimap;

// The tolerance absorbs the rounding of sines and cosines at headings such as 90 and 180 degrees.
void expectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(MapProjection, TheHeadingPointsUpAndScreenPointsGoBackToTheirGround) {
    struct Case {
        float heading;
        Vector2 ahead;  // the ground point 10 m along the heading from the centre
    };
    // Heading 0 looks along +y on the ground and 90 along +x, so the angle runs clockwise as on a
    // compass. From centre (5, 7), 10 m at heading 90 gives (15, 7).
    for (const Case c : {Case{0.0f, {5.0f, 17.0f}}, Case{90.0f, {15.0f, 7.0f}},
                         Case{180.0f, {5.0f, -3.0f}}, Case{-90.0f, {-5.0f, 7.0f}}}) {
        SCOPED_TRACE(c.heading);
        minimap::MapProjection p;
        p.centre = {5.0f, 7.0f};
        p.headingUp = c.heading;
        p.metresPerPixel = 0.5f;
        // 10 m at 0.5 m per pixel is 20 px, negative because screen y grows downwards. The answer
        // is the same for all headings, as the map turns beneath a fixed up direction.
        expectNear(p.toScreen(c.ahead), {0.0f, -20.0f});  // straight up, 20 px
        // Both round trips are run, from ground to screen and back and the reverse, so an error in
        // one direction cannot hide in the other.
        expectNear(p.toGround({13.0f, 4.0f}), p.toGround(p.toScreen(p.toGround({13.0f, 4.0f}))));
        expectNear(p.toScreen(p.toGround({13.0f, 4.0f})), {13.0f, 4.0f});
    }
}

TEST(MapProjection, TheBackdropPutsNorthAtTheTopAndWestOnTheLeft) {
    minimap::GroundRect area{{-100.0f, -50.0f}, {100.0f, 150.0f}};
    // The area is 200 m each way, so u = (x + 100) / 200 and v = (150 - y) / 200. The largest y,
    // the north edge, is v = 0, the top row of the picture.
    expectNear(area.uvOf({-100.0f, 150.0f}), {0.0f, 0.0f});
    expectNear(area.uvOf({100.0f, -50.0f}), {1.0f, 1.0f});
    expectNear(area.uvOf({0.0f, 50.0f}), {0.5f, 0.5f});
}

// A round map view 200 px across over 100 m (a view camera of size 50) at the origin.
class MapView : public testing_support::WorldFixture {
  protected:
    MapView() {
        ui = &platform::ui::UiSystem::install(world);
        platform::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<platform::ui::RectTransform>().stretch();
        auto& c = canvas.AddComponent<platform::ui::Canvas>();
        // Keeps one canvas unit equal to one pixel, so that the 200 below is 200 px whatever the
        // screen size.
        c.scaleMode = platform::ui::CanvasScaleMode::ConstantPixelSize;
        platform::GameObject& object = world.CreateGameObject("MiniMap", &canvas.transform());
        object.AddComponent<platform::ui::RectTransform>().sizeDelta = {200.0f, 200.0f};
        view = &object.AddComponent<minimap::MiniMapView>();
        platform::GameObject& eye = world.CreateGameObject("MiniMapCamera");
        // A quarter turn about X makes the camera look straight down at the ground.
        eye.transform().setRotation(platform::Euler(90.0f, 0.0f, 0.0f));
        auto& camera = eye.AddComponent<platform::Camera>();
        // An orthographic size is half the visible height: 50 covers 100 m, or 0.5 m per pixel
        // over 200 px.
        camera.orthographicSize = 50.0f;
        // The view takes its settings from this camera, which draws nothing itself while it is
        // off.
        camera.setEnabled(false);
        view->view = &camera;
    }

    // Each call creates a separate active object; the world owns it, so the returned reference may
    // be used until the world is gone.
    minimap::MiniMapIcon& icon(platform::Vector3 at) {
        platform::GameObject& object = world.CreateGameObject("Icon");
        object.transform().setPosition(at);
        return object.AddComponent<minimap::MiniMapIcon>();
    }

    std::size_t verticesDrawn() {
        step(2);  // the count is of the last finished frame
        return ui->lastFrameVertices();
    }

    platform::ui::UiSystem* ui = nullptr;
    minimap::MiniMapView* view = nullptr;
};

TEST_F(MapView, IconsInRangeAreDrawnFarOnesOnlyOnTheRimWhenAskedAndHiddenOnesNever) {
    // The count with no icons is the baseline from which the later ones are measured.
    const std::size_t ground = verticesDrawn();
    // About 22 m from the centre, inside the 50 m radius; the far icon at 400 m is well outside
    // it.
    minimap::MiniMapIcon& near = icon({20.0f, 0.0f, 10.0f});
    const std::size_t oneIcon = verticesDrawn();
    EXPECT_GT(oneIcon, ground);

    minimap::MiniMapIcon& far = icon({400.0f, 0.0f, 0.0f});
    EXPECT_EQ(verticesDrawn(), oneIcon);
    far.keepOnEdge = true;
    // The rim icon has to cost exactly as many vertices as the one in range, which shows that it
    // is drawn once and whole.
    EXPECT_EQ(verticesDrawn(), oneIcon + (oneIcon - ground));

    // The far icon still has keepOnEdge set, so this also shows that hiding wins over the rim.
    near.Hide();
    far.Hide();
    EXPECT_EQ(verticesDrawn(), ground);
    // In range and not hidden, but its object is inactive, which has to keep it off the map as
    // well.
    icon({-10.0f, 0.0f, 0.0f}).gameObject().SetActive(false);
    EXPECT_EQ(verticesDrawn(), ground);
}

TEST(MiniMapBackdrop, DrawsOnceAndThenLeavesItsCameraOff) {
    platform::World world;
    platform::GameObject& object = world.CreateGameObject("Backdrop");
    auto& camera = object.AddComponent<platform::Camera>();
    camera.setEnabled(false);
    auto& backdrop = object.AddComponent<minimap::MiniMapBackdrop>();
    // 400 m by 200 m. The camera's half height is therefore 100, and the texture keeps the same
    // 2:1 shape at 1024 × 512.
    backdrop.area = {{-200.0f, -100.0f}, {200.0f, 100.0f}};
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(camera.enabled());  // draws in this frame's render phase
    EXPECT_TRUE(camera.orthographic);
    EXPECT_EQ(camera.orthographicSize, 100.0f);
    EXPECT_EQ(camera.targetTexture->width(), 1024);
    EXPECT_EQ(camera.targetTexture->height(), 512);
    // Not yet reported as drawn after the first frame; that comes with the second, when the camera
    // is switched off again.
    EXPECT_FALSE(backdrop.drawn());
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(camera.enabled());
    EXPECT_TRUE(backdrop.drawn());
}

}  // namespace
