// Frames drawn by the OpenGL renderer, read back through screenshots.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;
using render_test::GlRenderWorld;
using render_test::Picture;

class RenderOutput : public GlRenderWorld {};

// Whether a pixel is close to a colour, each channel within `tolerance` of 255.
::testing::AssertionResult near(const Picture::Pixel& p, const Color& c, int tolerance = 12) {
    // Adding 0.5 before the cut to int rounds to the nearest value: 0.5 gives 128 and 0.8 gives
    // 204. Alpha is not compared.
    const int r = static_cast<int>(c.r * 255.0f + 0.5f);
    const int g = static_cast<int>(c.g * 255.0f + 0.5f);
    const int b = static_cast<int>(c.b * 255.0f + 0.5f);
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
        std::abs(p.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}

// A 16×16 texture: top half red, bottom half blue.
std::shared_ptr<Texture> redOverBlue() {
    // Rows are stored from the top, so the first eight, y from 0 to 7, are the red ones.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(y < 8 ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(y < 8 ? 0 : 255), 255});
        }
    }
    return Texture::fromPixels("red over blue", 16, 16, std::move(rgba));
}

TEST_F(RenderOutput, RedBoxInFrontOfTheCameraShowsRedAgainstTheSky) {
    addCamera({0, 0, 0});
    addBox({0, 0, 5});
    const Picture picture = renderPicture();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The box is lit, so its exact shade depends on the light; the limits only ask for a clear
    // red.
    const auto box = picture.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    const auto sky = picture.at(8, 4);
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(sky.b, sky.r + 50);
    // A box 1 m wide at 5 m covers about a ninth of the 60° view's height.
    EXPECT_GT(picture.at(kWidth / 2, kHeight / 2 + 6).r, 150);
    // The near face at 4.5 m reaches 0.5 / (4.5 × tan 30°) × 60, about 11.5 pixels, from the
    // centre. A point 6 pixels down is therefore on the box and one 16 down is past it.
    EXPECT_LT(picture.at(kWidth / 2, kHeight / 2 + 16).r, 150);
}

// One case in a table that runs in order on the same camera and renderer. `setUp` changes only
// what differs from the case before, so reordering or removing a case can break those after it.
struct LookCase {
    const char* name;
    std::function<void(Renderer&, Camera&)> setUp;
    Color sky;  // expected at a corner
    Color box;  // expected at the centre
};

TEST_F(RenderOutput, ClearColourSkyAndFogFollowTheCameraAndTheSettings) {
    Camera& camera = addCamera({0, 0, 0});
    MeshRenderer& box = addBox({0, 0, 40}, colors::red, {8, 8, 8});
    // Without lighting the box shows its plain colour, so the expected values can be worked out
    // exactly, with only fog altering them.
    box.material->unlit = true;
    const Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    const LookCase cases[] = {
        {"solid background colour",
         [](Renderer&, Camera& c) {
             c.clearFlags = CameraClearFlags::SolidColor;
             c.backgroundColor = colors::green;
         },
         colors::green, colors::red},
        {"sky swapped for a flat material",
         [](Renderer& r, Camera& c) {
             c.clearFlags = CameraClearFlags::Skybox;
             // This sky stays in place for both fog cases, which expect its colour in the corner.
             r.settings.skybox = makeMaterial({0.8f, 0.0f, 0.8f, 1.0f});
         },
         {0.8f, 0.0f, 0.8f, 1.0f},
         colors::red},
        {"thick fog hides the box but not the sky",
         [fogColor](Renderer& r, Camera&) {
             r.settings.fog = true;
             r.settings.fogMode = FogMode::Exponential;
             // At the box's face, 36 m away, exponential fog leaves exp(-0.5 × 36) of the box's
             // own colour, which is practically nothing.
             r.settings.fogDensity = 0.5f;
             r.settings.fogColor = fogColor;
         },
         {0.8f, 0.0f, 0.8f, 1.0f},
         fogColor},
        {"linear fog ending beyond the box leaves part of its colour",
         [](Renderer& r, Camera&) {
             // Fog is still on, with its grey colour, from the case before.
             r.settings.fogMode = FogMode::Linear;
             r.settings.fogStartDistance = 0.0f;
             // 36 / 72 mixes equal parts of red (1, 0, 0) and grey (0.5, 0.5, 0.5), which gives
             // the expected (0.75, 0.25, 0.25).
             r.settings.fogEndDistance = 72.0f;  // the box's face at 36 m: half fog
         },
         {0.8f, 0.0f, 0.8f, 1.0f},
         {0.75f, 0.25f, 0.25f, 1.0f}},
    };
    for (const LookCase& c : cases) {
        c.setUp(*renderer, camera);
        const Picture picture = renderPicture();
        // `renderPicture` returns an empty picture when the screenshot fails, and reading a pixel
        // from that would run past its data.
        ASSERT_FALSE(picture.rgba.empty()) << c.name;
        EXPECT_TRUE(near(picture.at(3, 3), c.sky)) << c.name;
        EXPECT_TRUE(near(picture.at(kWidth / 2, kHeight / 2), c.box)) << c.name;
    }
}

