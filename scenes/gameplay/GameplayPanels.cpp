#include "scenes/gameplay/GameplayPanels.h"

#include <string>

#include "game/frontend/MenuNavigation.h"
#include "game/state/GameControl.h"
#include "game/ui/ControlsHelp.h"
#include "game/ui/GameUI.h"
#include "platform/core/World.h"
#include "platform/settings/Settings.h"
#include "scenes/LaunchSettings.h"
#include "scenes/gameplay/HudWidgets.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::ui::TextAnchor;

constexpr platform::Vector2 kMiddle{0.5f, 0.5f};
constexpr platform::Vector2 kWide{340.0f, 76.0f};

// "{id}" is where action `id`'s key or gamepad input goes, as the player has bound it.
const char* const kHelpKeys =
    "Walk with {forward} {left} {back} {right}, look with the mouse, sprint with {sprint} while "
    "the stamina bar lasts, jump with {jump}. Hold {punch} to punch and {kick} to kick. Hold "
    "{gun_mode} for your gun, {aim_fire} to aim and fire, {next_gun} for the next gun, {fists} "
    "for your fists again. Hold {vehicle} at a car's door to drive it. On a touch screen the "
    "same actions are on-screen buttons. Follow the markers on the map for coins; gun shops "
    "sell weapons.";
const char* const kHelpTouch =
    "Walk with the stick at the bottom left and drag the middle of the screen to look. Hold RUN "
    "to sprint while the stamina bar lasts, JUMP to jump, PUNCH and KICK to fight. GUN takes "
    "out a gun you own, FIRE fires it, NEXT picks the next one and FISTS puts it away. At a "
    "car's door, GET IN drives it; EXIT gets out. Follow the markers on the map for coins; gun "
    "shops sell weapons.";
const char* const kHelpPad =
    "Walk with the left stick, look with the right stick, sprint with {sprint} while the "
    "stamina bar lasts, jump with {jump}. Hold {punch} to punch and {kick} to kick. Press "
    "{gun_mode} for your gun, hold {aim_fire} to aim and fire, {next_gun} for the next gun, "
    "{fists} for your fists again. Hold {vehicle} at a car's door to drive it. Follow the "
    "markers on the map for coins; gun shops sell weapons.";

std::function<void(const std::string&)> clicks(game::GameUI& ui) {
    return [&ui](const std::string& name) { ui.btnClick(name); };
}

}  // namespace

void addGameplayPanels(GameObject& canvas, game::GameUI& ui) {
    GameObject& pause = addScreenPanel(canvas, "PausePannel", "PAUSED");
    addHudButton(pause, "btnResume", "RESUME", kMiddle, {0, 30}, kWide, clicks(ui));
    addHudButton(pause, "btnRestart", "RESTART", kMiddle, {0, -60}, kWide, clicks(ui));
    addHudButton(pause, "btnMainMenu", "MAIN MENU", kMiddle, {0, -150}, kWide, clicks(ui));
    addHudButton(
        pause, "btnSettings", "SETTINGS", kMiddle, {0, -240}, kWide,
        [&world = canvas.world()](const std::string&) { platform::Settings::openScreenOf(world); });
    // Arrows or the d-pad walk the panel's buttons and Return or A presses one; Escape stays
    // the settings screen's on the desktop, so the panel names no back button.
    pause.AddComponent<game::MenuNavigation>();
    ui.panels.pausePannel = &pause;

    GameObject& help = addScreenPanel(canvas, "HelpPannel", "HOW TO PLAY");
    // Narrow enough for a phone held upright (720 wide), so its lines wrap rather than run
    // off both edges.
    auto& helpText = addLabel(help, "HelpText", "", {0, -30}, {660, 270}, 24.0f,
                              TextAnchor::UpperCenter, kMiddle);
    auto& controlsHelp = help.AddComponent<game::ControlsHelp>();
    // A touch player reads the on-screen buttons, not keys; a gamepad still gets its own.
    const auto* launch = canvas.world().services().find<LaunchSettings>();
    const bool touchScreen =
        launch && launch->inputMode == static_cast<int>(game::ControlMode::touch);
    controlsHelp.keyboardText = touchScreen ? kHelpTouch : kHelpKeys;
    controlsHelp.gamepadText = kHelpPad;
    controlsHelp.text = &helpText;
    addHudButton(help, "btnGotIt", "GOT IT", kMiddle, {0, -215}, kWide, clicks(ui));
    ui.panels.helpPannel = &help;

    GameObject& ammo = addScreenPanel(canvas, "AmmoOutPannel", "OUT OF AMMUNITION");
    addLabel(ammo, "AmmoOutText", "Watch a video for 10 rounds, or carry on with your fists.",
             {0, 50}, {820, 60}, 24.0f, TextAnchor::MiddleCenter, kMiddle);
    addHudButton(ammo, "btnWatchVideo", "WATCH VIDEO +10", kMiddle, {0, -40}, kWide, clicks(ui));
    addHudButton(ammo, "btnCancel", "NO THANKS", kMiddle, {0, -130}, kWide, clicks(ui));
    ui.panels.AmmoOutPannel = &ammo;

    GameObject& over = addScreenPanel(canvas, "GameOver", "GAME OVER");
    addHudButton(over, "btnRestart", "PLAY AGAIN", kMiddle, {0, -60}, kWide, clicks(ui));
    addHudButton(over, "btnMainMenu", "MAIN MENU", kMiddle, {0, -150}, kWide, clicks(ui));
    ui.panels.gameOver = &over;

    // Shown the moment the play ends, under the panel that follows after its delay.
    ui.gameOverCause = &addLabel(canvas, "GameOverCause", "", {0, 40}, {1000, 80}, 56.0f,
                                 TextAnchor::MiddleCenter, kMiddle);
    ui.gameOverCause->color = {1.0f, 0.25f, 0.2f, 1.0f};
    ui.gameOverCause->outline = 2.5f;

    for (GameObject* panel : {&pause, &help, &ammo, &over}) {
        panel->SetActive(false);
    }
    ui.gameOverCause->gameObject().SetActive(false);
}

}  // namespace scenes
