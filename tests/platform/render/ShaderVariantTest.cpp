// Lit program variants: which parts a material's draw gets, and one program slot per choice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/ShaderVariant.h"

namespace {

using namespace platform;

// The expected braces run skinned, textured, lit, shadowed, fog code, which is not the order of
// the inputs before them. An unlit material loses the shadowed part even with a shadow map at
// hand, so its variant is the same whether shadows are on or off.
TEST(ShaderVariant, MaterialsGetTheirPartsAndUnlitSurfacesNeverReadTheShadowMap) {
    struct Case {
        const char* what;
        bool unlit, hasTexture, skinned, shadows;
        LitVariant expected;
    };
    const Case cases[] = {
        {"lit, shadowed", false, false, false, true, {false, false, true, true, 2}},
        {"lit, no shadow map", false, false, false, false, {false, false, true, false, 2}},
        {"unlit under shadows", true, false, false, true, {false, false, false, false, 2}},
        {"textured figure", false, true, true, true, {true, true, true, true, 2}},
        {"unlit textured", true, true, false, false, {false, true, false, false, 2}},
    };
    for (const Case& c : cases) {
        Material m;
        m.unlit = c.unlit;
        EXPECT_EQ(litVariantFor(m, c.hasTexture, c.skinned, c.shadows, 2), c.expected) << c.what;
    }
}

// Four flags and four fog codes make 64 variants, among them shadowed but unlit, which the
// material cases above do not yield. Indices kept between 0 and kCount, with kCount distinct ones,
// leave no slot unused; as many distinct define texts mean no two slots hold the same program.
TEST(ShaderVariant, EveryCombinationHasItsOwnSlotAndDefines) {
    std::set<int> indices;
    std::set<std::string> defines;
    for (int bits = 0; bits < 16; ++bits) {
        for (int fog = 0; fog < 4; ++fog) {
            const LitVariant v{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                               fog};
            EXPECT_GE(v.index(), 0);
            EXPECT_LT(v.index(), LitVariant::kCount);
            indices.insert(v.index());
            defines.insert(v.defines());
        }
    }
    EXPECT_EQ(indices.size(), static_cast<std::size_t>(LitVariant::kCount));
    EXPECT_EQ(defines.size(), static_cast<std::size_t>(LitVariant::kCount));

    const LitVariant shadowedFog{false, true, true, true, 3};
    const std::string d = shadowedFog.defines();
    EXPECT_NE(d.find("#define TEXTURED\n"), std::string::npos);
    EXPECT_NE(d.find("#define SHADOWED\n"), std::string::npos);
    EXPECT_NE(d.find("#define FOG_MODE 3\n"), std::string::npos);
    EXPECT_EQ(d.find("SKINNED"), std::string::npos);
}

// The enabled flag is looked at before the mode: Linear gives 0 with fog off and 1 with it on.
// These are the codes 0 to 3 that FOG_MODE carries.
TEST(ShaderVariant, FogCodesFollowTheModeAndOffIsZero) {
    EXPECT_EQ(fogCode(false, FogMode::Linear), 0);
    EXPECT_EQ(fogCode(true, FogMode::Linear), 1);
    EXPECT_EQ(fogCode(true, FogMode::Exponential), 2);
    EXPECT_EQ(fogCode(true, FogMode::ExponentialSquared), 3);
}

}  // namespace
