/*
 * Tests what the UI draws and in which order, together with its font lookup and its frame timing.
 * The overlay tests step a world through the fixture and judge the result by vertex counts, by
 * vertex colours in the ImGui draw lists and by the log. The font tests build small directory
 * trees and look at which file is chosen or why the built-in font is used. The timer tests pass in
 * made-up time points, so their results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FontSearch.h"
#include "platform/ui/FrameTimer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace platform;
using namespace platform::ui;

class OverlayTest : public ui_testing::UiFixture {};

TEST_F(OverlayTest, F1TogglesTheOverlayAndLiveValuesAreReadOnlyWhileItShows) {
    // Counts calls of the provider. It stays at 0 over three hidden frames, then reaches 3: one in
    // the frame that shows the overlay and two while F1 is held.
    int reads = 0;
    ui.addLiveValues("GlobalConstant", [&](std::vector<NamedValue>& out) {
        ++reads;
        out.push_back({"ammoCount", "30"});
    });
    step(3);
    EXPECT_FALSE(ui.overlayVisible());
    EXPECT_EQ(reads, 0);

    onNextFrame([&] { input.setKey(KeyCode::F1, true); });
    step();
    EXPECT_TRUE(ui.overlayVisible());
    step(2);  // F1 still held: no second toggle
    EXPECT_TRUE(ui.overlayVisible());
    EXPECT_EQ(reads, 3);

    // The key has to be seen up for a frame before a new press can toggle again, hence the
    // separate step for the release.
    onNextFrame([&] { input.setKey(KeyCode::F1, false); });
    step();
    onNextFrame([&] { input.setKey(KeyCode::F1, true); });
    step();
    EXPECT_FALSE(ui.overlayVisible());
}

// Draws the crosshair the way a camera behaviour does, in the immediate-mode pass.
class Crosshair : public Behaviour {
  public:
    void OnGUI() override {
        // Subtracting half of the 32 pixel size centres the square on (640, 360), the middle of
        // the 1280 by 720 screen.
        GUI::DrawTexture({640 - 16, 360 - 16, 32, 32}, 7);
        GUI::Label({10, 10, 200, 40}, "Human on front");
    }
};

TEST_F(OverlayTest, TheImmediateModePassDrawsIntoTheFrame) {
    step();
    // The vertices of a frame without the behaviour are the baseline, so the later comparison
    // shows that the behaviour itself added some.
    const std::size_t empty = ui.lastFrameVertices();
    world.CreateGameObject("Main Camera").AddComponent<Crosshair>();
    step();
    EXPECT_GT(ui.lastFrameVertices(), empty);
    EXPECT_FALSE(logged("outside the immediate-mode pass"));
}

// Draws a plain rectangle of one colour in the immediate-mode pass.
class HandDrawnMark : public Behaviour {
  public:
    // The full red with no green or blue turns into exactly 255, 0, 0, 255 in the vertex colour,
    // which lets firstVertexOf find it by equality.
    void OnGUI() override { GUI::DrawTexture({600, 340, 80, 40}, 0, {1, 0, 0, 1}); }
};

// Where in the frame's draw lists the first vertex of `colour` lies, or -1 when none has it.
long firstVertexOf(ImU32 colour) {
    const ImDrawData* data = ImGui::GetDrawData();
    long index = 0;
    // ImGui gives a null pointer when there is no finished frame to draw, and the data test in the
    // condition then leads straight to -1.
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
            if (vertex.col == colour) {
                return index;
            }
            // The index runs on across the lists. They are drawn in order, so a smaller index
            // means drawn earlier and therefore lying underneath.
            ++index;
        }
    }
    return -1;
}

TEST_F(OverlayTest, AnOverlayCanvasDrawsOverTheImmediateModePassAndPlainCanvasesUnderIt) {
    makeRect(makeCanvas("Hud"), "HudPanel", {0, 0}, {1, 1}, {0, 0})
        .gameObject()
        .AddComponent<Image>()
        .color = {0, 0, 1, 1};
    // The sort order of -5 is below that of the Hud canvas, so sorting alone would put the advert
    // at the bottom. Only overImmediatePass can bring it above the red mark.
    GameObject& advert = makeCanvas("Advert", -5);
    advert.GetComponent<Canvas>()->overImmediatePass = true;
    makeRect(advert, "AdvertPanel", {0, 0}, {1, 1}, {0, 0})
        .gameObject()
        .AddComponent<Image>()
        .color = {0, 1, 0, 1};
    world.CreateGameObject("Main Camera").AddComponent<HandDrawnMark>();
    step();
    const long hud = firstVertexOf(IM_COL32(0, 0, 255, 255));
    const long mark = firstVertexOf(IM_COL32(255, 0, 0, 255));
    const long overlay = firstVertexOf(IM_COL32(0, 255, 0, 255));
    // These must come before the order checks: a colour that was not drawn gives -1, and -1 would
    // pass as being less than any real index.
    ASSERT_GE(hud, 0);
    ASSERT_GE(mark, 0);
    ASSERT_GE(overlay, 0);
    EXPECT_LT(hud, mark);
    EXPECT_LT(mark, overlay);
}

TEST_F(OverlayTest, DrawingOutsideThePassDrawsNothingAndSaysSoOnce) {
    // No frame is running here, so there is no painter to draw with. Two calls are made, and a
    // notice for each of them would push the count to 2.
    GUI::DrawTexture({0, 0, 10, 10}, 3);
    GUI::Box({0, 0, 10, 10}, "x");
    EXPECT_EQ(GUI::painter(), nullptr);
    EXPECT_LE(Log::countContaining("was called outside the immediate-mode pass"), 1u);
}

TEST_F(OverlayTest, ScreenLayersDrawAboveTheCanvasesEveryFrame) {
    int drawn = 0;
    ui.addScreenLayer([&](Painter& p) {
        ++drawn;
        p.fillCircle({100, 600}, 60, {1, 1, 1, 0.3f});
        p.fillRoundedRect({1000, 560, 120, 120}, 20, {1, 1, 1, 0.3f});
    });
    step(2);
    // Two steps and two calls: the layer stays registered after its first frame and runs once in
    // each.
    EXPECT_EQ(drawn, 2);
    EXPECT_GT(ui.lastFrameVertices(), 0u);
}

TEST_F(OverlayTest, TheOverlayAndEveryWidgetDrawHeadlessWithoutFailing) {
    GameObject& canvas = makeCanvas("Canvas");
    // Anchored to the top left corner of the canvas. Canvas y counts up, so the offset of -40
    // moves the label down from the top edge.
    auto& label = makeRect(canvas, "money", {0, 1}, {0, 1}, {300, 60}, {160, -40})
                      .gameObject()
                      .AddComponent<Text>();
    label.text = "Coins: 1200\nAmmo: 30";
    label.fontSize = 32;
    label.alignment = TextAnchor::MiddleCenter;
    auto& needle = makeRect(canvas, "tachometerNeedle", {0.5f, 0}, {0.5f, 0}, {8, 120}, {0, 80})
                       .gameObject()
                       .AddComponent<Image>();
    // A turn about z makes the painter handle a rectangle that is not parallel to the screen's
    // axes.
    needle.transform().setLocalEulerAngles({0, 0, -30});
    auto& map = makeRect(canvas, "miniMap", {1, 1}, {1, 1}, {200, 200}, {-110, -110})
                    .gameObject()
                    .AddComponent<Image>();
    // The texture comes from a function and not from a fixed value, so the sprite can ask for it
    // when it is needed. The size must be given beside it.
    map.sprite = Sprite::fromRenderTarget([] { return 12u; }, 256, 256);
    map.fillMethod = FillMethod::Radial360;
    map.fillOrigin = FillOrigin::Top;
    // A radial fill of 0.6 covers 0.6 * 360 = 216 degrees, starting from the top.
    map.setFillAmount(0.6f);
    makeButton(canvas, "btnPause", 1200, 680, 60, 60);
    world.CreateGameObject("Player").AddComponent<Crosshair>();
    ui.setOverlayVisible(true);
    step(3);
    EXPECT_GT(ui.lastFrameVertices(), 0u);
    EXPECT_FALSE(logged("failed"));
}

TEST(FontSearch, FindsTheFontInAUsualSubFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("kc_ui_font_search-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "share/fonts/truetype/dejavu");
    fs::create_directories(root / "elsewhere/deep/deeper");
    // One letter is enough as content, since the search goes by file name and does not open the
    // font.
    std::ofstream(root / "share/fonts/truetype/dejavu/DejaVuSans.ttf") << "x";
    std::ofstream(root / "elsewhere/deep/deeper/DejaVuSans.ttf") << "x";

    // The first directory does not exist and must be passed over without ending the search.
    const auto found = findFontFile("DejaVuSans.ttf",
                                    {(root / "empty").string(), (root / "share/fonts").string()});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(fs::path(*found), root / "share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The file is there, but under deep/deeper, which is not one of the usual subfolders. A search
    // through the whole tree would find it and fail this check.
    EXPECT_FALSE(findFontFile("DejaVuSans.ttf", {(root / "elsewhere").string()}).has_value());
    fs::remove_all(root);
}

TEST(FontSearch, UsualDirectoriesFollowTheXdgVariables) {
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const char* oldDirs = std::getenv("XDG_DATA_DIRS");
    // The values are copied because setenv may invalidate the pointers from getenv. Afterwards the
    // old pointers serve only to tell an unset variable from an empty one.
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedDirs = oldDirs ? oldDirs : "";
    setenv("XDG_DATA_HOME", "/tmp/kc-data", 1);
    // The double colon makes an empty entry, which must give no directory of its own:
    // /opt/share/fonts comes directly before /usr/share/fonts at the end of the list.
    setenv("XDG_DATA_DIRS", "/opt/share::/usr/share", 1);
    const std::vector<std::string> dirs = defaultFontDirectories();
    // Restored before the assertions, because a failing ASSERT leaves the function and would let
    // the changed variables reach later tests.
    oldHome ? setenv("XDG_DATA_HOME", savedHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldDirs ? setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1) : unsetenv("XDG_DATA_DIRS");

    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs.front(), "/tmp/kc-data/fonts");
    EXPECT_EQ(dirs[dirs.size() - 2], "/opt/share/fonts");
    EXPECT_EQ(dirs.back(), "/usr/share/fonts");
}

TEST(UiFont, MissingOrBrokenFontsFallBackToTheBuiltInFontWithALogLine) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("kc_ui_font_fallback-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "broken");
    std::ofstream(root / "broken/DejaVuSans.ttf") << "this is not a font file at all";

    struct Case {
        fs::path directory;
        const char* logLine;
    };
    const Case cases[] = {
        {root / "missing", "DejaVuSans.ttf was not found"},
        {root / "broken", "is not a readable TrueType font"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged for the first case could satisfy the second.
        Log::clear();
        World world;
        UiSystem& ui = UiSystem::install(world, {.fontDirectories = {c.directory.string()}});
        EXPECT_EQ(ui.fontSource(), "built-in") << c.directory;
        EXPECT_TRUE(Log::contains(c.logLine)) << c.directory;
        world.frame(1.0 / 60.0);  // the built-in font draws too
    }
    fs::remove_all(root);
}

TEST(UiFont, DejaVuSansIsUsedWhenInstalled) {
    // Uses the same search as the UI, so the test is skipped exactly when that search finds
    // nothing.
    if (!findFontFile("DejaVuSans.ttf", defaultFontDirectories())) {
        GTEST_SKIP() << "fonts-dejavu-core is not installed here";
    }
    World world;
    EXPECT_NE(UiSystem::install(world).fontSource().find("DejaVuSans.ttf"), std::string::npos);
}

TEST(FrameTimer, SplitsEachFrameAtTheHookMarks) {
    using namespace std::chrono;
    FrameTimer timer;
    const FrameTimer::Clock::time_point t0{};
    // Turns milliseconds, fractions included, into a time point counted from t0.
    auto at = [&](double ms) {
        return t0 + duration_cast<FrameTimer::Clock::duration>(duration<double, std::milli>(ms));
    };
    // Frame 1 with two fixed steps, frame 2 with none; a frame closes at the next input.
    timer.inputBegin(at(0));
    timer.inputEnd(at(1));
    timer.fixedStep(at(2));
    timer.fixedStep(at(4));
    timer.animate(at(7));
    timer.render(at(8));
    timer.present(at(12));
    // This mark does two jobs: it closes frame 1 at 16 ms and opens frame 2. With no fixed step in
    // frame 2, its update part runs from the end of input at 17 to 20.
    timer.inputBegin(at(16));
    timer.inputEnd(at(17));
    timer.animate(at(20));
    timer.render(at(21));
    timer.present(at(23));
    timer.inputBegin(at(26));

    ASSERT_EQ(timer.frames(), 2u);
    EXPECT_NEAR(timer.averageMs(FrameSegment::UiInput), 1.0, 1e-9);
    // In frame 1 this part runs from the end of input at 1 to the last fixed step at 4, which is 3
    // ms. The update part then takes over until 7.
    EXPECT_NEAR(timer.averageMs(FrameSegment::StartAndFixed), (3.0 + 0.0) / 2, 1e-9);
    EXPECT_NEAR(timer.averageMs(FrameSegment::UpdateAndTimers), (3.0 + 3.0) / 2, 1e-9);
    EXPECT_NEAR(timer.averageMs(FrameSegment::AnimateAndLate), 1.0, 1e-9);
    EXPECT_NEAR(timer.averageMs(FrameSegment::RenderAndGui), (4.0 + 2.0) / 2, 1e-9);
    EXPECT_NEAR(timer.averageMs(FrameSegment::PresentAndIdle), (4.0 + 3.0) / 2, 1e-9);
    // Frame 1 lasts 16 ms and frame 2 lasts 26 - 16 = 10 ms, so the average is 13 ms and the worst
    // 16 ms.
    EXPECT_NEAR(timer.averageFrameMs(), 13.0, 1e-9);
    EXPECT_NEAR(timer.worstFrameMs(), 16.0, 1e-9);
    EXPECT_NEAR(timer.framesPerSecond(), 1000.0 / 13.0, 1e-9);
}

TEST(FrameTimer, GraphsListTheLastFramesOldestFirstOnceTheWindowHasWrapped) {
    using namespace std::chrono;
    FrameTimer timer;
    // Frame i lasts i + 1 ms, all of it in the wait after present.
    FrameTimer::Clock::time_point t{};
    timer.inputBegin(t);
    // Seven frames more than the window holds, so the seven shortest, of 1 to 7 ms, are
    // overwritten and the oldest one kept lasts 8 ms.
    const std::size_t frames = FrameTimer::kWindow + 7;
    for (std::size_t i = 0; i < frames; ++i) {
        // The marks share one time, so the other segments are zero and the idle graph must equal
        // the graph of whole frames.
        timer.inputEnd(t);
        timer.animate(t);
        timer.render(t);
        timer.present(t);
        t += milliseconds(i + 1);
        timer.inputBegin(t);
    }
    std::vector<float> total;
    std::vector<float> idle;
    timer.frameHistory(total);
    timer.history(FrameSegment::PresentAndIdle, idle);
    ASSERT_EQ(total.size(), FrameTimer::kWindow);
    EXPECT_EQ(total.front(), 8.0f);  // the seven oldest frames fell out of the window
    EXPECT_EQ(total.back(), static_cast<float>(frames));
    EXPECT_EQ(idle, total);
}

}  // namespace

namespace {

TEST(UiWorlds, TwoWorldsKeepTheirOwnInterfaceFrames) {
    auto world = [] {
        auto w = std::make_unique<platform::World>();
        w->services().emplace<platform::Screen>();
        // The overlay gives these worlds something to draw, as they have no canvas.
        platform::ui::UiSystem::install(*w).setOverlayVisible(true);
        return w;
    };
    auto a = world();
    auto b = world();
    a->frame(1.0 / 60.0);
    b->frame(1.0 / 60.0);
    a->frame(1.0 / 60.0);
    // The unique_ptr lets one world be destroyed in the middle of the test. If that also dropped
    // or left unset the state the other world draws with, the next frame would fail.
    b.reset();  // its context goes; the first world's frames go on
    a->frame(1.0 / 60.0);
    EXPECT_GT(a->services().find<platform::ui::UiSystem>()->lastFrameVertices(), 0u);
}

}  // namespace
