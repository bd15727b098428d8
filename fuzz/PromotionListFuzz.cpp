// The promotion list is downloaded from a server the game does not control: reading it must
// never fail on any text, a refusal must say why, and an accepted list pairs keys that are
// all different.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ads/PromotionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::PromotionParse parse = game::parsePromotionList(text);
    if (parse.table.has_value() == !parse.error.empty()) {
        __builtin_trap();  // exactly one of a table and a reason
    }
    if (parse.table) {
        for (const auto& [key, value] : *parse.table) {
            if (key.size() > size || value.size() > size) {
                __builtin_trap();  // nothing is made up beyond the text
            }
        }
    }
    return 0;
}
