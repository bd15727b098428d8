#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// `text` made safe for one log line: control characters become \xNN escapes and anything
/// beyond `maxLength` characters is cut with "...". Keys and SQLite reports come from
/// outside and must neither break a line nor flood the log.
inline std::string forLogLine(std::string_view text, std::size_t maxLength = 200) {
    std::string out;
    for (const char c : text.substr(0, maxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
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
