/*
 * Feeds synthetic touches, temporary picture files and made-up screen sizes to the static helpers
 * of MyUtility and AppController and checks their answers. The touch tests place a finger by world
 * point, query the helpers, then step the world so that the touch ages from touch-down to held.
 * Several helpers keep their last result in static members, so the fixture resets two of these and
 * the order of queries within a test matters. The later fixtures cover sprite loading from a
 * folder, conversion between a reference size and the screen, and bulk switching of objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/util/AppController.h"
#include "game/util/MyUtility.h"
#include "platform/core/AssetFolder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tests/support/WorldFixture.h"

using game::AppController;
using game::MyUtility;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kPanelLayer = 9;

// Screen-to-world conversions round in single precision.
testing::AssertionResult near(Vector2 a, Vector2 b) {
    if (glm::distance(a, b) < 1e-4f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// A 1280 × 720 screen under an orthographic main camera looking along +z from the origin:
// the screen's middle is the world's origin and 72 pixels are one metre (5 m half height).
// A 2 × 2 m box at the origin on a layer of its own, another 2 m to the right.
class TouchHelpers : public testing_support::WorldFixture {
  protected:
    TouchHelpers() {
        platform::PhysicsWorld::install(world);
        world.services().emplace<platform::Screen>();
        // Each frame's Input phase calls beginFrame, which is what turns a touch begun before a
        // step into a held one after it. The lambda can use input because members are initialised
        // before the constructor body runs.
        world.addHook(platform::FramePhase::Input, [this] { input.beginFrame(); });
        platform::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.setTag("MainCamera");
        eye.AddComponent<platform::Camera>().orthographic = true;
        centre = box("Centre", {0.0f, 0.0f}, kPanelLayer);
        right = box("Right", {2.0f, 0.0f}, 0);
        // Both are static and outlive a test's world, so without this reset a click or point from
        // an earlier test could leak into the next one.
        MyUtility::status = false;
        MyUtility::vector2D_getPositonVector2 = {0.0f, 0.0f};
        step();
    }

    platform::BoxCollider2D* box(const std::string& name, Vector2 at, int layer) {
        platform::GameObject& object = world.CreateGameObject(name);
        object.setLayer(layer);
        object.transform().setPosition({at.x, at.y, 0.0f});
        return &object.AddComponent<platform::BoxCollider2D>(Vector2(2.0f, 2.0f));
    }

    // Screen pixels from the top-left of the world point (x, y); rows from the bottom count
    // from the last one, 719.
    static Vector2 pixelsOf(Vector2 world) {
        // For the world point (1, 0.5) this gives x = 640 + 72 = 712 and y = 719 - (360 + 36) =
        // 323 from the top. Counted from the bottom that is 719 - 323 = 396, the value the tests
        // expect back from the helpers.
        return {640.0f + world.x * 72.0f, 719.0f - (360.0f + world.y * 72.0f)};
    }

    void fingerDown(int finger, Vector2 worldPoint) {
        const Vector2 p = pixelsOf(worldPoint);
        input.beginTouch(finger, p.x, p.y);
    }

    platform::Input& input = world.services().emplace<platform::Input>();
    platform::BoxCollider2D* centre = nullptr;
    platform::BoxCollider2D* right = nullptr;
};

TEST_F(TouchHelpers, OneFingerIsReadAtTouchDownAndWhileItIsHeld) {
    EXPECT_FALSE(MyUtility::isTouched(world));
    EXPECT_EQ(MyUtility::getPositionVector3(world, 1), Vector3(0.0f));

    fingerDown(0, {1.0f, 0.5f});
    const Vector3 screen(712.0f, 396.0f, 0.0f);
    EXPECT_TRUE(MyUtility::isTouched(world));
    EXPECT_TRUE(MyUtility::isTouchedDown(world));
    EXPECT_EQ(MyUtility::touchPosition(world), screen);
    // The last argument selects when the position is reported: 0 answers at touch-down, 1 answers
    // at touch-down and while held, and 2 reads zero here even though a finger is down. After the
    // step below, 0 reads zero and 1 still gives the point.
    EXPECT_EQ(MyUtility::getPositionVector3(world, 0), screen);
    EXPECT_EQ(MyUtility::getPositionVector3(world, 1), screen);
    EXPECT_EQ(MyUtility::getPositionVector3(world, 2), Vector3(0.0f));
    EXPECT_TRUE(near(MyUtility::getPositionVector2(world), {1.0f, 0.5f}));
    EXPECT_EQ(MyUtility::getTouched_Phase2D(world, 0), TouchPhase::Began);

    step();  // the finger stays down
    EXPECT_TRUE(MyUtility::isTouched(world));
    EXPECT_FALSE(MyUtility::isTouchedDown(world));
    EXPECT_EQ(MyUtility::getPositionVector3(world, 0), Vector3(0.0f));
    EXPECT_EQ(MyUtility::getPositionVector3(world, 1), screen);
    EXPECT_EQ(MyUtility::getTouched_Phase2D(world, 0), TouchPhase::Stationary);
    EXPECT_EQ(MyUtility::touchPhase, TouchPhase::Stationary);
    EXPECT_EQ(MyUtility::getDeltaPositionVector2(), Vector2(0.0f));
}

TEST_F(TouchHelpers, ASecondFingerSilencesEverySingleTouchQuery) {
    fingerDown(0, {1.0f, 0.5f});
    // This query also stores its point. The same call with two fingers down has to return that
    // stored value, so removing this line would break the later check.
    EXPECT_TRUE(near(MyUtility::getPositionVector2(world), {1.0f, 0.5f}));
    step();
    fingerDown(1, {0.0f, 0.0f});
    // Row 359 from the top is 719 - 359 = 360 from the bottom, the middle of the screen and so
    // world (0, 0). A fresh reading would therefore differ from the stored (1, 0.5), which lets
    // the check tell the two apart.
    input.moveTouch(0, 640.0f, 359.0f);

    EXPECT_FALSE(MyUtility::isTouched(world));
    EXPECT_FALSE(MyUtility::isTouchedDown(world));
    EXPECT_EQ(MyUtility::getPositionVector3(world, 0), Vector3(0.0f));
    EXPECT_EQ(MyUtility::getPositionVector3(world, 1), Vector3(0.0f));
    EXPECT_TRUE(near(MyUtility::getPositionVector2(world), {1.0f, 0.5f}))
        << "the point stored before the second finger came down";
    EXPECT_FALSE(MyUtility::isClicked_2D(world, centre));
    EXPECT_EQ(MyUtility::isClicked_2D(world), nullptr);
    // The first touch is still there to be read by index and by position.
    EXPECT_EQ(MyUtility::touchPosition(world), Vector3(640.0f, 360.0f, 0.0f));
    EXPECT_EQ(MyUtility::getTouched_Phase2D(world, 1), TouchPhase::Began);
}

TEST_F(TouchHelpers, AClickCountsAtTouchDownOverTheColliderOnTheGivenLayersOnly) {
    // The point lies inside the centre box, which spans -1 to 1 on both axes, and outside the
    // right one, which starts at x = 1.
    fingerDown(0, {0.2f, -0.3f});
    struct Case {
        const char* what;
        const platform::Collider2D* collider;
        int layers;
        bool clicked;
    };
    // Layers are a bit mask: layer 9 is 1 << 9 = 512, while 1 << 0 selects just the layer of the
    // right box. The third row thus fails on its layer although the finger is over the collider.
    const Case cases[] = {
        {"over it, its layer asked for", centre, 1 << kPanelLayer, true},
        {"over it, all layers", centre, platform::kAllLayers, true},
        {"over it, other layers", centre, 1 << 0, false},
        {"another collider", right, platform::kAllLayers, false},
        {"no collider", nullptr, platform::kAllLayers, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtility::isClicked_2D(world, c.collider, c.layers), c.clicked) << c.what;
        // The static status has to follow the result of the latest call. The false rows come after
        // true ones, so a flag that was set but not cleared again would show up here.
        EXPECT_EQ(MyUtility::status, c.clicked) << c.what;
    }
    EXPECT_TRUE(MyUtility::isClicked_2D(world, centre));
    EXPECT_EQ(MyUtility::isClicked_2D(world), centre);
    EXPECT_TRUE(logged("isClicked_2D: no collider to test"));

    step();  // held, no longer at touch-down
    EXPECT_FALSE(MyUtility::isClicked_2D(world, centre));
    EXPECT_FALSE(MyUtility::status);
    EXPECT_EQ(MyUtility::isClicked_2D(world), nullptr);
}

TEST_F(TouchHelpers, WithoutAMainCameraWorldPointsKeepTheirLastValueAndSaySo) {
    fingerDown(0, {1.0f, 0.5f});
    EXPECT_TRUE(near(MyUtility::getPositionVector2(world), {1.0f, 0.5f}));
    step();
    world.FindWithTag("MainCamera")->SetActive(false);
    // The finger now points at world (0, 0), so getting (1, 0.5) back proves that the old value
    // was kept and not recomputed.
    input.moveTouch(0, 640.0f, 359.0f);
    EXPECT_TRUE(near(MyUtility::getPositionVector2(world), {1.0f, 0.5f}));
    EXPECT_TRUE(logged("getPositionVector2: no main camera"));
}

TEST_F(TouchHelpers, WaitingEndsAfterItsSecondsOfGameTime) {
    struct Waiter : platform::Behaviour {
        bool done = false;
        platform::Routine wait(int seconds) {
            co_await MyUtility::Waiting(seconds);
            done = true;
        }
    };
    auto& waiter = world.CreateGameObject("Waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.wait(2));
    // At time scale 0 three seconds of stepping must not count towards the wait. Afterwards 1.75 s
    // is still short of the 2 s asked for, and the further 0.375 s brings the total to 2.125 s,
    // with room for a frame of delay in starting or resuming.
    world.setTimeScale(0.0f);
    stepSeconds(3.0, 0.125);
    EXPECT_FALSE(waiter.done) << "game time stands still";
    world.setTimeScale(1.0f);
    stepSeconds(1.75, 0.125);
    EXPECT_FALSE(waiter.done);
    stepSeconds(0.375, 0.125);
    EXPECT_TRUE(waiter.done);
}

class ResourceSprites : public testing_support::WorldFixture {
  protected:
    ResourceSprites() {
        // The picture exists on disk before the AssetFolder service is given the root. Its address
        // is the path below that root without the extension: "icons/badge" stands for
        // icons/badge.png.
        std::filesystem::create_directories(root / "icons");
        writePng(root / "icons" / "badge.png");
        world.services().emplace<platform::AssetFolder>(root);
    }
    ~ResourceSprites() override { std::filesystem::remove_all(root); }

    // A 3 × 2 picture.
    static void writePng(const std::filesystem::path& file) {
        std::string error;
        ASSERT_TRUE(
            platform::writePng(file.string(), 3, 2, std::vector<std::uint8_t>(24, 200), error))
            << error;
    }

    // The running test's name is part of the folder name, so tests of this fixture don't share a
    // directory and the destructor of one can't delete another's files.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) /
        ("resources-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(ResourceSprites, AnAddressShowsItsPictureAndOneWithoutAPictureLeavesNoSprite) {
    platform::ui::Image& image =
        world.CreateGameObject("Badge").AddComponent<platform::ui::Image>();
    MyUtility::ChangeSprite(world, image, "icons/badge");
    EXPECT_TRUE(image.sprite.isSet());
    EXPECT_EQ(image.sprite.size, Vector2(3.0f, 2.0f));

    for (const char* address : {"icons/absent", "", "../icons/badge", "/icons/badge"}) {
        // Loading the good picture first in each round makes sure that the address under test
        // cleared the sprite, and that it wasn't simply still empty from the round before.
        MyUtility::ChangeSprite(world, image, "icons/badge");
        MyUtility::ChangeSprite(world, image, address);
        EXPECT_FALSE(image.sprite.isSet()) << '"' << address << '"';
    }
    EXPECT_TRUE(logged("ChangeSprite: \"../icons/badge\" is not a resource address"));

    platform::ui::Sprite handedBack;
    MyUtility::ChangeSprite(world, handedBack, "icons/badge");
    EXPECT_EQ(handedBack.size, Vector2(3.0f, 2.0f));
}

class ReferenceScreen : public testing_support::WorldFixture {
  protected:
    platform::Screen& screen = world.services().emplace<platform::Screen>();
};

TEST_F(ReferenceScreen, SizesGoThroughAPercentageBetweenTheReferenceAndTheScreen) {
    struct Case {
        int width, height;
        float size;
        float mWidth, mHeight, rWidth, rHeight;
    };
    // The reference is 1280 × 720. The M functions go from reference to screen: on 1920 × 1080,
    // 640 is 50 % of 1280 and becomes 960. The R functions go back: 640 is a third of 1920 and
    // becomes 426.67 of 1280. The 2400 × 1080 row has another aspect ratio, so there width and
    // height give different results, and the last row shows that negative sizes keep their sign.
    const Case cases[] = {
        {1280, 720, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f},
        {1920, 1080, 640.0f, 960.0f, 960.0f, 426.66666f, 426.66666f},
        {2400, 1080, 360.0f, 675.0f, 540.0f, 192.0f, 240.0f},
        {640, 360, -64.0f, -32.0f, -32.0f, -128.0f, -128.0f},
    };
    for (const Case& c : cases) {
        screen.width = c.width;
        screen.height = c.height;
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(AppController::getMWidth(world, c.size), c.mWidth);
        EXPECT_FLOAT_EQ(AppController::getMHeight(world, c.size), c.mHeight);
        EXPECT_FLOAT_EQ(AppController::getRWidth(world, c.size), c.rWidth);
        EXPECT_FLOAT_EQ(AppController::getRHeight(world, c.size), c.rHeight);
    }
}

TEST_F(ReferenceScreen, AScreenWithoutSizeConvertsToZeroAndSaysSo) {
    // Only the width is zero. getRWidth would have to divide by it, so it must answer 0 and log
    // instead, while the height conversion keeps working.
    screen.width = 0;
    EXPECT_EQ(AppController::getRWidth(world, 100.0f), 0.0f);
    EXPECT_EQ(AppController::getMWidth(world, 100.0f), 0.0f);
    EXPECT_TRUE(logged("getRWidth: the screen has no size; reads 0"));
    EXPECT_FLOAT_EQ(AppController::getRHeight(world, 360.0f), 360.0f);
}

TEST_F(ReferenceScreen, BulkSwitchesSkipEmptyEntriesAndObjectsWithoutA2DCollider) {
    platform::GameObject& a = world.CreateGameObject("A");
    platform::GameObject& b = world.CreateGameObject("B");
    platform::GameObject& plain = world.CreateGameObject("Plain");
    auto& colliderA = a.AddComponent<platform::BoxCollider2D>();
    auto& colliderB = b.AddComponent<platform::BoxCollider2D>();
    // The null entry and the object without a collider stand between A and B, so B changes only if
    // the loop carries on past both.
    const std::vector<platform::GameObject*> objects{&a, nullptr, &plain, &b};

    // The flag is the new enabled state, not a request to switch off: false disables the colliders
    // and true enables them again. ButtonsOff below reads its flag the same way for whole objects,
    // so Plain takes part there.
    AppController::CollidersOff(objects, false);
    EXPECT_FALSE(colliderA.enabled());
    EXPECT_FALSE(colliderB.enabled());
    EXPECT_TRUE(logged("CollidersOff: entry 1 holds no object; skipped"));
    EXPECT_TRUE(logged("CollidersOff: Plain has no 2D collider; skipped"));
    AppController::CollidersOff(objects, true);
    EXPECT_TRUE(colliderA.enabled());
    EXPECT_TRUE(colliderB.enabled());

    AppController::ButtonsOff(objects, false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(logged("ButtonsOff: entry 1 holds no object; skipped"));
    AppController::ButtonsOff(objects, true);
    EXPECT_TRUE(a.activeSelf() && plain.activeSelf() && b.activeSelf());
}

}  // namespace
