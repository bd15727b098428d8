#pragma once

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace scenes {

/// Start-up (build index 0): the title card, then build index 1 after the configured delay.
void buildStartupScene(platform::World& world);
/// The intro: a fly-over of the city on a timeline, its loading bar into "GamePlay" and the
/// skip button offered after the first play-through.
void buildIntroScene(platform::World& world);
/// "Menu": the main menu, settings, the new-game question and character selection, with
/// the city live behind them. Returns the menu's canvas; its child `kPromotionLayer` holds
/// what is shown over the main menu and under its dialogs.
platform::GameObject& buildMenuScene(platform::World& world);
/// Name of the menu canvas's layer for promotion pictures.
inline constexpr const char* kPromotionLayer = "PromotionLayer";

}  // namespace scenes
