/*
 * Keeps a settings text as a list of lines, each with its raw text and the section, key and value
 * found in it. parse fills the list, lookups search it through findEntry, set replaces or inserts
 * a line, and text joins the raw parts again. A raw line changes only when set replaces it, which
 * is how comments and unrecognised lines survive a rewrite.
 */
#include "platform/settings/IniFile.h"

namespace platform {
namespace {

// Carriage returns count as blanks, so files with Windows line ends give the same keys and values.
// The result is a view into text and must not outlive it.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

IniFile IniFile::parse(std::string_view text, std::vector<IniProblem>& problems) {
    IniFile file;
    std::string section;
    int number = 0;
    std::size_t start = 0;
    // A final newline produces no extra empty line, and a last line without one is still read.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        Line line{std::string(raw), section, {}, {}};
        const std::string_view body = trim(raw);
        if (body.empty() || body.front() == '#' || body.front() == ';') {
            file.lines_.push_back(std::move(line));
            continue;
        }
        if (body.front() == '[') {
            // A lone [ fails the first test, and [] or [ ] fails the second. After a refused
            // heading, section is unchanged, so the entries below it count towards the previous
            // section.
            if (body.back() != ']' || trim(body.substr(1, body.size() - 2)).empty()) {
                problems.push_back({number, "a section name needs the form [name]"});
            } else {
                section = std::string(trim(body.substr(1, body.size() - 2)));
                line.section = section;
            }
            file.lines_.push_back(std::move(line));
            continue;
        }
        const auto equals = body.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? body : trim(body.substr(0, equals));
        // A line like = 5 is a problem because its key is empty, while name = is a valid entry
        // with an empty value.
        if (equals == std::string_view::npos || key.empty()) {
            problems.push_back({number, "expected key = value"});
        } else {
            line.key = std::string(key);
            line.value = std::string(trim(body.substr(equals + 1)));
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

int IniFile::findEntry(std::string_view section, std::string_view key) const {
    // Searching from the end makes the last of several repeated entries the one that is read,
    // reported and rewritten.
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        if (!line.key.empty() && line.section == section && line.key == key) {
            return i;
        }
    }
    return -1;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const int at = findEntry(section, key);
    if (at < 0) {
        return std::nullopt;
    }
    return lines_[static_cast<std::size_t>(at)].value;
}

int IniFile::lineOf(std::string_view section, std::string_view key) const {
    // The index is 0-based and -1 when absent, so adding one gives the line number or 0.
    return findEntry(section, key) + 1;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    Line entry{std::string(key) + " = " + std::string(value), std::string(section),
               std::string(key), std::string(value)};
    if (const int at = findEntry(section, key); at >= 0) {
        lines_[static_cast<std::size_t>(at)] = std::move(entry);
        return;
    }
    // After the section's last entry, so comments that open the next section stay with it.
    int lastOfSection = -1;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        // Headings count too, so a section that has no entries yet still gets its first one right
        // below its heading.
        if (line.section == section && (!line.key.empty() || trim(line.raw).starts_with('['))) {
            lastOfSection = i;
        }
    }
    if (lastOfSection < 0) {
        // Sets the new heading off with a blank line, unless the file is empty or already ends in
        // one.
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) {
            lines_.push_back({"", lines_.back().section, {}, {}});
        }
        lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}, {}});
        lines_.push_back(std::move(entry));
        return;
    }
    lines_.insert(lines_.begin() + lastOfSection + 1, std::move(entry));
}

std::string IniFile::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

}  // namespace platform
