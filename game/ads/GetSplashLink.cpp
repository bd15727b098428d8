/*
 * Downloads the promotion list in a coroutine started from Start and copies its entries into
 * PlayerPrefs. Fetch waits without blocking the game, then checks the transfer and the parse in
 * turn; only a list that passes both reaches Store. Each earlier exit logs a warning and leaves
 * the preferences untouched. The address is read when the coroutine runs, so it must be set before
 * then.
 */
#include "game/ads/GetSplashLink.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/net/WebRequests.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

std::string GetSplashLink::mainServerUrl;

void GetSplashLink::Start() {
    StartCoroutine(Fetch());
}

platform::Routine GetSplashLink::Fetch() {
    auto* requests = world().services().find<platform::net::WebRequests>();
    if (!requests) {
        platform::Log::Warning(
            "GetSplashLink: this run makes no downloads; the stored "
            "promotion list stays");
        co_return;
    }
    std::shared_ptr<const platform::net::WebRequest> request = requests->get(mainServerUrl);
    // The wait holds a plain pointer: `request` keeps the download alive, and a lambda that
    // owns a shared pointer inside a co_await expression is released twice by GCC 12.
    const platform::net::WebRequest* pending = request.get();
    co_await platform::WaitUntil([pending] { return pending->isDone(); });
    // Being done does not mean success, so the result is checked before the body is parsed.
    if (!request->succeeded()) {
        platform::Log::Warning("GetSplashLink: the promotion list was not fetched (" +
                               request->error() + "); the stored list stays");
        co_return;
    }
    const PromotionParse parse = parsePromotionList(request->body());
    if (!parse.table) {
        platform::Log::Warning("GetSplashLink: the promotion list is malformed (" + parse.error +
                               "); the stored list stays");
        co_return;
    }
    Store(*parse.table);
}

void GetSplashLink::Store(const PromotionTable& table) {
    // Copies one entry and returns false if the table lacks it, which tells the caller to stop.
    auto put = [&table](const std::string& key) {
        const auto it = table.find(key);
        if (it == table.end()) {
            platform::Log::Warning("GetSplashLink: the promotion list has no " + key +
                                   "; the entries after it are not written");
            return false;
        }
        platform::PlayerPrefs::SetString(key, it->second);
        return true;
    };
    // Written first, so a table without this key changes nothing at all.
    if (!put("CanshowCustomPopup")) {
        return;
    }
    // Game is written before Image for each number, and the first gap ends the work. If only the
    // Image entry for 3 is missing, both entries for 1 and 2 and the Game entry for 3 are new,
    // while everything later keeps its earlier stored value.
    for (int n = 1; n <= 7; ++n) {
        if (!put(promotionKey("Game", n)) || !put(promotionKey("Image", n))) {
            return;
        }
    }
}

}  // namespace game
