/*
 * Checks where layoutText breaks a text into lines, using a made-up font in which widths can be
 * worked out by counting bytes. A helper cuts the returned byte ranges out of the text and checks
 * each line's width on the way, so the table only has to list the expected strings.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::ui::layoutText;
using platform::ui::TextLine;

// A monospace face: 10 pixels per byte.
float monospace(std::string_view s) {
    return 10.0f * static_cast<float>(s.size());
}

std::vector<std::string> lineTexts(std::string_view text, float wrapWidth) {
    std::vector<std::string> out;
    for (const TextLine& line : layoutText(text, wrapWidth, monospace)) {
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
        EXPECT_FLOAT_EQ(line.width, monospace(out.back())) << out.back();
    }
    return out;
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsBetweenWords) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> expected;
    };
    // A wrap width of 0 turns wrapping off. The limit is inclusive: "hello world" measures exactly
    // 110 and stays on one line at 110. A word wider than the limit is kept whole, and an empty
    // text still gives one empty line.
    const Case cases[] = {
        {"Ammo\n30", 0, {"Ammo", "30"}},
        {"Watch a video for fifty coins", 0, {"Watch a video for fifty coins"}},
        {"hello world foo", 55, {"hello", "world", "foo"}},
        {"hello world foo", 110, {"hello world", "foo"}},
        {"go   far away", 60, {"go", "far", "away"}},  // spaces at a wrap are dropped
        {"  indented", 200, {"  indented"}},           // a paragraph's leading spaces stay
        {"unbreakableword ok", 50, {"unbreakableword", "ok"}},
        {"", 100, {""}},
        {"a\n\nb", 100, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineTexts(c.text, c.wrap), c.expected) << '"' << c.text << "\" at " << c.wrap;
    }
}

}  // namespace
