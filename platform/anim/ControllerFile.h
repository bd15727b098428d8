#pragma once

// Reading animator controllers from their JSON files (format: docs/animator-format.md).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace platform {

/// A parsed controller, or the reason there is none.
struct ControllerLoadResult {
    std::shared_ptr<const AnimatorController> controller;  ///< null when `error` is set
    std::string error;  ///< "Animator controller 'SOURCE': PROBLEM", empty on success
};

/// Parses controller JSON `text`; `source` names the file in the error text.
ControllerLoadResult parseAnimatorController(std::string_view text, const std::string& source);
/// Reads and parses the controller file at `path`.
ControllerLoadResult loadAnimatorController(const std::filesystem::path& path);

}  // namespace platform
