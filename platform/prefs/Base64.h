#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Encodes bytes as RFC 4648 Base64 (standard alphabet, with '=' padding, no line breaks).
std::string base64Encode(std::span<const std::uint8_t> bytes);

/// Decodes strict RFC 4648 Base64: the length must be a multiple of 4, only the standard
/// alphabet is allowed, '=' only as one or two final padding characters, and the unused bits
/// before the padding must be zero. Returns nullopt for anything else.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace platform
