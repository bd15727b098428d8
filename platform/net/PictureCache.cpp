/*
 * Stores picture bytes in files named by address hash and reads them back. read and write both
 * take their path from fileFor, so what one stores the other finds. With an empty directory both
 * return before touching the disk.
 */
#include "platform/net/PictureCache.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::net {
namespace {

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        // The XOR comes before the multiplication, as FNV-1a requires, and the product wraps
        // modulo 2^64. Changing either step changes the entry names, so pictures already stored
        // would no longer be found.
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Pictures above the download cap are never stored, so none read back is larger.
constexpr std::uintmax_t kLargestEntry = 4u << 20;

}  // namespace

std::filesystem::path PictureCache::fileFor(const std::string& address) const {
    char name[32];
    // Sixteen zero-padded hex digits, the extension and the terminator take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.png",
                  static_cast<unsigned long long>(hashOf(address)));
    return directory_ / name;
}

std::optional<std::string> PictureCache::read(const std::string& address) const {
    if (directory_.empty()) {
        return std::nullopt;
    }
    const auto path = fileFor(address);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and so counts as a plain miss, without a log line.
    if (ec || size > kLargestEntry) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

bool PictureCache::write(const std::string& address, const std::string& bytes) const {
    if (directory_.empty()) {
        return false;
    }
    std::error_code ec;
    // A directory that could not be created shows up below, when the partial file fails to open.
    std::filesystem::create_directories(directory_, ec);
    const auto path = fileFor(address);
    // Written beside the entry and moved over it, so a reader never sees half a picture.
    const auto partial = path.string() + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            Log::Warning("Picture cache: cannot write " + partial);
            return false;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        Log::Warning("Picture cache: cannot store " + path.string() + ": " + ec.message());
        // This call overwrites ec, so the rename's message has to be logged first.
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace platform::net
