#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The key–value table of a promotion list document.
using PromotionTable = std::map<std::string, std::string, std::less<>>;

/// The outcome of reading a promotion list: its table, or why it was refused.
struct PromotionParse {
    std::optional<PromotionTable> table;  ///< set when the document was read
    std::string error;                    ///< set when it was refused
};

/// Reads the property-list document of promoted games. It is cut at every "<key>",
/// "<string>" and "<integer>"; a piece with "</key>" gives a key, a piece with "</string>" (or
/// else "</integer>") a value, taken before the first "</" when the piece also closes the
/// "</dict>". The i-th key pairs with the i-th value; extra values are ignored, while a key
/// without a value or a repeated key refuses the whole document. Only string and integer
/// values are understood.
PromotionParse parsePromotionList(std::string_view text);

/// The preference key of promoted game `n`'s `kind` ("Game" or "Image"): "Game7Url".
std::string promotionKey(std::string_view kind, int n);

}  // namespace game
