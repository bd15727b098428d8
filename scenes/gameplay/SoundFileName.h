#pragma once

#include <string>

namespace scenes {

/// Whether `name` names a clip of the sound folder by a plain `.wav` file name: letters,
/// digits, `_`, `-` and `.`, not starting with a dot, so that a tuning file cannot reach
/// outside the folder.
inline bool isPlainSoundName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return name.ends_with(".wav");
}

}  // namespace scenes
