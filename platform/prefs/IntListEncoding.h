#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Encodes an integer list in the stored form of the preference array component: Base64 of
/// one type-code byte (1 = 32-bit signed integers) followed by each element as four
/// little-endian bytes. An empty list is the single byte 1 ("AQ==").
std::string encodeIntArray(std::span<const int> values);

/// Decodes the stored form written by `encodeIntArray`. Returns nullopt when the text is not
/// strict Base64, the decoded length minus 1 is not a multiple of 4, or the type code is not
/// 1; when `reason` is given it receives a short description of what was wrong.
std::optional<std::vector<int>> decodeIntArray(std::string_view text,
                                               std::string* reason = nullptr);

}  // namespace platform
