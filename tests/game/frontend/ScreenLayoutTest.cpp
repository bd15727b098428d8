/*
 * Checks two layout components on screens of several sizes: one places an object by the shape of
 * the screen, the other scales a canvas to fit. Each case writes its size into the screen service,
 * steps once so that the component takes it up, and then reads the result. A single object goes
 * through the cases in turn, so reacting to a change is tested along with the first placement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/frontend/CanvasFit.h"
#include "game/frontend/ScreenShapePlacement.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "tests/support/GameFixture.h"

namespace {

using platform::Vector3;

class ScreenLayout : public testing_support::GameFixture {
  protected:
    void screenOf(int width, int height) {
        screen.width = width;
        screen.height = height;
    }
    platform::Screen& screen = world.services().emplace<platform::Screen>();
};

TEST_F(ScreenLayout, AnObjectTakesThePlaceForTheScreensShapeAndFollowsAChange) {
    auto& object = world.CreateGameObject("Item");
    auto& placement = object.AddComponent<game::ScreenShapePlacement>();
    placement.landscape = {0.55f, -0.1f, 3.0f};
    placement.portrait = {0.0f, 1.1f, 6.5f};
    // A quarter turn about y, plainly different from the identity, so it shows whether the
    // portrait rotation was applied.
    const platform::Quaternion turned = platform::Euler(0.0f, 90.0f, 0.0f);
    const struct {
        int width, height;
        // When false, only the position may change, and the upright 720x1280 row still expects the
        // identity.
        bool placesRotation;
        Vector3 position;
        platform::Quaternion rotation;
    } cases[] = {
        {1280, 720, false, {0.55f, -0.1f, 3.0f}, platform::kIdentity},
        {720, 1280, false, {0.0f, 1.1f, 6.5f}, platform::kIdentity},
        {720, 720, false, {0.55f, -0.1f, 3.0f}, platform::kIdentity},  // square: not upright
        {720, 1280, true, {0.0f, 1.1f, 6.5f}, turned},
        {1920, 1080, true, {0.55f, -0.1f, 3.0f}, platform::kIdentity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        placement.placesRotation = c.placesRotation;
        placement.portraitRotation = turned;
        // Clears the turn an earlier row may have left, which would otherwise fail a row that
        // expects no rotation.
        object.transform().setLocalRotation(platform::kIdentity);
        screenOf(c.width, c.height);
        step();
        EXPECT_TRUE(object.transform().localPosition() == c.position);
        EXPECT_TRUE(platform::Approximately(object.transform().localRotation(), c.rotation));
    }
}

TEST_F(ScreenLayout, ACanvasKeepsItsWholeLayoutOnScreensOfEveryShape) {
    auto& object = world.CreateGameObject("Canvas");
    auto& canvas = object.AddComponent<platform::ui::Canvas>();
    object.AddComponent<game::CanvasFit>();
    // The layout is 1280 by 720, and the tighter side sets the scale. For 2560x1080 the ratios are
    // 2 and 1.5, so 1.5 gives about 1707 by 720; for 800x600 the scale 0.625 gives 1280 by 960.
    const struct {
        int width, height;
    } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}, {2560, 1080}};
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
        screenOf(s.width, s.height);
        step();
        const float scale = canvas.scaleFactorFor(s.width, s.height);
        // Pixels divided by the scale give the size in layout units; the 0.01 allows for rounding.
        EXPECT_GE(s.width / scale, 1280.0f - 0.01f);
        EXPECT_GE(s.height / scale, 720.0f - 0.01f);
        // ...and no smaller than it must be: one of the two sides is filled exactly.
        EXPECT_TRUE(std::abs(s.width / scale - 1280.0f) < 0.01f ||
                    std::abs(s.height / scale - 720.0f) < 0.01f);
    }
}

}  // namespace
