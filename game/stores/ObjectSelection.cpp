/*
 * Lets the player walk a row of characters, unlock them with coins and start the game with one.
 * The index, camera viewpoint, visible model and saved player number move together in step(),
 * which both arrow buttons call. Ownership is one saved number, so every index up to
 * GetPurchasedPlayer() counts as owned. Button handlers are reached by name through operations(),
 * while Update() refreshes the balance and does the scene load that SelectBtn() merely asks for.
 */
#include "game/stores/ObjectSelection.h"

#include <algorithm>

#include "game/cameras/MainMenuCamera.h"
#include "game/frontend/Adverts.h"
#include "game/frontend/LoadingBar.h"
#include "game/frontend/SoundManger.h"
#include "game/frontend/Widgets.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/stores/InAppsData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

void ObjectSelection::Start() {
    Data::Instance().SetPlayer(0);
    showBalance();
    soundManager = world().FindObjectOfType<SoundManger>();
    aimCamera(0);
}

void ObjectSelection::aimCamera(int at) {
    // A missing camera or an index without a viewpoint leaves the old target in place.
    if (mainMenuCamera && at >= 0 && at < static_cast<int>(camePosList.size())) {
        mainMenuCamera->target = camePosList[static_cast<std::size_t>(at)];
    }
}

void ObjectSelection::showBalance() {
    t_Coins = Data::Instance().GetCoins();
    setText(totalCoins, std::to_string(t_Coins));
}

void ObjectSelection::showOwnedButtons(bool owned) {
    setShown(buyButton, !owned);
    setShown(pricePannel, !owned);
    setShown(selectButton, owned);
}

void ObjectSelection::ResetCameraPos() {
    aimCamera(0);
    Data::Instance().SetPlayer(0);
    showBalance();
    showOwnedButtons(true);
    index = 0;
    platform::Log::Info(std::to_string(Data::Instance().GetPlayer()));
    platform::Log::Info(std::to_string(Data::Instance().GetPurchasedPlayer()));
}

void ObjectSelection::step(int by) {
    const int last = static_cast<int>(character.size()) - 1;
    index += by;
    if (index > last || index < 0) {
        // With three characters, stepping right from 2 gives 3 and is pulled back to 2; the early
        // return skips the sound and the advert. An empty list makes last -1, and the inner max
        // keeps the bounds in the order std::clamp requires.
        index = std::clamp(index, 0, std::max(last, 0));
        return;
    }
    aimCamera(index);
    for (const auto& model : character) {
        setShown(model, false);
    }
    setShown(character[static_cast<std::size_t>(index)], true);
    Data::Instance().SetPlayer(index);
    if (by < 0) {
        platform::Log::Info(std::to_string(Data::Instance().GetPlayer()) + "PlayerIndex");
    }
    // With a saved count of 2, characters 0 to 2 show the select button and 3 shows its price.
    const bool owned = index <= Data::Instance().GetPurchasedPlayer();
    showOwnedButtons(owned);
    if (!owned && index < static_cast<int>(price.size())) {
        setText(priceText, std::to_string(price[static_cast<std::size_t>(index)]));
    }
    clickSound(soundManager);
    requestInterstitial();
}

void ObjectSelection::nextButton() {
    step(1);
}

void ObjectSelection::PreviousButton() {
    step(-1);
}

void ObjectSelection::Buy() {
    Data& data = Data::Instance();
    if (index >= static_cast<int>(price.size())) {
        platform::Log::Warning("ObjectSelection: character " + std::to_string(index) +
                               " has no price");
    } else if (price[static_cast<std::size_t>(index)] < data.GetCoins()) {
        data.SetPurchasedPlayer(data.GetPurchasedPlayer() + 1);
        data.SetCoins(data.GetCoins() - price[static_cast<std::size_t>(index)]);
        setShown(buyButton, false);
        setShown(pricePannel, false);
        setShown(selectButton, true);
    } else {
        setShown(errorPannel, true);
    }
    clickSound(soundManager);
}

// The player number was already saved by Start(), step() or ResetCameraPos(), so only the loading
// has to be set going.
void ObjectSelection::SelectBtn() {
    setShown(loadingPannel, true);
    clickSound(soundManager);
    isLoading = true;
    requestInterstitial();
}

void ObjectSelection::CancelBtn() {
    setShown(errorPannel, false);
    clickSound(soundManager);
}

void ObjectSelection::BtnWatchVideo() {
    platform::World* w = &world();
    // The completion captures the world and a copy of the panel reference instead of this, so it
    // never touches the component. The reward code is set inside it, so a press alone leaves
    // watchVideo unchanged.
    requestRewardedVideo([w, panel = errorPannel] {
        setShown(panel, false);
        GlobalConstant::watchVideo = 5;
        InAppsData::RewardedAdWatched(*w);
    });
}

void ObjectSelection::ShowRewardedAd() {
    InAppsData::RewardedAdWatched(world());
}

void ObjectSelection::Update() {
    const int count = static_cast<int>(character.size());
    setShown(BtnNext, index + 1 != count);
    setShown(BtnPrevious, index != 0);
    setText(totalCoins, std::to_string(Data::Instance().GetCoins()));
    // The bar advances only while isLoading is set, because && skips the call otherwise. Clearing
    // the flag first means one scene request per selection.
    if (isLoading && fillLoadingBar(loadingbar, kLoadAtFill)) {
        isLoading = false;
        world().LoadScene("GamePlay");
    }
}

const platform::OperationTable* ObjectSelection::operations() const {
    static const platform::OperationTable table{
        {"ResetCameraPos", &ObjectSelection::ResetCameraPos},
        {"nextButton", &ObjectSelection::nextButton},
        {"PreviousButton", &ObjectSelection::PreviousButton},
        {"Buy", &ObjectSelection::Buy},
        {"SelectBtn", &ObjectSelection::SelectBtn},
        {"CancelBtn", &ObjectSelection::CancelBtn},
        {"BtnWatchVideo", &ObjectSelection::BtnWatchVideo},
        {"ShowRewardedAd", &ObjectSelection::ShowRewardedAd},
    };
    return &table;
}

}  // namespace game
