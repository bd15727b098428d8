#include "platform/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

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

// The set of files that make up the database at `base`: the main file first, then each
// companion that exists.
std::vector<fs::path> presentFiles(const fs::path& file) {
    std::vector<fs::path> files{file};
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(fs::symlink_status(companion, ec))) {
            files.push_back(companion);
        }
    }
    return files;
}

// Moves the files one by one, log files first, where the file system has no hard links.
bool renameEach(const std::vector<fs::path>& from, const std::vector<fs::path>& to,
                std::string& error) {
    for (std::size_t i = from.size(); i-- > 0;) {
        std::error_code ec;
        fs::rename(from[i], to[i], ec);
        if (ec) {
            error = "cannot rename " + from[i].string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<fs::path> moveDatabaseAside(const fs::path& file,
                                          std::chrono::system_clock::time_point now,
                                          std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + utcStamp(now);
    fs::path target = stem;
    // Two failures within one second must not overwrite the first one's evidence.
    for (int n = 2; anyExists(target); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    const std::vector<fs::path> from = presentFiles(file);
    std::vector<fs::path> to;
    for (const fs::path& source : from) {
        to.push_back(target.string() + source.string().substr(file.string().size()));
    }

    // Every file is first linked under its new name, and only then are the old names removed,
    // the main file first. So at every instant the new names hold a complete copy or none,
    // and the old names hold the complete set or lack the main file, whose orphaned log
    // `clearOrphanedCompanions` then removes. A plain rename of each file would leave the main
    // file apart from its log if the process died between two of them.
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (::link(from[i].c_str(), to[i].c_str()) != 0) {
            const int cause = errno;
            for (std::size_t k = 0; k < i; ++k) {
                ::unlink(to[k].c_str());
            }
            if (cause == EPERM || cause == EXDEV || cause == EOPNOTSUPP || cause == EMLINK) {
                if (!renameEach(from, to, error)) {
                    return std::nullopt;
                }
                syncDirectory(file.parent_path());
                return target;
            }
            error = "cannot link " + from[i].string() + " to " + to[i].string() + ": " +
                    std::strerror(cause);
            return std::nullopt;
        }
    }
    syncDirectory(file.parent_path());
    for (const fs::path& old : from) {
        if (::unlink(old.c_str()) != 0 && errno != ENOENT) {
            error = "cannot remove " + old.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
    }
    syncDirectory(file.parent_path());
    return target;
}

std::vector<fs::path> clearOrphanedCompanions(const fs::path& file) {
    std::vector<fs::path> cleared;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) {
        return cleared;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        struct stat info {};
        if (::lstat(companion.c_str(), &info) != 0) {
            continue;
        }
        // A log still linked elsewhere is the old name of one moved aside: its copy is kept.
        if (info.st_nlink > 1 && ::unlink(companion.c_str()) == 0) {
            cleared.push_back(companion);
            continue;
        }
        const fs::path aside =
            companion.string() + ".orphan-" + utcStamp(std::chrono::system_clock::now());
        if (!anyExists(aside)) {
            fs::rename(companion, aside, ec);
            if (!ec) {
                cleared.push_back(companion);
            }
        }
    }
    if (!cleared.empty()) {
        syncDirectory(file.parent_path());
    }
    return cleared;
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
