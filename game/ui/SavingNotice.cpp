/*
 * Draws a warning strip for as long as the preference store reports a saving problem. The store is
 * asked again on every OnGUI call and nothing is cached, so the strip appears and disappears with
 * the problem itself. install puts the component on an object that outlives scene loads.
 */
#include "game/ui/SavingNotice.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Screen.h"
#include "platform/ui/Gui.h"

namespace game {

namespace {

constexpr float kStripHeight = 34.0f;
constexpr float kStripWidth = 720.0f;
constexpr float kFontSize = 18.0f;
constexpr platform::Color kWarningText{1.0f, 0.85f, 0.35f, 1.0f};

}  // namespace

SavingNotice& SavingNotice::install(platform::World& world) {
    platform::GameObject& object = world.CreateGameObject("SavingNotice");
    world.DontDestroyOnLoad(object);
    return object.AddComponent<SavingNotice>();
}

std::optional<std::string> SavingNotice::message() const {
    const std::optional<std::string> problem = platform::PlayerPrefs::store().savingProblem();
    if (!problem) {
        return std::nullopt;
    }
    return "Progress is not being saved: " + *problem + ".";
}

void SavingNotice::OnGUI() {
    const std::optional<std::string> text = message();
    if (!text) {
        return;
    }
    // These sizes are used only when the world offers no Screen service, so the strip can still be
    // laid out.
    float screenWidth = 1280.0f;
    float screenHeight = 720.0f;
    if (const auto* screen = world().services().find<platform::Screen>()) {
        screenWidth = static_cast<float>(screen->width);
        screenHeight = static_cast<float>(screen->height);
    }
    // Along the bottom edge: the top of the gameplay screen holds the bars, the hints and the
    // map, and the bottom centre only the player's feet.
    const float width = std::min(kStripWidth, screenWidth - 20.0f);
    // On a 1280 by 720 screen the strip is 720 wide, starting at x 280 and y 678; on a 360 wide
    // screen it shrinks to 340, leaving 10 on each side.
    const platform::ui::Rect strip{(screenWidth - width) / 2.0f, screenHeight - kStripHeight - 8.0f,
                                   width, kStripHeight};
    // The dark backing is drawn before the label so that it lies behind the text.
    platform::ui::GUI::DrawTexture(strip, 0, platform::Color{0.0f, 0.0f, 0.0f, 0.7f});
    platform::ui::GUI::Label(strip, *text, kWarningText, kFontSize,
                             platform::ui::TextAnchor::MiddleCenter);
}

}  // namespace game
