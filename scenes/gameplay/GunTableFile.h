#pragma once

#include <filesystem>

#include "game/player/guns/GunTable.h"

namespace scenes {

/// The guns as the scene author tuned them (`assets/guns.json`, documented in
/// `assets/guns.md`): the player's five by name, then the characters' gun. Unknown keys,
/// wrong types, values out of range and sound names that are not a plain file name are
/// logged with the file, key and line, and keep the built-in value; a missing or malformed
/// file is logged and gives the built-in table.
game::GunTable loadGunTable(const std::filesystem::path& file);

}  // namespace scenes
