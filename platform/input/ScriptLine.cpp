/*
 * Splits a script line in one left-to-right pass, with i at the next unread character. Each turn
 * skips a blank, stops at a comment, or takes one quoted or bare word. An empty or comment-only
 * line gives no words and no error, while a malformed one returns at once with the words read so
 * far.
 */
#include "platform/input/ScriptLine.h"

namespace platform {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

ScriptLineWords splitScriptLine(std::string_view line) {
    ScriptLineWords result;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == '#') {
            break;
        }
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                result.error = "unterminated quote";
                return result;
            }
            // For click "Big Door" the quotes are at 6 and 15, so substr(7, 8) drops both. Empty
            // quotes still add an empty word.
            result.words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                result.error =
                    "expected a blank after the closing quote of \"" + result.words.back() + "\"";
                return result;
            }
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
            if (line[i] == '"') {
                result.error = "unexpected quote after \"" +
                               std::string(line.substr(start, i - start)) +
                               "\" (quote the whole name)";
                return result;
            }
            ++i;
        }
        result.words.emplace_back(line.substr(start, i - start));
    }
    return result;
}

}  // namespace platform
