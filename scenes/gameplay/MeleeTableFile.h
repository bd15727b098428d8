#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/prefabs/StrikeSizes.h"

namespace scenes {

/// The player's fighting and pickups as the scene author tuned them (`assets/melee.json`,
/// documented in `assets/melee.md`). The damage of a strike is the shared record's
/// `hitPower`, not here.
struct MeleeTuning {
    std::vector<std::string> punchSounds{"punch.wav", "hit.wav"};  ///< one drawn per blow
    std::vector<std::string> kickSounds{"kick.wav"};               ///< one drawn per kick
    std::vector<int> kickVariants{0, 1};            ///< kicks drawn from: 0 front kick, 1 side kick
    std::vector<int> moneyPickupCoins{20, 30, 40};  ///< what one money bag may hold
    StrikeSizes hitSizes;  ///< the fist and foot triggers of every fighting body
};

/// Reads `file`; unknown keys, wrong types, lists of the wrong length, values out of range
/// and sound names that are not a plain file name are logged with the file, key and line, and
/// keep the built-in list; a missing or malformed file is logged and gives the built-in values.
MeleeTuning loadMeleeTuning(const std::filesystem::path& file);

}  // namespace scenes
