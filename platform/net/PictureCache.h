#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Services.h"

namespace platform::net {

/// Downloaded pictures kept on disk by address, so a promotion shows its pictures again
/// without the network. Entries are named by a hash of the address; nothing from the
/// address reaches a file name.
class PictureCache final : public Service {
  public:
    /// A cache in `directory` (created on the first write); an empty path keeps nothing.
    explicit PictureCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    /// The bytes stored for `address`, if any.
    std::optional<std::string> read(const std::string& address) const;
    /// Stores `bytes` for `address`; false (logged) when the file cannot be written.
    bool write(const std::string& address, const std::string& bytes) const;
    /// The file that holds `address`'s bytes.
    std::filesystem::path fileFor(const std::string& address) const;

  private:
    std::filesystem::path directory_;
};

}  // namespace platform::net
