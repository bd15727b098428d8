// The save file is a database anyone can edit or damage. Each input is written as the file,
// then opened as the game opens it at start, read whole and written to; the store must load
// it, move it aside or fall back to memory, and never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

const std::filesystem::path& scratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kc-fuzz-save-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = scratchDirectory();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    {
        std::ofstream file(dir / "prefs.sqlite3", std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = platform::PreferenceStore::open(dir);
        for (const platform::PreferenceEntry& entry : store->entries()) {
            (void)store->getString(entry.key, "");
        }
        store->setInt("coins", store->getInt("coins", 0) + 1);
        store->setString("PurchasedItem", "AQIAAAA=");
        store->deleteKey("unlockedLevel");
    }
    platform::Log::clear();
    return 0;
}
