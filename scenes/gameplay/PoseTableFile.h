#pragma once

#include <filesystem>

#include "scenes/prefabs/ArmPoses.h"

namespace scenes {

/// The upper-body poses as the scene author set them (`assets/poses.json`, documented in
/// `assets/poses.md`). Unknown poses or keys, wrong types and angles out of range are logged
/// with the file, key and line, and keep the built-in value; a missing or malformed file is
/// logged and gives the built-in poses.
ArmPoses loadArmPoses(const std::filesystem::path& file);

}  // namespace scenes
