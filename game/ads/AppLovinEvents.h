#pragma once

#include <string_view>

namespace game {

/// What an advert event text of the video advert plugin asks for.
enum class AppLovinEvent {
    Reward,     ///< a well-formed "REWARDAPPROVEDINFO|amount|third field"
    BadReward,  ///< a reward event with a field missing or an amount that is no number
    Began,      ///< "DISPLAYEDINTER" or "VIDEOBEGAN": an advert covers the game
    Ended,      ///< "HIDDENINTER" or "VIDEOSTOPPED": the advert has gone
    Accepted,   ///< "LOADEDINTER" or "LOADFAILED": nothing to do
    Unknown,    ///< any other text
};

/// Reads one event text. A text containing "REWARDAPPROVEDINFO" is a reward event whatever
/// else it holds: split at every "|", its second field must be a decimal number and a
/// third field must exist. The other events are exact texts.
AppLovinEvent readAppLovinEvent(std::string_view ev);

}  // namespace game
