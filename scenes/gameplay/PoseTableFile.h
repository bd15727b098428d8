#pragma once

#include <filesystem>
#include <memory>

#include "scenes/prefabs/ArmPoses.h"
#include "scenes/prefabs/BodyMotions.h"
#include "scenes/prefabs/PoseRates.h"

namespace scenes {

/// Everything of the figures' posing the scene author sets (`assets/poses.json`, documented
/// in `assets/poses.md`).
struct PoseFile {
    ArmPoses arms;    ///< the upper-body poses
    PoseRates rates;  ///< how often far and unseen figures are posed
    std::shared_ptr<const BodyMotions> motions = builtInBodyMotions();  ///< whole-body motions
};

/// Reads `file`. Unknown poses or keys, wrong types and values out of range are logged with
/// the file, key and line, and keep the built-in value; a missing or malformed file is logged
/// and gives the built-in poses.
PoseFile loadPoseTable(const std::filesystem::path& file);

/// The upper-body poses of `file`, read as `loadPoseTable` reads them.
ArmPoses loadArmPoses(const std::filesystem::path& file);

}  // namespace scenes
