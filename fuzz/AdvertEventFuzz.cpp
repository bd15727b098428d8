// Advert event texts come from the advert plugin. Any text is read without failing; a reward
// is recognised only in a text that names it and has at least three fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ads/AppLovinEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::AppLovinEvent event = game::readAppLovinEvent(text);
    const bool namesReward = text.find("REWARDAPPROVEDINFO") != std::string_view::npos;
    const bool isReward =
        event == game::AppLovinEvent::Reward || event == game::AppLovinEvent::BadReward;
    if (namesReward != isReward) {
        __builtin_trap();
    }
    std::size_t bars = 0;
    for (const char c : text) {
        bars += c == '|' ? 1 : 0;
    }
    if (event == game::AppLovinEvent::Reward && bars < 2) {
        __builtin_trap();
    }
    return 0;
}