TEST_F(RenderOutput, TexturesShowUprightOnMeshes) {
    addCamera({0, 0, 0});
    MeshRenderer& box = addBox({0, 0, 2}, colors::white, {2, 2, 0.1f});
    box.material->mainTexture = redOverBlue();
    box.material->unlit = true;
    const Picture picture = renderPicture();
    // The face is at 1.95 m and reaches about 53 pixels above and below the centre, so 25 pixels
    // lands near the middle of each half, clear of the line where red and blue meet.
    EXPECT_TRUE(near(picture.at(kWidth / 2, kHeight / 2 - 25), colors::red));
    EXPECT_TRUE(near(picture.at(kWidth / 2, kHeight / 2 + 25), colors::blue));
}

TEST_F(RenderOutput, CameraDrawsIntoItsTargetTextureUprightAndLeavesTheScreenAlone) {
    // This camera looks away from the boxes, so the screen must stay plain black. Red, blue or
    // white in its picture would have leaked from the other camera.
    Camera& screenCamera = addCamera({0, 0, 0}, vec3::back);
    screenCamera.clearFlags = CameraClearFlags::SolidColor;
    screenCamera.backgroundColor = colors::black;
    // The different tag leaves the screen camera as the only one tagged MainCamera.
    Camera& mapCamera = addCamera({0, 0, 0}, vec3::forward, "Untagged");
    mapCamera.targetTexture = std::make_shared<RenderTexture>(64, 32);
    mapCamera.orthographic = true;
    // The size is half the view's height, so 4 m fill 32 rows, 8 rows to a metre. The red box
    // spans heights 1 to 2 and fills rows 0 to 7, the blue one fills rows 24 to 31, and white lies
    // between. Both are 8 m wide, the full width of the view.
    mapCamera.orthographicSize = 2.0f;
    mapCamera.clearFlags = CameraClearFlags::SolidColor;
    mapCamera.backgroundColor = colors::white;
    addBox({0, 1.5f, 5}, colors::red, {8, 1, 1}).material->unlit = true;
    addBox({0, -1.5f, 5}, colors::blue, {8, 1, 1}).material->unlit = true;

    const Picture picture = renderPicture();
    EXPECT_TRUE(near(picture.at(kWidth / 2, kHeight / 2), colors::black));
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(mapCamera.targetTexture->readPixels(rgba));
    // The size is asserted first because the lambda below indexes the buffer without a bounds
    // check.
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 64 + x) * 4;
        return Picture::Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_TRUE(near(at(32, 2), colors::red)) << "the top row comes first";
    EXPECT_TRUE(near(at(32, 16), colors::white));
    EXPECT_TRUE(near(at(32, 29), colors::blue));
    // OpenGL reserves 0 for no texture, so any other name means a real one stands behind the
    // target.
    EXPECT_NE(mapCamera.targetTexture->glTextureName(), 0u);
}

