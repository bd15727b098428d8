#pragma once

#include <filesystem>
#include <utility>

#include "platform/core/Services.h"

namespace platform {

/// Where the scene author's data lives (scene tables, animators, sounds). Scene builders
/// read their tables through it, so tests can point a world at a folder of their own.
class AssetFolder : public Service {
  public:
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

    /// The folder itself.
    const std::filesystem::path& root() const { return root_; }
    /// A file or folder inside it, by relative path.
    std::filesystem::path file(const std::filesystem::path& relative) const {
        return root_ / relative;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace platform
