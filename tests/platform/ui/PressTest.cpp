/*
 * Tests how presses reach buttons, by mouse, by touch and by name, and when they are refused. The
 * fixture's buttons add their name to clicks, so each test can compare that list with the presses
 * it made. Presses by name must obey the same rules as pointer presses, and a refusal has to leave
 * a log line with its reason. Several tests therefore make the same press both ways and expect the
 * same outcome.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using namespace platform;
using namespace platform::ui;
using Names = std::vector<std::string>;

// Canvas units equal pixels on the fixture's 1280 × 720 screen; y counts up in canvas units
// and down on screen, so a button centred at canvas (x, y) sits at screen (x, 720 - y).
constexpr float kH = 720.0f;

class PressTest : public ui_testing::UiFixture {
  protected:
    // The base fixture is built first, so its world can already take the canvas here. The
    // reference is to an object which that world owns.
    PressTest() : canvas(makeCanvas("Canvas")) {}
    GameObject& canvas;
};

TEST_F(PressTest, APointerPressClicksOnReleaseWithTheButtonsName) {
    makeButton(canvas, "btnPlay", 200, 300, 160, 60);
    // The button covers x 120 to 280 and screen y 390 to 450, and the press lands in its centre at
    // (200, 420).
    mouse(200, kH - 300, true);
    EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
    mouse(200, kH - 300, false);
    EXPECT_EQ(clicks, Names{"btnPlay"});
}

TEST_F(PressTest, AReleaseAwayFromTheButtonDoesNotClick) {
    makeButton(canvas, "btnPlay", 200, 300, 160, 60);
    mouse(200, kH - 300, true);
    // The release is at x = 600, well past the button's right edge at 280. Both ends of a click
    // have to be on the button.
    mouse(600, kH - 300, false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, AMousePressAnOnScreenControlOwnsIsNotTaken) {
    makeButton(canvas, "btnPlay", 200, 300, 160, 60);
    onNextFrame([&] { input.setPointerCaptured(true); });
    mouseClick(200, kH - 300);
    EXPECT_TRUE(clicks.empty());
    // The same click is made again with the capture lifted, which shows that the capture alone had
    // stopped the first one.
    onNextFrame([&] { input.setPointerCaptured(false); });
    mouseClick(200, kH - 300);
    EXPECT_EQ(clicks, Names{"btnPlay"});
}

TEST_F(PressTest, AWindowLayersWindowKeepsTheMouseFromTheButtonsBelowIt) {
    makeButton(canvas, "btnPlay", 200, 300, 160, 60);
    makeButton(canvas, "btnShop", 800, 300, 160, 60);
    // A window over the play button, as the settings screen reports while it shows.
    ui.addWindowLayer([this] { ui.coverPointer({100, kH - 400, 300, 200}); });
    // Runs the layer once, so that the window has been reported before the first click comes.
    step();
    mouseClick(200, kH - 300);
    mouseClick(800, kH - 300);
    EXPECT_EQ(clicks, Names{"btnShop"});
}

TEST_F(PressTest, ATouchClicksLikeThePointer) {
    makeButton(canvas, "btnFire", 1100, 100, 120, 120);
    // The id 3 ties the later end or cancel to this touch. The point (1100, 620) is the button's
    // centre in screen pixels.
    onNextFrame([&] { input.beginTouch(3, 1100, kH - 100); });
    step();
    EXPECT_TRUE(clicks.empty());
    onNextFrame([&] { input.endTouch(3); });
    step();
    EXPECT_EQ(clicks, Names{"btnFire"});
}

TEST_F(PressTest, ACancelledTouchDoesNotClick) {
    makeButton(canvas, "btnFire", 1100, 100, 120, 120);
    onNextFrame([&] { input.beginTouch(3, 1100, kH - 100); });
    step();
    onNextFrame([&] { input.cancelTouch(3); });
    // Two frames, so that a click arriving a frame late would be caught as well.
    step(2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, ClickByNamePressesTheButtonWithItsName) {
    makeButton(canvas, "btnResume", 640, 360, 200, 80);
    EXPECT_TRUE(ui.clickByName("btnResume"));
    // No step comes in between: the click action has run by the time clickByName returns.
    EXPECT_EQ(clicks, Names{"btnResume"});
}

TEST_F(PressTest, AnInactivePanelsButtonsTakeNoPressesAndSayWhyByName) {
    // Anchors from corner to corner with no extra size make the panel as large as the canvas, so
    // positions inside it are the same as on the canvas.
    RectTransform& panel = makeRect(canvas, "pausePannel", {0, 0}, {1, 1}, {0, 0});
    makeButton(panel.gameObject(), "btnResume", 640, 360, 200, 80);
    // Only the panel is switched off and the button's own flag stays on, so the refusal has to
    // come from looking up through the parents, and the log line names the panel.
    panel.gameObject().SetActive(false);

    mouseClick(640, kH - 360);
    EXPECT_FALSE(ui.clickByName("btnResume"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(logged(
        R"(cannot press button "btnResume": it is inside "pausePannel", which is inactive)"));

    panel.gameObject().SetActive(true);
    mouseClick(640, kH - 360);
    EXPECT_TRUE(ui.clickByName("btnResume"));
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // comma into two macro arguments.
    EXPECT_EQ(clicks, (Names{"btnResume", "btnResume"}));
}

TEST_F(PressTest, ANonInteractableButtonIsRefusedWithALogLine) {
    Button& button = makeButton(canvas, "btnBuy", 640, 360, 200, 80);
    button.interactable = false;
    mouseClick(640, kH - 360);
    EXPECT_FALSE(ui.clickByName("btnBuy"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(logged(R"(cannot press button "btnBuy": it is not interactable)"));
    // The disabled look follows from interactable alone; the component itself is still enabled.
    EXPECT_EQ(button.state(), SelectionState::Disabled);
}

TEST_F(PressTest, ClickByNameExplainsEveryOtherRefusal) {
    Button& own = makeButton(canvas, "ownInactive", 100, 100, 50, 50);
    own.gameObject().SetActive(false);
    Button& disabled = makeButton(canvas, "disabledButton", 200, 100, 50, 50);
    disabled.setEnabled(false);
    // Centred at x = -500 and 50 wide, it ends at -475, wholly left of the screen.
    makeButton(canvas, "offScreen", -500, 100, 50, 50);
    makeButton(canvas, "covered", 400, 100, 50, 50);
    // Made after the button and at the same centre, but twice as wide, so it lies on top. It
    // carries an Image, since a bare rectangle such as the label below has nothing to block with.
    makeRect(canvas, "cover", {0, 0}, {0, 0}, {100, 100}, {400, 100})
        .gameObject()
        .AddComponent<Image>();
    makeRect(canvas, "label", {0, 0}, {0, 0}, {50, 50}, {500, 100});
    // A root object without a canvas above it. The button is complete otherwise, so the missing
    // canvas is what the refusal must name.
    GameObject& offCanvasRoot = world.CreateGameObject("noCanvas");
    offCanvasRoot.AddComponent<RectTransform>();
    offCanvasRoot.AddComponent<Button>();

    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"ownInactive", "it is inactive"},
        {"disabledButton", "its Button component is disabled"},
        {"offScreen", "it is not visible on screen"},
        {"covered", R"(it is covered by "cover")"},
        {"label", R"(the object "label" has no Button)"},
        {"noCanvas", "it is not on an enabled canvas"},
        {"nothingHere", R"(there is no interface button named "nothingHere")"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the expected reason must come from this very call.
        Log::clear();
        EXPECT_FALSE(ui.clickByName(c.name)) << c.name;
        EXPECT_TRUE(logged(std::string("cannot press button \"") + c.name + "\": " + c.reason))
            << c.name << " logged: " << (Log::lines().empty() ? "" : Log::lines().back().text);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, OfSeveralButtonsWithOneNameThePressableOneIsPressed) {
    // The button that cannot be pressed is made first, so a search that stopped at the first match
    // would refuse the press.
    makeButton(canvas, "btnBack", 100, 100, 50, 50).interactable = false;
    makeButton(canvas, "btnBack", 300, 100, 50, 50);
    EXPECT_TRUE(ui.clickByName("btnBack"));
    EXPECT_EQ(clicks, Names{"btnBack"});
}

TEST_F(PressTest, TheTopmostOfTwoOverlappingButtonsGetsThePress) {
    // Each arrangement puts "top" over "bottom" where both cover the screen point (640, 360).
    makeButton(canvas, "bottom", 600, 360, 200, 100);
    makeButton(canvas, "top", 680, 360, 200, 100);
    // The buttons cover x 500 to 700 and 580 to 780, so they share 580 to 700, and 640 lies in
    // both.
    mouseClick(640, kH - 360);
    EXPECT_EQ(clicks, Names{"top"}) << "a later sibling draws and hits on top";

    clicks.clear();
    // Both are switched off so that they cannot take the press in the next arrangement.
    world.Find("top")->SetActive(false);
    world.Find("bottom")->SetActive(false);
    Button& parentButton = makeButton(canvas, "parent", 640, 360, 300, 100);
    makeButton(parentButton.gameObject(), "child", 0, 0, 100, 100)
        .GetComponent<RectTransform>()
        ->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    mouseClick(640, kH - 360);
    EXPECT_EQ(clicks, Names{"child"}) << "a child draws and hits over its parent";

    clicks.clear();
    parentButton.gameObject().SetActive(false);
    // Made first but sorted higher. If creation order decided between canvases, the later
    // HudCanvas would win and the check would fail.
    GameObject& high = makeCanvas("PopupCanvas", 10);
    GameObject& low = makeCanvas("HudCanvas", 0);  // created later but sorted below
    makeButton(high, "popup", 640, 360, 200, 100);
    makeButton(low, "hud", 640, 360, 200, 100);
    mouseClick(640, kH - 360);
    EXPECT_EQ(clicks, Names{"popup"}) << "the higher sort order is on top";
    EXPECT_TRUE(ui.clickByName("popup"));
    EXPECT_FALSE(ui.clickByName("hud"));
    EXPECT_TRUE(logged(R"(cannot press button "hud": it is covered by "popup")"));
}

TEST_F(PressTest, AGraphicThatTakesNoRaysDoesNotBlock) {
    makeButton(canvas, "btnShop", 640, 360, 200, 80);
    auto& shade =
        makeRect(canvas, "shade", {0, 0}, {1, 1}, {0, 0}).gameObject().AddComponent<Image>();
    // The shade fills the canvas and is made after the button, so it would take the press if it
    // were a raycast target.
    shade.raycastTarget = false;
    mouseClick(640, kH - 360);
    EXPECT_EQ(clicks, Names{"btnShop"});
}

TEST_F(PressTest, APressOnAButtonsLabelReachesTheButton) {
    Button& button = makeButton(canvas, "btnOk", 640, 360, 200, 80);
    // The label fills the button and lies over it, so the press meets the text first and has to be
    // passed up to the parent that has the Button.
    auto& label = makeRect(button.gameObject(), "label", {0, 0}, {1, 1}, {0, 0})
                      .gameObject()
                      .AddComponent<Text>();
    label.text = "OK";
    mouseClick(640, kH - 360);
    EXPECT_TRUE(ui.clickByName("btnOk"));
    EXPECT_EQ(clicks, (Names{"btnOk", "btnOk"}));
}

TEST_F(PressTest, AButtonHiddenWhileHeldDoesNotClick) {
    Button& button = makeButton(canvas, "btnJump", 640, 360, 200, 80);
    mouse(640, kH - 360, true);
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    button.gameObject().SetActive(false);
    // A whole frame passes with the button hidden and the mouse still down. The release later
    // falls on the visible button, yet the press it belonged to has ended.
    step();
    button.gameObject().SetActive(true);
    mouse(640, kH - 360, false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PressTest, AFailingClickActionIsLoggedAndTheFrameGoesOn) {
    Button& button = makeButton(canvas, "btnBroken", 640, 360, 200, 80);
    // Replaces the action that fills clicks, so the log is what shows that the action ran.
    button.onClick = [](const std::string&) { throw std::runtime_error("no store"); };
    // True although the action throws: the result tells that the press was accepted, not that the
    // action succeeded. The second failure comes from the mouse click, hence the count of 2.
    EXPECT_TRUE(ui.clickByName("btnBroken"));
    mouseClick(640, kH - 360);
    EXPECT_EQ(Log::countContaining("Button btnBroken: click action failed: no store"), 2u);
}

TEST_F(PressTest, ButtonTintsFollowThePointer) {
    Button& button = makeButton(canvas, "btnTint", 640, 360, 200, 80);
    mouse(10, 10, false);
    EXPECT_EQ(button.state(), SelectionState::Normal);
    mouse(640, kH - 360, false);
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
    mouse(640, kH - 360, true);
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    // The tint is compared straight after the press, so the pressed colour must be in place
    // without a gradual change.
    EXPECT_EQ(button.currentTint(), button.colors.pressedColor);
    mouse(640, kH - 360, false);
    // The pointer is still over the button after the release, so the state goes back to
    // Highlighted and not to Normal.
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
}

TEST(UiInstall, CanvasesAwakeBeforeTheServiceAreRegisteredWhenItIsInstalled) {
    Log::clear();
    World world;
    world.services().emplace<Screen>();
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& object = world.CreateGameObject("btnEarly", &canvas.transform());
    object.AddComponent<RectTransform>();
    object.AddComponent<Image>();
    std::string clicked;
    // Set here because this test does not use the fixture, whose makeButton would have connected
    // clicks.
    object.AddComponent<Button>().onClick = [&](const std::string& n) { clicked = n; };
    EXPECT_TRUE(Log::contains("Canvas Canvas: this world has no UI service"));

    UiSystem& ui = UiSystem::install(world);
    // A second install must return the system already there and log it; a new one would leave
    // references such as ui dangling.
    EXPECT_EQ(&UiSystem::install(world), &ui);
    EXPECT_TRUE(Log::contains("the UI service is already installed"));
    // Works without a frame having run, so the canvas must have been registered during the install
    // itself.
    EXPECT_TRUE(ui.clickByName("btnEarly"));
    EXPECT_EQ(clicked, "btnEarly");
}

}  // namespace
