/*
 * Checks include lines against a table of folder and library rules given as text.
 * parseIncludeRules turns the table into rules, includesOf pulls the include lines out of a source
 * file's text, and violations compares the two and returns one message per forbidden include.
 * Quoted includes are judged by the rule for the including file's folder, angled ones by the
 * places a library is open to. Nothing here opens files: paths are plain strings with '/' between
 * folders, compared as written.
 */
#include "tests/structure/IncludeRules.h"

#include <sstream>

namespace structure {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// True when PATH is PLACE itself or lies in PLACE's tree; an empty PLACE is the whole tree.
bool isUnder(const std::string& path, const std::string& place) {
    if (place.empty() || path == place)
        return true;
    // The '/' test keeps a place from matching a longer name: src/core holds src/core/a.h but not
    // src/corelib/a.h. The size test comes first so that the character read exists.
    return path.size() > place.size() && path.compare(0, place.size(), place) == 0 &&
           path[place.size()] == '/';
}

std::string folderOf(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The deepest folder with a rule of its own that holds FOLDER.
const FolderRule* ruleFor(const IncludeRules& rules, std::string folder) {
    // Climbs one folder at a time: a/b/c, a/b, a, then the empty name of the top, which is looked
    // up too before giving up. The pointer returned points into the rules and lasts only as long
    // as they do.
    for (;;) {
        const auto found = rules.folders.find(folder);
        if (found != rules.folders.end())
            return &found->second;
        if (folder.empty())
            return nullptr;
        folder = folderOf(folder);
    }
}

const LibraryRule* libraryOf(const IncludeRules& rules, const std::string& header) {
    // The first match in the order of the rules wins, and a prefix is plain text, not a folder: gl
    // matches both gl/gl.h and glm/glm.hpp.
    for (const LibraryRule& library : rules.libraries) {
        for (const std::string& prefix : library.prefixes) {
            if (header.compare(0, prefix.size(), prefix) == 0)
                return &library;
        }
    }
    return nullptr;
}

std::string joined(const std::vector<std::string>& items) {
    if (items.empty())
        return "nowhere";
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : " ") + item;
    return out;
}

}  // namespace

std::optional<IncludeRules> parseIncludeRules(const std::string& text, std::string& error) {
    IncludeRules rules;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Skipped lines have been counted already, so the numbers in messages match the text.
        if (line.empty() || line[0] == '#')
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            error = std::to_string(number) + ": no ':' after the folder or library";
            return std::nullopt;
        }
        const std::vector<std::string> head = words(line.substr(0, colon));
        const std::vector<std::string> entries = words(line.substr(colon + 1));
        if (!head.empty() && head[0] == "library") {
            if (head.size() < 3) {
                error = std::to_string(number) + ": a library line names the library and a prefix";
                return std::nullopt;
            }
            rules.libraries.push_back(
                {head[1], std::vector<std::string>(head.begin() + 2, head.end()), entries, number});
            continue;
        }
        if (head.size() != 1) {
            error = std::to_string(number) + ": one folder before the ':'";
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated folder
        // is noticed.
        if (!rules.folders.emplace(head[0], FolderRule{head[0], entries, number}).second) {
            error = std::to_string(number) + ": a second rule for " + head[0];
            return std::nullopt;
        }
    }
    return rules;
}

std::vector<IncludeLine> includesOf(const std::string& text) {
    std::vector<IncludeLine> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto start = line.find_first_not_of(" \t");
        // Only blanks may stand before #include, so a line commented out with // is passed over.
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0)
            continue;
        const auto open = line.find_first_of("\"<", start + 8);
        if (open == std::string::npos)
            continue;
        // The closing sign follows from the opening one; an include through a macro has neither
        // and was skipped above.
        const char close = line[open] == '"' ? '"' : '>';
        const auto end = line.find(close, open + 1);
        if (end == std::string::npos)
            continue;
        out.push_back({line.substr(open + 1, end - open - 1), close == '>', number});
    }
    return out;
}

std::vector<std::string> violations(const IncludeRules& rules, const std::string& file,
                                    const std::vector<IncludeLine>& includes) {
    std::vector<std::string> out;
    const FolderRule* rule = ruleFor(rules, folderOf(file));
    for (const IncludeLine& include : includes) {
        const std::string where = file + ":" + std::to_string(include.line) + ": ";
        if (include.angled) {
            const LibraryRule* library = libraryOf(rules, include.header);
            if (library == nullptr)
                continue;
            bool allowed = false;
            // Here the including file is tested against the places; for quoted includes below it
            // is the header that is tested.
            for (const std::string& place : library->places)
                allowed |= isUnder(file, place);
            if (!allowed) {
                out.push_back(where + "<" + include.header + "> is " + library->name +
                              ", which only " + joined(library->places) +
                              " may include (rule line " + std::to_string(library->line) + ")");
            }
            continue;
        }
        if (rule == nullptr) {
            out.push_back(where + "no rule covers this folder");
            continue;
        }
        // The tree is that of the folder holding the rule, not the file's own: under a rule for a,
        // the file a/b/x.cpp may include a/c/y.h.
        bool allowed = isUnder(include.header, rule->folder);
        for (const std::string& entry : rule->entries)
            allowed |= isUnder(include.header, entry);
        if (!allowed) {
            const std::string folder = rule->folder.empty() ? "the tree" : rule->folder;
            const std::string others = rule->entries.empty() ? "" : " and " + joined(rule->entries);
            out.push_back(where + "\"" + include.header + "\" is outside what " + folder +
                          " may include (its own tree" + others + "; rule line " +
                          std::to_string(rule->line) + ")");
        }
    }
    return out;
}

}  // namespace structure
