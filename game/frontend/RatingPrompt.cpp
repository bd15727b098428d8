/*
 * Shows or hides a panel according to stored preferences and handles its two buttons. Start and
 * Show both ask mayShow, and Start adds a condition read from the Data singleton. Pressing the
 * rate button stores the rated key, after which mayShow answers false while that key stays 1.
 */
#include "game/frontend/RatingPrompt.h"

#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/LinkOpener.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using platform::PlayerPrefs;

bool RatingPrompt::mayShow() const {
    return PlayerPrefs::GetString(kSwitchKey) == "YES" && PlayerPrefs::GetInt(kRatedKey) != 1;
}

void RatingPrompt::Start() {
    // A zero from Data keeps the panel hidden at start; Show leaves this test out, so it can open
    // the panel even then.
    setShown(panel, mayShow() && Data::Instance().GetFirestTimeRun() != 0);
}

void RatingPrompt::Show() {
    setShown(panel, mayShow());
}

void RatingPrompt::BtnClick(const std::string& name) {
    if (name == "btnRateNow") {
        platform::net::OpenURL(world(), link);
        // Rated once, paid once: a second press after a quick return pays nothing more.
        if (PlayerPrefs::GetInt(kRatedKey) != 1) {
            PlayerPrefs::SetInt(kRatedKey, 1);
            // Adds to what is stored: a counter of 500 with the default bonus becomes 1500.
            PlayerPrefs::SetInt(kBonusKey, PlayerPrefs::GetInt(kBonusKey) + bonus);
            platform::Log::Info("Rating: thanks; bonus counter now " +
                                std::to_string(PlayerPrefs::GetInt(kBonusKey)));
        }
        setShown(panel, false);
    } else if (name == "btnRateLater") {
        setShown(panel, false);
    }
}

const platform::OperationTable* RatingPrompt::operations() const {
    static const platform::OperationTable table{{"BtnClick", &RatingPrompt::BtnClick},
                                                {"Show", &RatingPrompt::Show}};
    return &table;
}

}  // namespace game
