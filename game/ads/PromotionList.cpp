/*
 * Reads a property list by cutting the text at opening tags, without building an XML tree.
 * piecesOf makes the cuts, valueOf extracts what a value piece holds, and parsePromotionList
 * gathers keys and values in two lists and joins them by index. Pairing therefore rests on order
 * alone.
 */
#include "game/ads/PromotionList.h"

#include <vector>

namespace game {
namespace {

bool isSpace(char c) {
    // Unlike std::isspace, this does not depend on the locale and is well defined for negative
    // char values, such as bytes of UTF-8 text.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string withoutEvery(std::string_view text, std::string_view part) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // `from` is the end of the last match, and the text between matches is copied. `part` must not
    // be empty: it would match at the same place forever.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, from)) {
        out.append(text.substr(from, at - from));
        from = at + part.size();
    }
    out.append(text.substr(from));
    return out;
}

// The pieces between the opening tags, the one before the first tag included.
std::vector<std::string_view> piecesOf(std::string_view text) {
    static constexpr std::string_view kTags[] = {"<key>", "<string>", "<integer>"};
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t tagLength = 0;
        for (std::string_view tag : kTags) {
            // compare shortens the range at the end of the text, so a tag cut off there simply
            // does not match.
            if (text.compare(at, tag.size(), tag) == 0) {
                tagLength = tag.size();
                break;
            }
        }
        if (tagLength == 0) {
            ++at;
            continue;
        }
        // "<key>A</key><string>B</string>" yields "", "A</key>" and "B</string>"; the last one is
        // added after the loop.
        pieces.push_back(text.substr(start, at - start));
        at += tagLength;
        start = at;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The value a piece closes with `closing`, or nothing for a piece that closes the dictionary
// right where it starts.
std::optional<std::string> valueOf(std::string_view piece, std::string_view closing) {
    if (piece.find("</dict>") != std::string_view::npos) {
        // The final value drags the document's tail along: "B</string></dict></plist>" is cut to
        // "B". The search cannot fail, because "</dict>" itself contains "</".
        const auto end = piece.find("</");
        if (end == 0) {
            return std::nullopt;
        }
        return trimmed(piece.substr(0, end));
    }
    return trimmed(withoutEvery(piece, closing));
}

}  // namespace

PromotionParse parsePromotionList(std::string_view text) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (std::string_view piece : piecesOf(text)) {
        // Text ahead of the first tag, such as the XML header, contains none of these closing tags
        // and so adds nothing.
        if (piece.find("</key>") != std::string_view::npos) {
            keys.push_back(trimmed(withoutEvery(piece, "</key>")));
        }
        std::optional<std::string> value;
        if (piece.find("</string>") != std::string_view::npos) {
            value = valueOf(piece, "</string>");
        } else if (piece.find("</integer>") != std::string_view::npos) {
            value = valueOf(piece, "</integer>");
        }
        if (value) {
            values.push_back(std::move(*value));
        }
    }
    PromotionParse result;
    // When keys outnumber values, values.size() is the index of the first key left over: 3 keys
    // and 2 values name keys[2]. Passing this test also keeps values[i] in range below.
    if (keys.size() > values.size()) {
        result.error = "the key \"" + keys[values.size()] + "\" has no value";
        return result;
    }
    // Filled apart from the result, so a repeated key found part way leaves result.table unset.
    // emplace does not overwrite; it reports the repeat through `second`.
    PromotionTable table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!table.emplace(keys[i], values[i]).second) {
            result.error = "the key \"" + keys[i] + "\" appears twice";
            return result;
        }
    }
    result.table = std::move(table);
    return result;
}

std::string promotionKey(std::string_view kind, int n) {
    return std::string(kind) + std::to_string(n) + "Url";
}

}  // namespace game
