/*
 * Checks how a slider limits, reports and drags its value, then the shapes that partly filled
 * images are cut to. The slider tests share a fixture that builds one slider on a canvas and
 * collects the values passed to its callback. Pointer input goes through the fixture's mouse
 * helper, which runs a frame per call, so a drag is a series of calls with the button held down.
 * The fill tests run no frames and mostly call fillFan directly, comparing its points or the area
 * they enclose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Matches the fixture's screen height. The mouse helper counts y from the top while the slider is
// placed from the bottom, so kH - 100 lands on its centre line.
constexpr float kH = 720.0f;

class SliderTest : public ui_testing::UiFixture {
  protected:
    // A slider 200 units wide from x = 100 to 300, centred at y = 100, range 0 to 100.
    SliderTest() {
        GameObject& canvas = makeCanvas("Canvas");
        RectTransform& rect = makeRect(canvas, "soundBar", {0, 0}, {0, 0}, {200, 20}, {200, 100});
        slider = &rect.gameObject().AddComponent<Slider>();
        slider->setRange(0.0f, 100.0f);
        // Connected after the range is set, so nothing done during set-up can reach the list.
        slider->onValueChanged = [this](float v) { reported.push_back(v); };
    }
    Slider* slider = nullptr;
    std::vector<float> reported;
};

TEST_F(SliderTest, ValuesAreClampedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // A reversed range such as 100 to 0 clamps between the same two ends. A whole number must also
    // lie inside the range: with 0.5 to 2.5, setting 9 gives 2, because 3 would be outside.
    const Case cases[] = {
        {0, 100, false, -5, 0},        {0, 100, false, 250, 100},
        {0, 100, false, 42.5f, 42.5f}, {0, 100, true, 2.4f, 2},
        {0, 100, true, 2.6f, 3},       {100, 0, false, 120, 100},
        {100, 0, false, -1, 0},        {0.5f, 2.5f, true, 0.6f, 1},
        {0.5f, 2.5f, true, 9, 2},      {-10, 10, false, std::numeric_limits<float>::infinity(), 10},
    };
    for (const Case& c : cases) {
        // One slider serves the whole table, so rounding is switched off first; otherwise the
        // previous row's mode would still apply while the range changes.
        slider->setWholeNumbers(false);
        slider->setRange(c.min, c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.expected)
            << "range " << c.min << ".." << c.max << (c.whole ? " whole" : "") << ", set " << c.set;
    }
}

TEST_F(SliderTest, NotANumberIsRefusedWithALogLine) {
    slider->setValue(30);
    // NaN compares false with both ends of a range, so it needs its own check; the earlier 30 has
    // to survive.
    slider->setValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 30);
    EXPECT_TRUE(logged("Slider soundBar: a value that is not a number was refused"));
}

TEST_F(SliderTest, ChangesAreReportedOnceAndOnlyWhenTheValueMoves) {
    slider->setValue(40);
    slider->setValue(40);
    // Moves the value silently, so 50 is missing from the list, while the range change below does
    // report its 30.
    slider->SetValueWithoutNotify(50);
    slider->setRange(0, 30);  // brings 50 down to 30
    EXPECT_EQ(reported, (std::vector<float>{40, 30}));
}

TEST_F(SliderTest, APointerDragsTheValue) {
    mouse(150, kH - 100, true);  // a quarter along the track
    EXPECT_FLOAT_EQ(slider->value(), 25);
    mouse(250, kH - 100, true);  // held and moved to three quarters
    EXPECT_FLOAT_EQ(slider->value(), 75);
    mouse(900, kH - 400, true);  // far past the end, off the slider
    EXPECT_FLOAT_EQ(slider->value(), 100);
    // The release adds no report, so the list ends with one 100 although the pointer stays past
    // the end for two frames.
    mouse(900, kH - 400, false);
    mouse(150, kH - 100, false);  // moving without a press changes nothing
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_EQ(reported, (std::vector<float>{25, 75, 100}));
}

TEST_F(SliderTest, WholeNumberDragsLandOnWholeNumbers) {
    slider->setRange(0, 4);
    slider->setWholeNumbers(true);
    mouse(100 + 200 * 0.6f, kH - 100, true);  // 2.4 rounds to 2
    EXPECT_EQ(slider->value(), 2);
    mouse(100 + 200 * 0.65f, kH - 100, true);  // 2.6 rounds to 3
    EXPECT_EQ(slider->value(), 3);
}

TEST_F(SliderTest, ANonInteractableSliderIsNotDragged) {
    slider->interactable = false;
    mouse(250, kH - 100, true);
    mouse(250, kH - 100, false);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueAndTheHandlesTrackTakesTheDrag) {
    GameObject& bar = *world.Find("soundBar");
    RectTransform& fill = makeRect(bar, "fill", {0, 0}, {1, 1}, {0, 0});
    fill.gameObject().AddComponent<Image>();
    // The handle slides in a track inset by 10 units at each end.
    RectTransform& track = makeRect(bar, "handleArea", {0, 0}, {1, 1}, {-20, 0});
    RectTransform& handle = makeRect(track.gameObject(), "handle", {0, 0}, {0, 1}, {20, 0});
    handle.gameObject().AddComponent<Image>();
    slider->fillRect = &fill;
    slider->handleRect = &handle;

    slider->setValue(25);
    // Layout has to run before the rectangles are read, so that they reflect the new value.
    ui.layout();
    EXPECT_FLOAT_EQ(fill.screenRect().width, 50);
    // The track is 200 - 20 = 180 units wide and starts at 110, so a quarter puts the handle's
    // centre at 155, not at the bar's own quarter, 150.
    EXPECT_FLOAT_EQ(handle.screenRect().center().x, 110 + 180 * 0.25f);

    mouse(110 + 180 * 0.5f, kH - 100, true);  // on the track's middle
    EXPECT_FLOAT_EQ(slider->value(), 50);
    mouse(110 + 180 * 0.5f, kH - 100, false);
    ui.layout();
    EXPECT_FLOAT_EQ(handle.screenRect().center().x, 200);
}

TEST(ImageFill, FillAmountsClampToTheUnitRange) {
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.5f, 1}, {std::nanf(""), 0}};
    World world;
    auto& image = world.CreateGameObject("loadingbar").AddComponent<Image>();
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.expected) << "set " << c.set;
    }
}

// Area of a triangle fan (0, i, i + 1).
float fanArea(const std::vector<Vector2>& fan) {
    float area = 0.0f;
    // Writing the bound as i + 1 < size keeps an empty fan at area 0, where size - 1 would wrap
    // around. Taking the absolute value makes the winding irrelevant. The left quarter band gives
    // two triangles of 0.125, together 0.25.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[i] - fan[0];
        const Vector2 b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(ImageFill, BandsGrowFromTheirOrigin) {
    const auto left = fillFan(FillMethod::Horizontal, FillOrigin::Left, true, 0.25f);
    const auto right = fillFan(FillMethod::Horizontal, FillOrigin::Right, true, 0.25f);
    const auto bottom = fillFan(FillMethod::Vertical, FillOrigin::Bottom, true, 0.4f);
    // Points are in a unit square with y upwards. 0.25 and 0.75 are exact in binary, so these
    // corners can be compared for equality, while 0.4 below needs a tolerance.
    EXPECT_EQ(left, (std::vector<Vector2>{{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}));
    EXPECT_EQ(right, (std::vector<Vector2>{{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}));
    EXPECT_NEAR(fanArea(bottom), 0.4f, 1e-6f);
    EXPECT_TRUE(fillFan(FillMethod::Horizontal, FillOrigin::Left, true, 0.0f).empty());
    EXPECT_NEAR(fanArea(fillFan(FillMethod::Horizontal, FillOrigin::Left, true, 7.0f)), 1.0f,
                1e-6f);
}

TEST(ImageFill, RadialFillsSweepAFullTurnFromTheirOrigin) {
    // A quarter clockwise from the top reaches the middle of the right edge past the corner.
    const auto quarter = fillFan(FillMethod::Radial360, FillOrigin::Top, true, 0.25f);
    // Stops here on a wrong count, since the loop below indexes four points.
    ASSERT_EQ(quarter.size(), 4u);
    const Vector2 expected[] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(quarter[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(quarter[i].y, expected[i].y, 1e-6f) << i;
    }
    // Counter-clockwise from the bottom a quarter reaches the right edge too.
    const auto ccw = fillFan(FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f);
    EXPECT_NEAR(ccw.back().x, 1.0f, 1e-6f);
    EXPECT_NEAR(ccw.back().y, 0.5f, 1e-6f);
    // At every eighth of a turn the pie covers that share of the square.
    for (float amount : {0.125f, 0.375f, 0.5f, 0.875f, 1.0f}) {
        for (FillOrigin origin :
             {FillOrigin::Left, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Top}) {
            EXPECT_NEAR(fanArea(fillFan(FillMethod::Radial360, origin, true, amount)), amount,
                        1e-5f)
                << amount;
        }
    }
    EXPECT_TRUE(fillFan(FillMethod::Radial360, FillOrigin::Top, true, -1.0f).empty());
}

}  // namespace
