#pragma once

#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace platform {

/// The static preference facade the game calls. It forwards to the installed
/// `PreferenceStore` (by default a process-wide memory-only one). Main thread only.
class PlayerPrefs {
  public:
    /// The int under `key`, or `defaultValue` when absent or of another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores an int under `key`.
    static void SetInt(const std::string& key, int value);
    /// The float under `key`, or `defaultValue` when absent or of another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Stores a float under `key`.
    static void SetFloat(const std::string& key, float value);
    /// The string under `key`, or `defaultValue` when absent or of another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores a string under `key`.
    static void SetString(const std::string& key, const std::string& value);
    /// Whether `key` holds a value of any type.
    static bool HasKey(const std::string& key);
    /// Removes `key` if present.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();

    /// Installs the store the application opened; it must outlive its use here. nullptr
    /// selects the process-wide memory-only store.
    static void use(PreferenceStore* store);
    /// The store calls currently go to.
    static PreferenceStore& store();
};

}  // namespace platform
