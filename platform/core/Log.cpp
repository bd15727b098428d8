/*
 * Keeps the process-wide log in one shared state: recent lines in memory, a running total, an
 * optional append-mode file and an optional echo to standard error. Every line goes through write,
 * which trims memory first, then stores, counts and forwards it. The queries scan only lines still
 * in memory, so they can miss text that the total still counts.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t written = 0;
    std::ofstream file;
    bool echo = false;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefixFor(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // With 20000 lines kept, the next write drops 10000 and leaves 10001, while the total moves on
    // to 20001.
    if (s.lines.size() >= kMemoryLines) {
        // Drop the oldest half at once so a chatty run costs amortised O(1) per line.
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMemoryLines / 2);
    }
    s.lines.push_back({level, std::string(text)});
    ++s.written;
    if (s.file.is_open()) {
        s.file << prefixFor(level) << text << '\n';
        s.file.flush();
    }
    if (s.echo) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefixFor(level), static_cast<int>(text.size()),
                     text.data());
    }
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}

std::size_t Log::count() {
    return state().written;
}

bool Log::contains(std::string_view fragment) {
    return countContaining(fragment) > 0;
}

std::size_t Log::countContaining(std::string_view fragment) {
    std::size_t n = 0;
    for (const LogLine& line : state().lines) {
        if (line.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void Log::clear() {
    state().lines.clear();
    state().written = 0;
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    if (s.file.is_open()) {
        s.file.close();
    }
    if (path.empty()) {
        return true;
    }
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) {
        // No file is open at this point, so the error reaches memory and the echo only.
        Error("Cannot open log file " + path);
        return false;
    }
    return true;
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

}  // namespace platform
