// The texels of the shadow map a box of the world can cover, as the kept city depth is
// restored only there.
#include <gtest/gtest.h>

#include "platform/render/ShadowRegion.h"

namespace {

using namespace platform;

TEST(ShadowRegion, BoxesLandOnTheirTexelsGrownByOneAndClippedToTheMap) {
    // A light looking straight down over a 100 m square centred on the origin: x to the
    // right of the map, z up it.
    const Matrix4 light = glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 200.0f) *
                          glm::lookAtLH(Vector3{0, 100, 0}, Vector3{0, 0, 0}, Vector3{0, 0, 1});
    const auto box = [](Vector3 lo, Vector3 hi) {
        Bounds b;
        b.Encapsulate(lo);
        b.Encapsulate(hi);
        return b;
    };
    struct Case {
        const char* what;
        Bounds world;
        TexelRect expected;
    };
    const Case cases[] = {
        {"nothing", Bounds{}, {}},
        {"middle 10 m", box({-5, 0, -5}, {5, 2, 5}), {459, 459, 565, 565}},
        {"over the map's corner", box({40, 0, 40}, {70, 2, 70}), {920, 920, 1024, 1024}},
        {"off the map", box({60, 0, 60}, {70, 2, 70}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shadowTexels(c.world, light, 1024), c.expected) << c.what;
    }
}

}  // namespace
