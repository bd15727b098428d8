/*
 * Checks where interface rectangles land on screen by comparing layout results with values worked
 * out by hand. Most tests build objects under a canvas, set the shared screen size if needed, run
 * ui.layout() and then read screenRect() or isLaidOut(). These results belong to the latest pass,
 * so layout has to run again after a change of size or active state. Anchors and positions count y
 * upwards in canvas units, while the resulting rectangles count y downwards in pixels. The
 * CanvasScale tests need no layout pass: they ask the canvas for its scale factor directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace platform;
using namespace platform::ui;

// The tolerance is a hundredth of a pixel, enough for float rounding in the scale. The text in
// what names the object and screen, since the calls run inside loops where the line alone would
// not tell which case failed.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// The scale is written out here instead of being asked of the canvas, so a wrong scale factor
// cannot cancel itself out in the comparison. For 1024 x 768 it comes to about 0.924.
struct ScreenCase {
    int width;
    int height;
    float scale;  // pixels per reference unit with width and height matched half and half
};

// 1280 × 720 is the reference; 1920 × 1080 scales by 1.5; 1024 × 768 (4:3) by the geometric
// mean of its width ratio 0.8 and height ratio 768 / 720.
const ScreenCase kScreens[] = {
    {1280, 720, 1.0f},
    {1920, 1080, 1.5f},
    {1024, 768, std::sqrt(0.8f * 768.0f / 720.0f)},
};

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. The pivot
// is the point of the rectangle that anchoredPosition places. Expected is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // The expected screen rectangle for a screen W × H at scale s.
    Rect (*expected)(float W, float H, float s);
};

const AnchorCase kAnchors[] = {
    {"stretched with a 10-unit margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -20},
     {0, 0},
     [](float W, float H, float s) {
         // A sizeDelta of -20 shrinks the full span by 20 units, and the centred pivot splits that
         // into 10 on each side. On 1920 x 1080 the result is {15, 15, 1890, 1050}.
         return Rect{10 * s, 10 * s, W - 20 * s, H - 20 * s};
     }},
    {"top-left corner, 20 in and 30 down",
     {0, 1},
     {0, 1},
     {0, 1},
     {200, 100},
     {20, -30},
     [](float, float, float s) {
         // The position of -30 points down in canvas units and so becomes +30 * s on screen. At
         // scale 1.5 the result is {30, 45, 300, 150}.
         return Rect{20 * s, 30 * s, 200 * s, 100 * s};
     }},
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {300, 120},
     {0, 0},
     [](float W, float H, float s) {
         // Half of the 300 x 120 size is taken off the screen centre. On 1280 x 720 that puts the
         // corner at (490, 300).
         return Rect{W / 2 - 150 * s, H / 2 - 60 * s, 300 * s, 120 * s};
     }},
    {"bottom-right corner, 8 in",
     {1, 0},
     {1, 0},
     {1, 0},
     {64, 64},
     {-8, 8},
     [](float W, float H, float s) {
         // The 72 is the size of 64 plus the inset of 8, measured back from the right and bottom
         // edges. On 1280 x 720 the corner is at (1208, 648).
         return Rect{W - 72 * s, H - 72 * s, 64 * s, 64 * s};
     }},
    {"a bar stretched along the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 50},
     {0, 0},
     [](float W, float, float s) {
         // The x anchors span the parent and the width delta is 0, so the width is W without the
         // scale. The height has no span and is purely 50 scaled units.
         return Rect{0, 0, W, 50 * s};
     }},
};

class LayoutTest : public ui_testing::UiFixture {};

TEST_F(LayoutTest, AnchorsPlaceRectanglesOnEveryScreenSize) {
    GameObject& canvas = makeCanvas("Canvas");
    for (const AnchorCase& a : kAnchors) {
        // The rectangles are made once and laid out again for each screen size, so values kept
        // from the previous size would show up as failures. They are found again by name, so the
        // names in the table must differ.
        makeRect(canvas, a.name, a.anchorMin, a.anchorMax, a.sizeDelta, a.anchoredPosition,
                 a.pivot);
    }
    for (const ScreenCase& s : kScreens) {
        screen.width = s.width;
        screen.height = s.height;
        ui.layout();
        for (const AnchorCase& a : kAnchors) {
            const auto* rect = world.Find(a.name)->GetComponent<RectTransform>();
            expectRect(
                rect->screenRect(),
                a.expected(static_cast<float>(s.width), static_cast<float>(s.height), s.scale),
                std::string(a.name) + " on " + std::to_string(s.width) + "x" +
                    std::to_string(s.height));
        }
    }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInsideTheirParent) {
    GameObject& canvas = makeCanvas("Canvas");
    RectTransform& panel = makeRect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    // With no sizeDelta the child takes its size from the anchors: half of the 400 width and all
    // of the 200 height. Its left edge is therefore the panel's centre line, W / 2.
    makeRect(panel.gameObject(), "rightHalf", {0.5f, 0}, {1, 1}, {0, 0});
    // The panel's right edge lies 200 units right of the centre. A 20-unit square pinned there by
    // its own top-right corner starts at 200 - 20 = 180.
    makeRect(panel.gameObject(), "topRightCorner", {1, 1}, {1, 1}, {20, 20}, {0, 0}, {1, 1});
    for (const ScreenCase& s : kScreens) {
        screen.width = s.width;
        screen.height = s.height;
        ui.layout();
        const float W = static_cast<float>(s.width);
        const float H = static_cast<float>(s.height);
        const std::string on = " on " + std::to_string(s.width) + "x" + std::to_string(s.height);
        expectRect(world.Find("rightHalf")->GetComponent<RectTransform>()->screenRect(),
                   {W / 2, H / 2 - 100 * s.scale, 200 * s.scale, 200 * s.scale}, "right half" + on);
        expectRect(world.Find("topRightCorner")->GetComponent<RectTransform>()->screenRect(),
                   {W / 2 + 180 * s.scale, H / 2 - 100 * s.scale, 20 * s.scale, 20 * s.scale},
                   "top-right corner" + on);
    }
}

TEST_F(LayoutTest, ScaleOfAnObjectAppliesAboutItsPivotAndCarriesToChildren) {
    GameObject& canvas = makeCanvas("Canvas");
    // A bar 200 wide whose left edge is its pivot, shown at half its width (a shift bar).
    RectTransform& bar = makeRect(canvas, "bar", {0, 0}, {0, 0}, {200, 20}, {100, 100}, {0, 0.5f});
    bar.transform().setLocalScale({0.5f, 1.0f, 1.0f});
    // The child has no scale of its own. It fills the bar's 200 units and must come out 100 pixels
    // wide through the parent's scale.
    makeRect(bar.gameObject(), "inner", {0, 0}, {1, 1}, {0, 0});
    ui.layout();
    // The left edge is the pivot, so halving the width keeps x at 100. The vertical pivot is the
    // middle, so the top is 10 above 100, at canvas height 110, which is 720 - 110 = 610 on
    // screen.
    expectRect(bar.screenRect(), {100, 720 - 110, 100, 20}, "scaled bar");
    expectRect(world.Find("inner")->GetComponent<RectTransform>()->screenRect(),
               {100, 720 - 110, 100, 20}, "child of the scaled bar");
}

TEST_F(LayoutTest, InactiveObjectsAndTheirChildrenAreNotLaidOut) {
    GameObject& canvas = makeCanvas("Canvas");
    RectTransform& panel = makeRect(canvas, "panel", {0, 0}, {1, 1}, {0, 0});
    RectTransform& child = makeRect(panel.gameObject(), "child", {0, 0}, {1, 1}, {0, 0});
    ui.layout();
    EXPECT_TRUE(ui.isLaidOut(child));

    // Only the panel is switched off. The child keeps its own active flag, so it has to drop out
    // because of its parent.
    panel.gameObject().SetActive(false);
    ui.layout();
    EXPECT_FALSE(ui.isLaidOut(panel));
    EXPECT_FALSE(ui.isLaidOut(child));

    panel.gameObject().SetActive(true);
    ui.layout();
    EXPECT_TRUE(ui.isLaidOut(child));
}

TEST_F(LayoutTest, ADisabledCanvasLaysOutNothing) {
    GameObject& canvas = makeCanvas("Canvas");
    RectTransform& panel = makeRect(canvas, "panel", {0, 0}, {1, 1}, {0, 0});
    canvas.GetComponent<Canvas>()->setEnabled(false);
    ui.layout();
    EXPECT_FALSE(ui.isLaidOut(panel));
}

TEST_F(LayoutTest, AnObjectWithoutARectangleIsSkippedWithALogLine) {
    GameObject& canvas = makeCanvas("Canvas");
    // This object has a plain transform between the canvas and "below". The rectangle under it has
    // no parent rectangle to be placed in and is skipped as well.
    GameObject& loose = world.CreateGameObject("loose", &canvas.transform());
    RectTransform& below = makeRect(loose, "below", {0, 0}, {1, 1}, {0, 0});
    ui.layout();
    // The second pass meets the same object again. The count of 1 below shows that the message is
    // not repeated on each layout.
    ui.layout();
    EXPECT_FALSE(ui.isLaidOut(below));
    EXPECT_EQ(Log::countContaining("loose is under a canvas but has no RectTransform"), 1u);
}

struct ScaleCase {
    CanvasScaleMode mode;
    float match;
    int width, height;
    float expected;
};

TEST(CanvasScale, FollowsTheScreenAsConfigured) {
    // At 2560 x 360 the width ratio is 2 and the height ratio 0.5. A match of 0.5 must give sqrt(2
    // * 0.5) = 1, where a plain average would give 1.25. A match of 0 takes the width ratio alone
    // and 1 the height ratio alone.
    const ScaleCase cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1280, 720, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, 2560, 1440, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, 2560, 360, 1.0f},  // twice as wide, half high
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, 2560, 360, 2.0f},  // width only
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 2560, 360, 0.5f},  // height only
        {CanvasScaleMode::ConstantPixelSize, 0.5f, 2560, 1440, 1.0f},
    };
    World world;
    // No reference resolution is set, so the expected numbers rest on the canvas default of 1280 x
    // 720. Changing that default breaks this table.
    auto& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
    for (const ScaleCase& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactorFor(c.width, c.height), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScale, ANonPositiveReferenceFallsBackToOneWithALogLine) {
    Log::clear();
    World world;
    auto& canvas = world.CreateGameObject("HudCanvas").AddComponent<Canvas>();
    // One bad dimension is enough for the fallback. Dividing 1920 by 0 would give an infinite
    // ratio and spoil the whole layout, so the factor must be exactly 1 even though the height is
    // usable.
    canvas.referenceResolution = {0.0f, 720.0f};
    EXPECT_EQ(canvas.scaleFactorFor(1920, 1080), 1.0f);
    EXPECT_TRUE(Log::contains("Canvas HudCanvas: referenceResolution is not positive"));
}

}  // namespace
