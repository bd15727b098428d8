/*
 * Forwards static preference calls to the current store, which is looked up afresh on each call,
 * so a store installed with `use` takes effect from the next call on. Switching stores copies no
 * values between them.
 */
#include "platform/prefs/PlayerPrefs.h"

namespace platform {
namespace {

// Not owned: it must be replaced or set back to nullptr before the store it points to is
// destroyed.
PreferenceStore* installed = nullptr;

PreferenceStore& processStore() {
    // Created by the first call that needs it and then kept, so its values are still there after
    // another store was installed for a while.
    static const std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    return *store;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return store().getInt(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    store().setInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().setFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return store().getString(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().setString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return store().hasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    store().deleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    store().deleteAll();
}

void PlayerPrefs::use(PreferenceStore* store) {
    installed = store;
}

PreferenceStore& PlayerPrefs::store() {
    return installed != nullptr ? *installed : processStore();
}

}  // namespace platform