TEST_F(RenderOutput, ImGuiDrawDataIsDrawnOverTheSceneWithTexturesUpright) {
    addCamera({0, 0, 0});
    auto texture = redOverBlue();
    IMGUI_CHECKVERSION();
    // With no other context around, the new one becomes current, which the ImGui calls below rely
    // on.
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No platform backend fills this in here, and ImGui needs it before `NewFrame`.
    io.DisplaySize = ImVec2(static_cast<float>(kWidth), static_cast<float>(kHeight));
    // A null name keeps ImGui from reading or writing a settings file.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    // This builds the font atlas in memory, which has to happen before `NewFrame`. The pixels
    // belong to the atlas and are not freed here; putting them on the GPU is left to the renderer,
    // as checked below.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled({10, 10}, {50, 30}, IM_COL32(0, 255, 0, 255));
    // The image covers rows 60 to 100, so the texture's colours change at row 80: row 65 must be
    // red and row 95 blue.
    draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture->glName())),
                   {100, 60}, {140, 100});
    draw->AddText({10, 80}, IM_COL32(255, 255, 255, 255), "Kestrel");
    // This completes the draw lists; the renderer draws them during the step inside
    // `renderPicture`, so it has to come first.
    ImGui::Render();

    const Picture picture = renderPicture();
    EXPECT_NE(io.Fonts->TexID, ImTextureID{}) << "the font atlas was uploaded";
    // The context goes only after the frame is drawn and the font texture checked, since `io`
    // refers to data inside it. The pixel checks below need only the saved picture.
    ImGui::DestroyContext(context);
    EXPECT_TRUE(near(picture.at(30, 20), colors::green));
    EXPECT_TRUE(near(picture.at(120, 65), colors::red));
    EXPECT_TRUE(near(picture.at(120, 95), colors::blue));
    int textPixels = 0;
    for (int y = 80; y < 95; ++y) {
        for (int x = 10; x < 60; ++x) {
            textPixels += picture.at(x, y).r > 200 && picture.at(x, y).g > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20) << "font glyphs were drawn";
}

TEST_F(RenderOutput, LowerResolutionScaleStillFillsTheScreen) {
    screen->qualityLevel = 0;
    // A new quality level changes the resolution scale, which counts as an expensive change, so it
    // is allowed explicitly.
    screen->applyExpensiveChanges = true;
    addCamera({0, 0, 0});
    addBox({0, 0, 5});
    const Picture picture = renderPicture();
    // The expected scale comes from the preset itself, so retuning the preset does not break this
    // test.
    ASSERT_EQ(renderer->resolutionScale(), qualityPreset(0).resolutionScale);
    ASSERT_EQ(picture.width, kWidth);
    // The box has to be at the centre of the full picture and the sky in its corner, which a
    // smaller scene copied without stretching would not give.
    EXPECT_GT(picture.at(kWidth / 2, kHeight / 2).r, 150);
    EXPECT_GT(picture.at(8, 4).b, 150);
}

