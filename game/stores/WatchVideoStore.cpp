/*
 * Pays coins for watched videos: each offer keeps a saved counter and pays when it meets the
 * offer's number. A press goes through BtnClick() to watchOffer(), whose completion stores the
 * offer in GlobalConstant::watchVideo and calls InAppsData; WatchSuccess() does the counting and
 * paying. Offers run from 1 to 4 in calls, while the arrays are indexed from 0.
 */
#include "game/stores/WatchVideoStore.h"

#include "game/frontend/Adverts.h"
#include "game/frontend/SoundManger.h"
#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/InAppsData.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

// Offer 4 is the default branch, so a number out of range would also reach its counter; Start()
// and WatchSuccess() pass only 1 to 4. saveCounter() must keep the same mapping.
int savedCounter(int offer) {
    Data& data = Data::Instance();
    switch (offer) {
        case 1:
            return data.GetWatchVideo1();
        case 2:
            return data.GetWatchVideo2();
        case 3:
            return data.GetWatchVideo3();
        default:
            return data.GetWatchVideo4();
    }
}

void saveCounter(int offer, int value) {
    Data& data = Data::Instance();
    switch (offer) {
        case 1:
            data.SetWatchVideo1(value);
            break;
        case 2:
            data.SetWatchVideo2(value);
            break;
        case 3:
            data.SetWatchVideo3(value);
            break;
        default:
            data.SetWatchVideo4(value);
            break;
    }
}

}  // namespace

void WatchVideoStore::Start() {
    for (int i = 0; i < kOffers; ++i) {
        setText(watchvideoCount[i], std::to_string(savedCounter(i + 1)));
        setText(TotalWatchVideoText[i], std::to_string(numberOfvideo[i]));
    }
    showCoins();
    for (std::size_t i = 0; i < reward.size(); ++i) {
        if (i < rewardText.size()) {
            setText(rewardText[i], "$" + std::to_string(reward[i]));
        }
        GlobalConstant::isGunStor = false;
    }
}

void WatchVideoStore::OnEnable() {
    showCoins();
    soundmanager = world().FindObjectOfType<SoundManger>();
}

void WatchVideoStore::Update() {
    showCoins();
}

void WatchVideoStore::showCoins() {
    setText(money, std::to_string(Data::Instance().GetCoins()));
}

void WatchVideoStore::WatchSuccess(int offer) {
    if (offer < 1 || offer > kOffers) {
        platform::Log::Warning("WatchVideoStore: no offer " + std::to_string(offer));
        return;
    }
    const std::size_t slot = static_cast<std::size_t>(offer - 1);
    int counter = savedCounter(offer) + 1;
    saveCounter(offer, counter);
    // Equality, not "at least": a counter saved beyond a number lowered later never pays.
    if (counter == numberOfvideo[slot]) {
        // For a need of 3 and a saved 2, the counter becomes 3, pays and returns to 0. An offer
        // without a listed reward pays 0 and still restarts.
        const int paid = slot < reward.size() ? reward[slot] : 0;
        Data::Instance().SetCoins(Data::Instance().GetCoins() + paid);
        counter = 0;
        saveCounter(offer, counter);
    }
    // Read after the payment so both labels show the new balance; Update() refreshes money but not
    // gameplayMoney.
    const std::string coins = std::to_string(Data::Instance().GetCoins());
    setText(watchvideoCount[slot], std::to_string(counter));
    setText(money, coins);
    setText(gameplayMoney, coins);
}

void WatchVideoStore::ShowRewardedAd() {
    InAppsData::RewardedAdWatched(world());
}

void WatchVideoStore::watchOffer(int offer) {
    platform::World* w = &world();
    requestRewardedVideo([w, offer, errorPanel = erroPanel] {
        // The network is checked on completion, not at the press. Offline, the error panel opens
        // and watchVideo is not set; with no Application service the payout call goes ahead.
        const auto* app = w->services().find<platform::Application>();
        if (app && !app->internetReachable) {
            setShown(errorPanel, true);
            return;
        }
        GlobalConstant::watchVideo = offer;
        InAppsData::RewardedAdWatched(*w);
    });
    clickSound(soundmanager);
}

void WatchVideoStore::BtnClick(const std::string& name) {
    if (!soundmanager) {
        soundmanager = world().FindObjectOfType<SoundManger>();
    }
    if (name == "watc1" || name == "watc2" || name == "watc3" || name == "watc4") {
        // The last character is the offer: for "watc3", '3' - '0' gives 3.
        watchOffer(name.back() - '0');
    } else if (name == "BtnWatchVideoPannel") {
        // The time scale and isPause change as a pair here, and btnCancel restores them as a pair.
        world().setTimeScale(0.0f);
        GlobalConstant::isPause = true;
        setShown(videoStore, true);
        setShown(mainPannel, false);
        clickSound(soundmanager);
        showCoins();
        requestInterstitial();
    } else if (name == "btnCancel") {
        setShown(videoStore, false);
        // Store::WatchVideo() opens the panel without pausing, so on this path the pause state is
        // left as it stands.
        if (GlobalConstant::isGunStor) {
            GlobalConstant::isGunStor = false;
            setShown(gunStore, true);
        } else {
            GlobalConstant::isPause = false;
            world().setTimeScale(1.0f);
            setShown(mainPannel, true);
        }
        requestInterstitial();
        clickSound(soundmanager);
    } else if (name == "btnErrorOk") {
        setShown(erroPanel, false);
        clickSound(soundmanager);
    }
}

const platform::OperationTable* WatchVideoStore::operations() const {
    // The Watch1Success to Watch4Success wrappers fix the offer number, so each can be called by
    // name without an argument.
    static const platform::OperationTable table{
        {"BtnClick", &WatchVideoStore::BtnClick},
        {"Watch1Success", &WatchVideoStore::Watch1Success},
        {"Watch2Success", &WatchVideoStore::Watch2Success},
        {"Watch3Success", &WatchVideoStore::Watch3Success},
        {"Watch4Success", &WatchVideoStore::Watch4Success},
        {"ShowRewardedAd", &WatchVideoStore::ShowRewardedAd},
    };
    return &table;
}

}  // namespace game
