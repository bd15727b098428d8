/*
 * Splits text into lines held as byte ranges of the source, without copying any of it. layoutText
 * cuts at newlines and hands each paragraph to layoutParagraph, which fills lines greedily word by
 * word and appends them to the shared list.
 */
#include "platform/ui/TextLayout.h"

namespace platform::ui {

namespace {

// Lines of one paragraph (no newline inside) starting at `offset` in the source text.
void layoutParagraph(std::string_view text, std::size_t offset, std::size_t length, float wrapWidth,
                     const std::function<float(std::string_view)>& measure,
                     std::vector<TextLine>& lines) {
    const std::string_view paragraph = text.substr(offset, length);
    // Written as a negation so that a width that is not a number also means no wrapping.
    if (!(wrapWidth > 0.0f)) {
        lines.push_back({offset, offset + length, measure(paragraph)});
        return;
    }
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the last word on the current line
    float lineWidth = 0.0f;
    std::size_t pos = 0;
    bool lineHasWord = false;
    while (pos < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', pos);
        if (wordStart == std::string_view::npos) {
            break;
        }
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) {
            wordEnd = paragraph.size();
        }
        if (!lineHasWord) {
            // The first word: leading spaces of a paragraph are kept (lineStart is 0).
            lineEnd = wordEnd;
            lineWidth = measure(paragraph.substr(lineStart, lineEnd - lineStart));
            lineHasWord = true;
        } else {
            // Measures the whole line up to this word, spaces included, instead of adding up word
            // widths. With one unit per byte and a wrap width of 5, "ab cd ef" gives "ab cd" at
            // exactly 5, which fits; adding "ef" makes 8, so bytes 0 to 5 become a line and the
            // next starts at 6.
            const float candidate = measure(paragraph.substr(lineStart, wordEnd - lineStart));
            if (candidate > wrapWidth) {
                lines.push_back({offset + lineStart, offset + lineEnd, lineWidth});
                lineStart = wordStart;
                lineEnd = wordEnd;
                lineWidth = measure(paragraph.substr(wordStart, wordEnd - wordStart));
            } else {
                lineEnd = wordEnd;
                lineWidth = candidate;
            }
        }
        pos = wordEnd;
    }
    if (lineHasWord) {
        lines.push_back({offset + lineStart, offset + lineEnd, lineWidth});
    } else {
        lines.push_back({offset, offset, 0.0f});  // an empty or all-space paragraph
    }
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, float wrapWidth,
                                 const std::function<float(std::string_view)>& measure) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        layoutParagraph(text, start, end - start, wrapWidth, measure, lines);
        if (newline == std::string_view::npos) {
            break;
        }
        // A newline at the very end leaves start equal to the text's size, which substr accepts,
        // so "a\n" yields a second, empty line.
        start = newline + 1;
    }
    return lines;
}

}  // namespace platform::ui