// Pixels part box, part background: the white box's edges blended by anti-aliasing.
int blendedPixels(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int r = picture.at(x, y).r;
            // With a white unlit box on black, red alone tells the shades apart: the box is near
            // 255 and the background near 0. The margins of 40 at both ends keep slightly uneven
            // plain pixels out of the count.
            count += r > 40 && r < 215 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RenderOutput, MultisamplingSmoothsEdgesAtEveryResolutionScale) {
    Camera& camera = addCamera({0, 0, 0});
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = colors::black;
    MeshRenderer& box = addBox({0, 0, 5}, colors::white, {2, 2, 2});
    box.material->unlit = true;
    // Upright edges could fall exactly between pixels and show no blending even with
    // multisampling; slanted ones cut through many pixels.
    box.transform().setEulerAngles({0.0f, 0.0f, 30.0f});  // slanted edges
    struct Case {
        int samples;
        int quality;  // 2: the scene at full size; 0: at half size, stretched
        bool smoothEdges;
    };
    for (const Case c : {Case{0, 2, false}, Case{4, 2, true}, Case{4, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, quality " << c.quality);
        // All three settings are written for each case, so no case depends on what the one before
        // left behind.
        screen->msaaSamples = c.samples;
        screen->qualityLevel = c.quality;
        screen->applyExpensiveChanges = true;
        const Picture picture = renderPicture();
        ASSERT_FALSE(picture.rgba.empty());
        EXPECT_GT(picture.at(kWidth / 2, kHeight / 2).r, 230);  // the box, resolved
        EXPECT_LT(picture.at(3, 3).r, 20);                      // the background
        // At the low quality the picture is stretched, and that alone can blend the edges, so the
        // count would say nothing about the samples.
        if (c.quality == 2) {
            const int blended = blendedPixels(picture);
            // Comparing the two truth values tests both ways: without samples there must be at
            // most 40 blended pixels, with four there must be more. The box's front face is about
            // 52 pixels along each side, so its outline runs for about 208 pixels and 40 is easily
            // passed.
            EXPECT_EQ(blended > 40, c.smoothEdges) << blended << " blended pixels";
        }
    }
    EXPECT_TRUE(Log::contains("Renderer: anti-aliasing 4x multisampling"));
}

TEST_F(RenderOutput, RequestedScreenshotIsTheFrameThatFollowsAndFailuresAreLogged) {
    addCamera({0, 0, 0});
    // No step has run yet, so there is no frame to save; the call has to report that by returning
    // false and logging it.
    EXPECT_FALSE(renderer->captureScreenshot(dir.file("early.png")));
    EXPECT_TRUE(logged("early.png not written: no frame has been shown yet"));

    const std::string path = dir.file("requested.png");
    renderer->requestScreenshot(path);
    // A request only notes the path; the file is written when the next frame is drawn.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The box is added after the request, so finding it in the picture shows that the file holds
    // the following frame and not an earlier one.
    addBox({0, 0, 5});
    step();
    const Picture picture = render_test::readPng(path);
    // A missing or unreadable file gives a picture of width 0, which stops the test here before
    // any pixel is read.
    ASSERT_EQ(picture.width, kWidth);
    EXPECT_GT(picture.at(kWidth / 2, kHeight / 2).r, 150) << "the box added this frame shows";

    // A frame does exist by now, so the missing directory is what makes this one fail.
    EXPECT_FALSE(renderer->captureScreenshot(dir.file("no/such/dir/frame.png")));
    EXPECT_TRUE(logged("frame.png not written: cannot open the file"));
}

const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

class RenderVariants : public render_test::GlRenderWorld {
  protected:
    // A sphere of more vertices than small meshes merge at, so it is drawn with its own
    // material's uniforms.
    MeshRenderer& addSphere(float x, const Color& color, bool unlit) {
        GameObject& object = world.CreateGameObject("Sphere");
        object.transform().setPosition({x, 0, 4});
        // The mesh is built anew for each sphere, and so is the material, so changing one sphere's
        // colour cannot reach the other.
        auto& r = object.AddComponent<MeshRenderer>(shareMesh(primitives::sphere(0.4f, 40, 30)),
                                                    makeMaterial(color));
        r.material->unlit = unlit;
        return r;
    }
};

TEST_F(RenderVariants, LitAndUnlitDrawsInOneFrameKeepTheirLooksAndFollowMaterialChanges) {
    addCamera({0, 0, 0});
    MeshRenderer& left = addSphere(-1.0f, colors::green, true);
    addSphere(0.0f, colors::red, false);
    // Offsets count from the centre of the middle row. A sphere at x = -1 and 4 m away appears 1 /
    // (4 × tan 30°) × 60, about 26 pixels, to the left. With a radius of 0.4 m, about 10 pixels,
    // the two spheres do not overlap.
    const auto at = [](const Picture& p, int dx) { return p.at(kWidth / 2 + dx, kHeight / 2); };

    Picture picture = renderPicture();
    EXPECT_TRUE(near(at(picture, -26), colors::green));
    const auto lit = at(picture, 0);
    EXPECT_GT(lit.r, 100);
    EXPECT_LT(lit.g, 40);
    EXPECT_LT(lit.b, 40);

    // Uniforms stay with their program between frames, so a material changed in place (the
    // only one of its program's variant here) must be sent again.
    left.material->color = kYellow;
    picture = renderPicture();
    EXPECT_TRUE(near(at(picture, -26), kYellow));
    // The other sphere must still be drawn lit and red after its neighbour's colour has changed.
    EXPECT_GT(at(picture, 0).r, 100);
}

}  // namespace

TEST_F(RenderOutput, MovingShadowsFollowTheirCastersOverTheStillCitysShadows) {
    screen->qualityLevel = 2;
    // With the sun straight overhead each shadow lies directly below its caster, so the plate at
    // (3, 3, 0) darkens the ground at (3, 0, 0).
    renderer->settings.sunDirection = {0.0f, -1.0f, 0.0f};
    // From this height and angle the casters do not cover their own shadows: the line of sight to
    // (3, 0, 0) passes height 3 at z = -3, well before the plate's edge at z = -1.
    Camera& camera = addCamera({0, 10, -10}, Normalized(Vector3{0, -1, 1}));
    // The box is 1 m thick and centred at -0.5, which puts its top, the ground, at height 0.
    MeshRenderer& ground = addBox({0, -0.5f, 0}, colors::white, {40, 1, 40});
    MeshRenderer& roof = addBox({-3, 3, 0}, colors::white, {2, 0.2f, 2});
    // Both are marked static before the batches are combined. The plate is added afterwards and
    // left unmarked, because it has to move.
    ground.isStatic = roof.isStatic = true;
    renderer->combineStaticBatches();
    MeshRenderer& plate = addBox({3, 3, 0}, colors::white, {2, 0.2f, 2});

    // Ground brightness under a point of the ground, read from the picture.
    auto groundAt = [&](const Picture& picture, const Vector3& point) {
        // Screen points count y from the bottom and pictures count rows from the top, so y is
        // turned over: a y of 0 reads row 119.
        const Vector3 s = camera.WorldToScreenPoint(point);
        return picture.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)).r;
    };
    // The changes build on each other in one world. That is why the plate, hidden and then shown
    // again, is expected at its second place and not its first.
    struct Frame {
        const char* what;
        std::function<void()> change;
        bool plateShadowHere;   // under the plate's first place
        bool plateShadowThere;  // under its second place
    };
    const Frame frames[] = {
        {"first frame", [] {}, true, false},
        {"nothing moved", [] {}, true, false},
        {"the plate moved",
         [&] {
             plate.transform().setPosition({3, 3, 6});
         },
         false, true},
        {"the plate hidden", [&] { plate.setEnabled(false); }, false, false},
        {"the plate back", [&] { plate.setEnabled(true); }, false, true},
    };
    for (const Frame& f : frames) {
        f.change();
        const Picture picture = renderPicture();
        ASSERT_FALSE(picture.rgba.empty()) << f.what;
        // This point lies under neither roof nor plate, so it gives the brightness of open ground
        // in the same picture. Measuring against it keeps the test independent of the exact light
        // level.
        const int lit = groundAt(picture, {0, 0, -4});
        // The roof never moves, so its shadow must be there in every frame, whatever the plate
        // does.
        EXPECT_LT(groundAt(picture, {-3, 0, 0}), lit - 40) << f.what << ": the roof's shadow";
        // Comparing with the expected truth value also catches a shadow that stays behind after
        // the plate has moved or been hidden.
        EXPECT_EQ(groundAt(picture, {3, 0, 0}) < lit - 40, f.plateShadowHere) << f.what;
        EXPECT_EQ(groundAt(picture, {3, 0, 6}) < lit - 40, f.plateShadowThere) << f.what;
    }
}
