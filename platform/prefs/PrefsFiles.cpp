/*
 * Sets a database file aside under a time-stamped name, freeing its old path. moveDatabaseAside
 * looks for a name unused by the file and both companions, renames the main file first, then
 * whichever companions exist, and ends with syncDirectory so that the renames reach the disk.
 * Rename failures come back through the error string, while a failed flush is not reported.
 */
#include "platform/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// SQLite's companion files, which belong to the database and must move with it: a stale
// write-ahead log left beside a fresh database would be replayed into it.
constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

bool anyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) {
        return true;
    }
    // A lone companion also makes a name count as taken, because rename would silently replace it.
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(fs::path(base.string() + suffix), ec))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<fs::path> moveDatabaseAside(const fs::path& file,
                                          std::chrono::system_clock::time_point now,
                                          std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + utcStamp(now);
    // The plain stamped name is tried first, then the same name with "-2", "-3" and so on.
    fs::path target = stem;
    // Two failures within one second must not overwrite the first one's evidence.
    for (int n = 2; anyExists(target); ++n) {
        target = stem + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot rename " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    // From here on the main file already has its new name, even if a companion rename fails and
    // nullopt is returned.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) {
            continue;
        }
        fs::rename(companion, fs::path(target.string() + suffix), ec);
        if (ec) {
            error = "cannot rename " + companion.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    syncDirectory(file.parent_path());
    return target;
}

void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace platform
