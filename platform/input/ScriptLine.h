#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The words of one input-script line, or why the line cannot be split.
struct ScriptLineWords {
    std::vector<std::string> words;    ///< bare words and the contents of quoted names
    std::optional<std::string> error;  ///< set when the line is malformed
};

/// Splits one line into words: blanks separate words, `"..."` groups a name with spaces
/// (a `#` inside it is part of the name), and `#` elsewhere starts a comment.
ScriptLineWords splitScriptLine(std::string_view line);

}  // namespace platform
