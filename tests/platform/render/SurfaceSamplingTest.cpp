// Surface texture filtering by driver: anisotropy on graphics cards, a sharper mipmap level on
// software rasterisers, where the anisotropic filter costs the same at any level.
#include <gtest/gtest.h>

#include "platform/render/SurfaceSampling.h"

namespace {

using platform::SurfaceSampling;

TEST(SurfaceSampling, GraphicsCardsFilterAnisotropicallyAndSoftwareRasterisersSharpenInstead) {
    struct Case {
        const char* what;
        float driverMost;
        bool software;
        SurfaceSampling expected;
    };
    const Case cases[] = {
        {"card offering 16x", 16.0f, false, {8.0f, 0.0f}},
        {"card offering 4x", 4.0f, false, {4.0f, 0.0f}},
        {"card without the extension", 1.0f, false, {1.0f, 0.0f}},
        {"software rasteriser offering 16x", 16.0f, true, {1.0f, -0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::surfaceSampling(c.driverMost, c.software), c.expected) << c.what;
    }
}

}  // namespace
