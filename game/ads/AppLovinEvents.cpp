/*
 * Classifies an event text from the advert plugin without acting on it or keeping any state.
 * Reward texts are recognised by a marker anywhere in them and then checked field by field, while
 * the other events must match exactly, including case. A text that fits nothing gives Unknown
 * rather than an error.
 */
#include "game/ads/AppLovinEvents.h"

#include <vector>

namespace game {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number: white space around it, an optional sign, digits with an optional
// fraction ("10", "-2.5", " 7 ", ".5").
bool isDecimalNumber(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // One sign at most is removed, and nothing is trimmed after it, so "+-5" and "- 5" both fail
    // in the loop below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    // At least one digit is required, which refuses "", "-" and "."; "5." passes, and "1.2.3"
    // fails at its second point.
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Empty fields are kept: "A||B" gives "A", "" and "B", and an empty text gives one empty field.
// The views point into the caller's text and must not outlive it.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (auto at = text.find('|'); at != std::string_view::npos; at = text.find('|', from)) {
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(text.substr(from));
    return fields;
}

}  // namespace

AppLovinEvent readAppLovinEvent(std::string_view ev) {
    if (ev.find("REWARDAPPROVEDINFO") != std::string_view::npos) {
        const auto fields = fieldsOf(ev);
        // The size test comes first so that fields[1] exists when it is read.
        // "REWARDAPPROVEDINFO|10|coins" is a Reward; without "|coins" there are two fields and it
        // is a BadReward.
        return fields.size() >= 3 && isDecimalNumber(fields[1]) ? AppLovinEvent::Reward
                                                                : AppLovinEvent::BadReward;
    }
    if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
        return AppLovinEvent::Began;
    }
    if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
        return AppLovinEvent::Ended;
    }
    if (ev == "LOADEDINTER" || ev == "LOADFAILED") {
        return AppLovinEvent::Accepted;
    }
    return AppLovinEvent::Unknown;
}

}  // namespace game
