#include <gtest/gtest.h>

#include "platform/kits/TouchControlDrawing.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/kits/TouchFixture.h"

namespace {

using kits_testing::TouchFixture;

// The interface's vertex count measures what the on-screen controls drew in a frame.
class TouchDrawing : public TouchFixture {
  protected:
    TouchDrawing() {
        ui = &platform::ui::UiSystem::install(world);
        ui->addScreenLayer([this](platform::ui::Painter& painter) {
            platform::drawTouchControls(world, painter);
        });
    }

    std::size_t drawnAfterAFrame() {
        frame();
        frame();  // the count is of the last finished frame
        return ui->lastFrameVertices();
    }

    void hideAllBut(int shown) {
        for (int i = 0; i < controller->zoneCount(); ++i) {
            controller->setHidden(i, i != shown);
        }
    }

    platform::ui::UiSystem* ui = nullptr;
};

TEST_F(TouchDrawing, OnlyShownDrawnZonesOfEnabledControllersAreDrawn) {
    hideAllBut(-1);
    const std::size_t nothing = drawnAfterAFrame();

    hideAllBut(1);  // the Fire1 button
    const std::size_t oneButton = drawnAfterAFrame();
    EXPECT_GT(oneButton, nothing);

    controller->zone(1)->drawn = false;  // still takes touches, but is not drawn
    EXPECT_EQ(drawnAfterAFrame(), nothing);

    hideAllBut(0);  // the Move joystick
    EXPECT_GT(drawnAfterAFrame(), nothing);
    controller->setEnabled(false);
    EXPECT_EQ(drawnAfterAFrame(), nothing);
}

}  // namespace
