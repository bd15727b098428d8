#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

/// The gameplay HUD's panels and texts, wired by the scene. `vehicleControl`, `playerControl`
/// and `Staminapannel` may be left unset; every other one is required.
struct Panels {
    platform::Ref<platform::GameObject> tachometer;      ///< vehicle instrument cluster
    platform::Ref<platform::GameObject> miniMap;         ///< mini-map panel
    platform::Ref<platform::GameObject> bigMap;          ///< big-map panel
    platform::Ref<platform::GameObject> vehicleControl;  ///< driving control set (optional)
    platform::Ref<platform::GameObject> playerControl;   ///< on-foot control set (optional)
    platform::Ref<platform::GameObject> gameOver;        ///< game-over panel
    platform::Ref<platform::GameObject> pausePannel;     ///< pause panel
    platform::Ref<platform::GameObject> GunShopPannel;   ///< gun-store panel
    platform::Ref<platform::GameObject> ShopButton;      ///< opens the gun store at a shop point
    platform::Ref<platform::GameObject> AmmoOutPannel;   ///< out-of-ammunition panel
    platform::Ref<platform::ui::Text> AmmoText;          ///< ammunition count
    platform::Ref<platform::ui::Text> money;             ///< coin count
    platform::Ref<platform::GameObject> Staminapannel;   ///< stamina bar panel (optional)
    platform::Ref<platform::GameObject> mainPannel;      ///< the main HUD
    platform::Ref<platform::GameObject> helpPannel;      ///< help panel
};

/// Switches `object` on or off when it is there; a missing one is left alone.
inline void setActiveIfPresent(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.get()) {
        o->SetActive(active);
    }
}

}  // namespace game
