/*
 * Keeps the process's log lines in memory and copies each new one to an optional file and to
 * standard error. Every line enters through `Log::write`, which stores the raw text first and then
 * formats it for the outputs that are switched on. The lines, the running count and the echo flag
 * sit in one lazily built state, while the file descriptor is a separate atomic. Choosing a file
 * first replays the lines still in memory, then lets new ones follow.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t written = 0;
    bool echo = false;
};

// The log file as a plain descriptor outside any lazily built state, so a crash handler can
// read it and write to it without allocating or taking locks.
std::atomic<int> fileFd{-1};

// Built on first use, so logging also works from the initialisers of other static objects.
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

// "21:30:01.123 " in UTC, so lines from runs in different places compare directly.
std::string timeOfDay(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() %
        1000;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d ", utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// `write` may take only part of the text, so the loop goes on from `done`, and an interrupted call
// is retried. Any other failure drops the rest silently: logging it would lead straight back here.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// The newline is added after escaping; otherwise it would come out as a visible \x0A and the lines
// would run together.
void writeToFile(int fd, const LogLine& line) {
    writeAll(fd, timeOfDay(line.time) + prefixFor(line.level) + escapeControlCharacters(line.text) +
                     '\n');
}

}  // namespace

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where `char` is signed, bytes from 0x80 up would compare as below 0x20
        // and ordinary UTF-8 text would be escaped.
        const auto byte = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // UTF-8 of a C1 control, which terminals act on like an escape sequence.
            std::snprintf(escaped, sizeof escaped, "\\u%04X",
                          static_cast<unsigned char>(text[++i]));
            out += escaped;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // At 20000 lines, 10000 go and the new one makes 10001. Erasing and appending both invalidate
    // references into `lines()`.
    if (s.lines.size() >= kMemoryLines) {
        // Drop the oldest half at once so a chatty run costs amortised O(1) per line.
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMemoryLines / 2);
    }
    s.lines.push_back({level, std::string(text), std::chrono::system_clock::now()});
    ++s.written;
    if (const int fd = fileFd.load(); fd >= 0) {
        writeToFile(fd, s.lines.back());
    }
    if (s.echo) {
        std::fprintf(stderr, "%s%s\n", prefixFor(level), escapeControlCharacters(text).c_str());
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

// Searches the unescaped text without prefixes; lines already dropped are not counted, and an
// empty fragment matches every kept line.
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
    // The descriptor is unpublished before it is closed, so `fileDescriptor()` doesn't hand out a
    // closed one.
    if (const int old = fileFd.exchange(-1); old >= 0) {
        ::close(old);
    }
    if (path.empty()) {
        return true;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        // `fileFd` is already -1 here, so this line reaches memory and the echo but no file.
        Error("Cannot open log file " + path + ": " + std::strerror(errno));
        return false;
    }
    // What was logged before the file was chosen belongs to this run too.
    for (const LogLine& line : state().lines) {
        writeToFile(fd, line);
    }
    fileFd.store(fd);
    return true;
}

int Log::fileDescriptor() {
    return fileFd.load();
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

}  // namespace platform
