#pragma once

// The on-disk cache of baked meshes: one file per input hash, checked on every read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/nav/BakedMesh.h"

namespace platform::nav {

/// `$XDG_CACHE_HOME/kestrel-city/navmesh`, else `$HOME/.cache/kestrel-city/navmesh`; empty
/// when neither variable gives an absolute directory.
std::filesystem::path defaultCacheDirectory();

/// The cache file of the mesh baked from input `hash`.
std::filesystem::path cacheFile(const std::filesystem::path& directory, std::uint64_t hash);

/// Outcome of reading a cache file.
struct CacheRead {
    std::optional<BakedMesh> mesh;  ///< the mesh, when the file was sound
    bool found = false;             ///< whether a file existed at all
    std::string problem;            ///< why a found file was refused
};

/// Reads the mesh cached for `hash` from `file`, refusing a damaged, truncated or foreign file.
CacheRead readCache(const std::filesystem::path& file, std::uint64_t hash);

/// Writes `mesh` for `hash` to `file` (through a temporary file and a rename, so readers never
/// see half a file); false with `problem` set when it cannot.
bool writeCache(const std::filesystem::path& file, std::uint64_t hash, const BakedMesh& mesh,
                std::string& problem);

}  // namespace platform::nav
