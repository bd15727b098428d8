// Frames drawn by the OpenGL renderer, read back through screenshots.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;
using render_test::GlRenderWorld;
using render_test::Picture;

class RenderOutput : public GlRenderWorld {};

TEST_F(RenderOutput, RedBoxInFrontOfTheCameraShowsRedAgainstTheSky) {
    addCamera({0, 0, 0});
    addBox({0, 0, 5});
    const Picture picture = renderPicture();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    const auto box = picture.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    const auto sky = picture.at(8, 4);
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(sky.b, sky.r + 50);
}

}  // namespace
