#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Prefab.h"

namespace scenes {

/// The four playable character bodies as templates, in selection order (names "Player0" to
/// "Player3"). Bodies only: whoever builds the player wraps these factories with the motor
/// and the player's components.
const std::vector<platform::Prefab>& characterPrefabs();

/// Every template of this folder by name: the playable bodies, the pedestrian and police
/// bodies by role name, "MoneyBag" and "HealthBag". An unknown name is logged and gives an
/// empty template.
platform::Prefab findPrefab(std::string_view name);

}  // namespace scenes
