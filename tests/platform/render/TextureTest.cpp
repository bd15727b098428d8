// Pictures: PNG writing and loading, headless textures, refusals with reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// The log is shared by the whole process, so it is emptied before each test. Otherwise a line left
// by an earlier test could satisfy Log::contains or push up the count that the screenshot test
// compares with 2.
class Pictures : public ::testing::Test {
  protected:
    Pictures() { Log::clear(); }
    render_test::TempDir dir;
};

// Red grows by 40 per column and green by 60 per row, so a flipped, shifted or transposed picture
// compares unequal. The cast wraps past 255: column 7 would give 280 and be stored as 24, so
// colours stay unique only up to 7 columns and 5 rows.
std::vector<std::uint8_t> gradient(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 40),
                                     static_cast<std::uint8_t>(y * 60), 7, 255});
        }
    }
    return rgba;
}

TEST_F(Pictures, WrittenPngLoadsBackAsTheSamePixelsTopRowFirst) {
    const std::string path = dir.file("gradient.png");
    std::string error;
    ASSERT_TRUE(writePng(path, 5, 3, gradient(5, 3), error)) << error;
    const render_test::Picture picture = render_test::readPng(path);
    ASSERT_EQ(picture.width, 5);
    ASSERT_EQ(picture.height, 3);
    EXPECT_EQ(picture.rgba, gradient(5, 3));
    // Column 4 gives 4 * 40 = 160 and row 2 gives 2 * 60 = 120. With the rows upside down, green
    // would read 0 here.
    EXPECT_EQ(picture.at(4, 2).r, 160);
    EXPECT_EQ(picture.at(4, 2).g, 120);

    // Headless there is no GL: the size is known and the name is 0.
    auto texture = Texture::load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->glName(), 0u);
}

TEST_F(Pictures, RefusalsSayWhy) {
    std::string error;
    // A 4x4 RGBA picture needs 4 * 4 * 4 = 64 bytes, so 10 must be refused.
    EXPECT_FALSE(writePng(dir.file("short.png"), 4, 4, std::vector<std::uint8_t>(10), error));
    EXPECT_NE(error.find("10 bytes are not 4x4"), std::string::npos) << error;
    // Four bytes are right for one pixel, which leaves the folder that was not created as the
    // reason to fail.
    EXPECT_FALSE(writePng(dir.file("missing/dir/frame.png"), 1, 1, {1, 2, 3, 4}, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    EXPECT_EQ(Texture::load(dir.file("absent.png")), nullptr);
    EXPECT_TRUE(Log::contains("absent.png not loaded"));
    const std::string notAnImage = dir.file("text.png");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load below.
    std::ofstream(notAnImage) << "plain text";
    EXPECT_EQ(Texture::load(notAnImage), nullptr);
    EXPECT_TRUE(Log::contains("text.png not loaded"));
    // 2x2 RGBA needs 16 bytes; 15 is one short.
    EXPECT_EQ(Texture::fromPixels("odd", 2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_TRUE(Log::contains("Texture odd not made"));
}

TEST_F(Pictures, RenderTexturesWithoutGlHaveASizeAndNoName) {
    // The zero width comes back as 1, while the valid height of 64 is kept.
    RenderTexture target(0, 64);
    EXPECT_EQ(target.width(), 1);
    EXPECT_EQ(target.height(), 64);
    EXPECT_FALSE(target.Create());
    EXPECT_EQ(target.glTextureName(), 0u);
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(target.readPixels(pixels));
}

TEST_F(Pictures, HeadlessScreenshotsAreRefusedWithALogLine) {
    World world;
    Renderer& renderer = Renderer::install(world);
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(renderer.hasOutput());
    EXPECT_FALSE(renderer.captureScreenshot(dir.file("frame.png")));
    EXPECT_TRUE(Log::contains("not written: nothing is rendered (headless run)"));
    renderer.requestScreenshot(dir.file("later.png"));
    world.frame(1.0 / 60.0);
    // One line comes from the direct capture and one from the request, which has been dealt with
    // once the second frame has run.
    EXPECT_EQ(Log::countContaining("not written: nothing is rendered"), 2u);
}

}  // namespace
