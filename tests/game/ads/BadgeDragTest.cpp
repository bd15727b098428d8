/*
 * Drags and taps a badge with simulated touches and checks that a drag moves it without counting
 * as a click. The fixture puts an image, a button, the drag handler and the promotion badge on one
 * object and wires the button's click to the badge. Each touch change is queued for the next frame
 * and that frame is then run, so press, move and release fall in separate frames.
 */
#include <gtest/gtest.h>

#include "game/ads/DragEvents.h"
#include "game/ads/MoreGamesForMenu.h"
#include "platform/net/LinkOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using game::MoreGamesForMenu;
using platform::Vector2;

// The menu badge at the lower left of a 1280 × 720 canvas, dragged by a finger. Touch
// positions are given from the top-left; row 719 from the top is the bottom row.
class BadgeDragTest : public ui_testing::UiFixture {
  protected:
    BadgeDragTest()
        : opener(
              platform::net::LinkOpener::install(world, platform::net::LinkOpener::Mode::LogOnly)) {
        platform::PlayerPrefs::DeleteAll();
        platform::PlayerPrefs::SetString("CanshowCustomPopup", "YES");
        platform::PlayerPrefs::SetString("Game1Url", "market://details?id=g1");
        // The counter is static. From 0 the badge starts on game 1, the one entry given a link
        // above.
        MoreGamesForMenu::currentIcon = 0;
        platform::GameObject& canvas = makeCanvas("Canvas");
        rect = &makeRect(canvas, "Badge", {0, 0}, {0, 0}, {150, 150}, {110, 110});
        platform::GameObject& object = rect->gameObject();
        object.AddComponent<platform::ui::Image>();
        button = &object.AddComponent<platform::ui::Button>();
        object.AddComponent<game::DragEvents>();
        badge = &object.AddComponent<MoreGamesForMenu>();
        button->onClick = [this](const std::string&) { badge->ImageClicked(); };
        step();
    }
    ~BadgeDragTest() override { platform::PlayerPrefs::DeleteAll(); }

    void finger(std::function<void()> action) {
        onNextFrame(std::move(action));
        step();
    }

    platform::net::LinkOpener& opener;
    platform::ui::RectTransform* rect = nullptr;
    platform::ui::Button* button = nullptr;
    MoreGamesForMenu* badge = nullptr;
};

TEST_F(BadgeDragTest, TheBadgeFollowsTheFingerAndTheDragIsNoClick) {
    finger([&] { input.beginTouch(0, 110, 719 - 110); });
    EXPECT_TRUE(button->interactable);
    // Row 719 - 400 = 319 from the top is 400 up from the bottom, so the badge must land on
    // exactly (300, 400).
    finger([&] { input.moveTouch(0, 300, 719 - 400); });
    EXPECT_TRUE(logged("Drag Down"));
    EXPECT_FALSE(button->interactable) << "a drag does not count as a click";
    EXPECT_EQ(rect->anchoredPosition, Vector2(300, 400));
    finger([&] { input.moveTouch(0, 420, 719 - 500); });
    EXPECT_EQ(rect->anchoredPosition, Vector2(420, 500));
    finger([&] { input.endTouch(0); });
    // One more frame after the release, so that a late click would show up in the checks below.
    step();
    EXPECT_TRUE(logged("Drag Up"));
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(logged("Image Clicked"));
    EXPECT_TRUE(opener.opened().empty());

    // A tap without movement is a click.
    finger([&] { input.beginTouch(1, 420, 719 - 500); });
    // Pressed and released where the drag left the badge, which proves the button works again and
    // opens exactly one link.
    finger([&] { input.endTouch(1); });
    step();
    EXPECT_TRUE(logged("Image Clicked"));
    ASSERT_EQ(opener.opened().size(), 1u);
}

}  // namespace
