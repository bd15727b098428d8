#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Moves `file` and its "-wal" and "-shm" companions to "<file>.corrupt-<UTC timestamp>"
/// (+ the same suffixes), never replacing an existing file, so that the main file and its log
/// are never apart: should the process die during the move, the old names keep the whole set
/// or lose the main file first (see `clearOrphanedCompanions`). Returns the new name of
/// `file`, or nullopt with `error` set when the move fails.
std::optional<std::filesystem::path> moveDatabaseAside(const std::filesystem::path& file,
                                                       std::chrono::system_clock::time_point now,
                                                       std::string& error);

/// When `file` is absent but its "-wal" or "-shm" is present, removes that orphan (when a
/// moved-aside copy of it exists) or renames it to "<name>.orphan-<UTC timestamp>": SQLite
/// would otherwise replay a stale log into the fresh database created in its place. Returns
/// the companions cleared.
std::vector<std::filesystem::path> clearOrphanedCompanions(const std::filesystem::path& file);

/// Flushes `dir`'s entries (a created or renamed file) to disk; best effort.
void syncDirectory(const std::filesystem::path& dir);

}  // namespace platform
