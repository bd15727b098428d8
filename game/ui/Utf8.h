#pragma once

#include <cstddef>
#include <string_view>

namespace game {

/// Bytes of the UTF-8 character starting at `text[at]` (1 for a stray continuation byte),
/// so typed text never shows half a character.
inline std::size_t utf8CharLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return at + length <= text.size() ? length : text.size() - at;
}

}  // namespace game
