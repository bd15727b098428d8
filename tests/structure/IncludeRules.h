#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace structure {

/// What the files of one folder (and its tree, where no deeper folder has a rule) may include.
struct FolderRule {
    std::string folder;                ///< the folder the rule is written for
    std::vector<std::string> entries;  ///< folders or single headers it may include besides its own
    int line = 0;                      ///< where the rule stands in the rules file
};

/// A third-party library's headers and the only places that may include them.
struct LibraryRule {
    std::string name;                   ///< the library, for messages
    std::vector<std::string> prefixes;  ///< an angle-bracket include starting so is this library's
    std::vector<std::string> places;    ///< folders or single files that may include it
    int line = 0;
};

/// The parsed rules file.
struct IncludeRules {
    std::map<std::string, FolderRule> folders;
    std::vector<LibraryRule> libraries;
};

/// Parses the rules text; a malformed line is reported as "LINE: reason".
std::optional<IncludeRules> parseIncludeRules(const std::string& text, std::string& error);

/// One #include of a source file.
struct IncludeLine {
    std::string header;  ///< the path between the quotes or angle brackets
    bool angled = false;
    int line = 0;
};

/// The #include lines of a source text, in order.
std::vector<IncludeLine> includesOf(const std::string& text);

/// Why FILE (a path relative to the repository) may not include what it includes, one
/// message per offending line; empty when every include is allowed.
std::vector<std::string> violations(const IncludeRules& rules, const std::string& file,
                                    const std::vector<IncludeLine>& includes);

}  // namespace structure
