#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Severity of a debug log line; the line text itself is kept exactly as written.
enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogLine {
    LogLevel level;                                ///< severity
    std::string text;                              ///< the text as the caller wrote it
    std::chrono::system_clock::time_point time{};  ///< when it was written
};

/// `text` with every control character (C0, DEL and the C1 range U+0080 to U+009F) written
/// as a visible escape ("\x1B", "\u009B"), so outside text printed to a terminal or put in one
/// line of a file can neither move the cursor nor break the line. Other bytes stay as they are.
std::string escapeControlCharacters(std::string_view text);

/// The process-wide debug log: plain lines kept in memory (for tests and state dumps)
/// and optionally appended to a file, where each line starts with its UTC time of day
/// ("21:30:01.123 warning: ..."). Main thread only. The file and the echo get each line with
/// its control characters escaped (`escapeControlCharacters`); memory keeps it as written.
class Log {
  public:
    /// Appends an informational line.
    static void Info(std::string_view text) { write(LogLevel::Info, text); }
    /// Appends a warning line.
    static void Warning(std::string_view text) { write(LogLevel::Warning, text); }
    /// Appends an error line.
    static void Error(std::string_view text) { write(LogLevel::Error, text); }
    /// Appends a line of the given severity.
    static void write(LogLevel level, std::string_view text);

    /// Lines kept in memory, oldest first (at most `kMemoryLines`, the oldest dropped).
    static const std::vector<LogLine>& lines();
    /// Number of lines written since the last clear, including any dropped from memory.
    static std::size_t count();
    /// Whether any kept line contains `fragment`.
    static bool contains(std::string_view fragment);
    /// Number of kept lines containing `fragment`.
    static std::size_t countContaining(std::string_view fragment);
    /// Forgets every kept line (tests start from an empty log).
    static void clear();

    /// Also appends the kept lines and every following line to `path`; returns false (and
    /// logs why) if it cannot be opened. An empty path stops writing to a file.
    static bool setFile(const std::string& path);
    /// The open log file's descriptor, or -1: the crash handler writes to it directly.
    static int fileDescriptor();
    /// Also echoes lines to standard error (developer runs).
    static void setEcho(bool echo);

    /// Lines kept in memory before the oldest are dropped.
    static constexpr std::size_t kMemoryLines = 20000;
};

}  // namespace platform
