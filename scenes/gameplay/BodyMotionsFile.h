#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "scenes/city/TuningFile.h"
#include "scenes/prefabs/BodyMotions.h"

namespace scenes {

/// The whole-body motions of a pose table's document (`pieces`, `motions`, `everyMotion` of
/// `assets/poses.json`, documented in `assets/poses.md`), over the built-in ones. A piece or
/// motion with a bad layer is logged with the file, line and key path and keeps its built-in
/// layers whole; an unknown motion is logged and ignored.
std::shared_ptr<const BodyMotions> readBodyMotions(const TuningFile& file);

}  // namespace scenes
