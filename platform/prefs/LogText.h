#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

/// `text` made safe for one log line: control characters escaped (`escapeControlCharacters`)
/// and anything beyond `maxLength` bytes cut with "...". Keys and SQLite reports come from
/// outside and must neither break a line nor flood the log.
inline std::string forLogLine(std::string_view text, std::size_t maxLength = 200) {
    std::string out = escapeControlCharacters(text.substr(0, maxLength));
    if (text.size() > maxLength) {
        out += "...";
    }
    return out;
}

/// A key for a log line: quoted and made safe by `forLogLine`.
inline std::string quotedKey(std::string_view key) {
    return "'" + forLogLine(key) + "'";
}

}  // namespace platform
