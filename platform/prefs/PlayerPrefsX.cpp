#include "platform/prefs/PlayerPrefsX.h"

#include "platform/core/Log.h"
#include "platform/prefs/LogText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace platform {

void PlayerPrefsX::SetIntArray(const std::string& key, std::span<const int> values) {
    PlayerPrefs::SetString(key, encodeIntArray(values));
}

std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) {
        return {};
    }
    // A key holding an int or a float reads as "" here, which is reported as malformed too.
    const std::string stored = PlayerPrefs::GetString(key);
    std::string reason;
    std::optional<std::vector<int>> values = decodeIntArray(stored, &reason);
    if (!values) {
        Log::Error("PlayerPrefsX: the integer list stored under " + quotedKey(key) +
                   " is malformed (" + reason + "); reading it as an empty list");
        return {};
    }
    return std::move(*values);
}

}  // namespace platform
