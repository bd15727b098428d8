#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A line of a settings file the reader could not make sense of.
struct IniProblem {
    int line = 0;      ///< 1-based line number
    std::string text;  ///< what is wrong, for the log
};

/// A settings text file in the INI form (`[section]`, `key = value`, lines starting with `#`
/// or `;` are comments), kept line by line so that writing it back keeps the player's
/// comments, their order and every key the game does not know. Sections and keys are
/// case-sensitive; a value is everything after the first `=`, trimmed.
class IniFile {
  public:
    /// Reads `text`; lines that are neither a section, an entry, a comment nor blank go to
    /// `problems` and are kept as they are.
    static IniFile parse(std::string_view text, std::vector<IniProblem>& problems);

    /// The value of `key` in `section` (the last one when repeated), if present.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    /// The line number of `key` in `section`, 0 when absent (for messages).
    int lineOf(std::string_view section, std::string_view key) const;
    /// Sets `key` in `section`: in place when present, else appended to the section (which is
    /// added at the end when missing).
    void set(std::string_view section, std::string_view key, std::string_view value);
    /// The whole file as text, one line per line kept.
    std::string text() const;

  private:
    struct Line {
        std::string raw;      // the line as read or as last written
        std::string section;  // the section it belongs to
        std::string key;      // empty unless it is an entry
        std::string value;
    };
    int findEntry(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
};

}  // namespace platform
