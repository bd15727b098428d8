#pragma once

#include <vector>

#include "game/player/guns/GunSetup.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/kits/TouchController.h"
#include "scenes/gameplay/MeleeTableFile.h"

namespace scenes {

/// The playable characters as templates, in selection order: each is a figure of its own
/// look with the character motor, head-look, the player's control, melee, health and
/// swimming components, the five gun models and the player's guns. `touch` is the scene's
/// on-screen controller (its zone 2 is the switch-to-gun button the guns show); `melee` gives
/// the strike sounds, kick variants and money pickups.
std::vector<platform::Prefab> playerCharacterPrefabs(const game::GunEffects& effects,
                                                     platform::Ref<platform::TouchController> touch,
                                                     const MeleeTuning& melee = {});

}  // namespace scenes
