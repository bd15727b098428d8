#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/prefs/IntListEncoding.h"

namespace platform {

/// The preference array component: integer lists stored as strings through `PlayerPrefs`,
/// in the form of `encodeIntArray`.
class PlayerPrefsX {
  public:
    /// Stores `values` under `key`, replacing the whole list.
    static void SetIntArray(const std::string& key, std::span<const int> values);
    /// The list under `key`: empty when absent; empty with an error log line naming the key
    /// when the stored value is not a valid encoded list.
    static std::vector<int> GetIntArray(const std::string& key);
};

}  // namespace platform
