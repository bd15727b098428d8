#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform::ui {

/// One line of laid-out text: a range of the source text and its drawn width.
struct TextLine {
    std::size_t begin = 0;  ///< first byte in the source text
    std::size_t end = 0;    ///< one past the last byte
    float width = 0.0f;     ///< drawn width in pixels
};

/// Breaks `text` into lines: at every newline, and, when `wrapWidth` is positive, between
/// words so that no line is wider than `wrapWidth` unless a single word is. Spaces at a
/// wrap are dropped. `measure` gives the drawn width of a piece of text.
std::vector<TextLine> layoutText(std::string_view text, float wrapWidth,
                                 const std::function<float(std::string_view)>& measure);

}  // namespace platform::ui
