/*
 * Works out where the game keeps its files, from the XDG variables or the home folder. The first
 * two functions only compose paths and create nothing; newRunLogPath also makes its folder and
 * deletes old logs there, so it should be called once per run, when a log is really wanted.
 */
#include "app/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace app {
namespace fs = std::filesystem;

fs::path xdgDirectory(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    // A relative value is ignored as if the variable were unset.
    if (value && value[0] == '/') {
        return fs::path(value) / "kestrel-city";
    }
    const char* home = std::getenv("HOME");
    // Without a usable HOME the path starts at the current directory.
    return fs::path(home && home[0] ? home : ".") / homeFallback / "kestrel-city";
}

fs::path dataDirectory(const std::string& overrideDir) {
    return overrideDir.empty() ? xdgDirectory("XDG_DATA_HOME", ".local/share")
                               : fs::path(overrideDir);
}

fs::path newRunLogPath() {
    const fs::path dir = xdgDirectory("XDG_STATE_HOME", ".local/state");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        return {};
    }
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("run-", 0) != 0 || entry.path().extension() != ".log") {
            continue;
        }
        // An empty log tells nothing and must not push out one that does.
        if (entry.is_regular_file(ec) && entry.file_size(ec) == 0 && !ec) {
            fs::remove(entry.path(), ec);
            continue;
        }
        logs.push_back(entry.path());
    }
    // Names sort by time: keep the four newest, so with this run five remain.
    std::sort(logs.begin(), logs.end());
    // Removal failures are ignored, and the list shrinks regardless, so the loop ends.
    while (logs.size() > 4) {
        fs::remove(logs.front(), ec);
        logs.erase(logs.begin());
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    char name[96];
    // The zero-padded milliseconds keep name order equal to time order: 7 ms is written `007`. The
    // process id separates runs started in the same millisecond.
    std::snprintf(name, sizeof name, "run-%s.%03lld-%d.log", stamp, static_cast<long long>(millis),
                  static_cast<int>(getpid()));
    return dir / name;
}

}  // namespace app
