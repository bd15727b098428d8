// Quality presets: cheap parts at once, the resolution only with expensive changes.
#include <gtest/gtest.h>

#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// Checks how the renderer takes up the screen's quality level, frame by frame in a headless world.
// Tests write the level and the applyExpensiveChanges flag on the screen, step once, and read back
// what the renderer now uses.
class Quality : public render_test::HeadlessRenderWorld {};

TEST_F(Quality, PresetsRiseFromLowToHigh) {
    EXPECT_LT(qualityPreset(0).drawDistance, qualityPreset(1).drawDistance);
    EXPECT_LT(qualityPreset(1).drawDistance, qualityPreset(2).drawDistance);
    // Level 1 is left open here: only the two ends have a fixed shadow setting.
    EXPECT_FALSE(qualityPreset(0).shadows);
    EXPECT_TRUE(qualityPreset(2).shadows);
    EXPECT_LT(qualityPreset(0).resolutionScale, qualityPreset(2).resolutionScale);
    // Levels outside 0..2 read as the nearest preset.
    EXPECT_EQ(&qualityPreset(-3), &qualityPreset(0));
    // The addresses are compared, so an outside level must return the very same preset object, not
    // an equal copy.
    EXPECT_EQ(&qualityPreset(7), &qualityPreset(2));
}

TEST_F(Quality, CheapPartsFollowTheLevelAtOnceAndTheResolutionWaitsForExpensiveChanges) {
    step();
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), qualityPreset(2).resolutionScale);
    EXPECT_FALSE(screen->applyExpensiveChanges) << "the renderer clears the flag once applied";

    screen->qualityLevel = 0;
    step();
    EXPECT_FLOAT_EQ(renderer->quality().drawDistance, qualityPreset(0).drawDistance);
    EXPECT_FALSE(renderer->quality().shadows);
    // Still the old scale, although the draw distance and shadows changed in this same frame. The
    // check can tell the two apart because presets 0 and 2 differ in scale.
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), qualityPreset(2).resolutionScale);

    screen->applyExpensiveChanges = true;
    step();
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), qualityPreset(0).resolutionScale);
    EXPECT_FALSE(screen->applyExpensiveChanges);
}

}  // namespace
