#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// Renames `file` and its "-wal" and "-shm" companions to
/// "<file>.corrupt-<UTC timestamp>" (+ the same suffixes), never replacing an existing file.
/// Returns the new name of `file`, or nullopt with `error` set when any rename fails.
std::optional<std::filesystem::path> moveDatabaseAside(const std::filesystem::path& file,
                                                       std::chrono::system_clock::time_point now,
                                                       std::string& error);

/// Flushes `dir`'s entries (a created or renamed file) to disk; best effort.
void syncDirectory(const std::filesystem::path& dir);

}  // namespace platform
