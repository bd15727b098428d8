/*
 * Chooses the log file and writes the opening lines that identify a run. The file has to be set
 * before the header is written, so that the header goes to it. Only a file the player named can
 * make this fail; without one, the run carries on even if no log file can be made.
 */
#include "app/RunLog.h"

#include <chrono>
#include <ctime>

#include "app/BuildInfo.h"
#include "app/Paths.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

namespace app {
namespace {

std::string utcDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Arguments with spaces or quotes are quoted, so the line can be pasted back into a shell.
std::string shellWord(const std::string& word) {
    // An empty argument goes on to be quoted, so it shows as `''` instead of vanishing from the
    // line.
    if (!word.empty() && word.find_first_of(" \t\"'\\$`") == std::string::npos) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting reopened: `it's` becomes `'it'\''s'`.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

void writeHeader(const Options& options) {
    platform::Log::Info("Kestrel City " + gameVersion() + " (commit " + gameCommit() +
                        "), run started " + utcDateTime());
    std::string line = "Command line: kestrel-city";
    for (const std::string& arg : options.commandLine) {
        line += " " + shellWord(arg);
    }
    platform::Log::Info(line);
    platform::Log::Info("SDL " + platform::sdlVersionText());
    if (options.headless) {
        platform::Log::Info("Headless: no window, no sound device");
    }
}

}  // namespace

bool openRunLog(const Options& options) {
    if (options.logFile) {
        if (!platform::Log::setFile(*options.logFile)) {
            return false;
        }
    } else if (const auto path = newRunLogPath(); !path.empty()) {
        platform::Log::setFile(path.string());
    }
    writeHeader(options);
    return true;
}

}  // namespace app
