/*
 * Passes advert requests on to DravikAdapter and logs them, with one instance kept across scenes.
 * A rewarded request first stores its two actions in static fields and then calls the adapter. The
 * host's answer comes back as the message SuccessReward, found by name through the table of
 * operations, and its text picks the action to run. There is one pair of slots, so a new rewarded
 * request replaces the actions of the one before.
 */
#include "game/ads/HuaweiManager.h"

#include "game/ads/DravikAdapter.h"
#include "game/ads/HuaweiLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace game {

platform::Ref<HuaweiManager> HuaweiManager::Instance;
HuaweiManager::Action HuaweiManager::videoCallback;
HuaweiManager::Action HuaweiManager::videoCallbackFailed;

void HuaweiManager::Awake() {
    // The first manager to wake claims Instance and survives scene loads; a later one finds it
    // taken and removes its whole object, not just this component.
    if (!Instance) {
        Instance = this;
        world().DontDestroyOnLoad(gameObject());
        return;
    }
    if (Instance.get() != this) {
        world().Destroy(gameObject());
    }
}

void HuaweiManager::Start() {
    // A duplicate waits for the end of its first frame to go; it says nothing meanwhile.
    if (Instance.get() != this) {
        return;
    }
    HuaweiLog::Log("HuaweiManagerLog: ShowBanner;LoadInterstitial;LoadRewardVideoAd");
}

void HuaweiManager::ShowInterstitial(float waitforseconds) {
    HuaweiLog::Log("HuaweiManagerLog: ShowInterstitial");
    // Zero goes straight to the adapter without starting a routine. A negative or NaN delay
    // matches neither branch, so nothing is shown.
    if (waitforseconds == 0.0f) {
        DravikAdapter::ShowInterstitial();
    } else if (waitforseconds > 0.0f) {
        StartCoroutine(DelayedInterstitial(waitforseconds));
    }
}

platform::Routine HuaweiManager::DelayedInterstitial(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    DravikAdapter::ShowInterstitial();
}

void HuaweiManager::storeActions(Action completed, Action rewardFailed) {
    // Both slots are cleared first, so an empty action given now leaves its slot empty instead of
    // keeping the one from an earlier request.
    videoCallback = nullptr;
    videoCallbackFailed = nullptr;
    if (completed) {
        videoCallback = std::move(completed);
    }
    if (rewardFailed) {
        videoCallbackFailed = std::move(rewardFailed);
    }
}

void HuaweiManager::ShowReward(Action completed, Action rewardFailed) {
    HuaweiLog::Log("HuaweiManagerLog: ShowReward ");
    // The actions must be in place before the adapter is called: a report arriving during that
    // call would otherwise run those of the previous request.
    storeActions(std::move(completed), std::move(rewardFailed));
    DravikAdapter::ShowRewardVideoAd();
}

void HuaweiManager::SuccessReward(const std::string& result) {
    HuaweiLog::Log("HuaweiManagerLog CallBack:SuccessReward ", {"result", result});
    if (result.empty()) {
        return;
    }
    // Copies: an action may start another rewarded request, which replaces the stored one.
    if (result == "1") {
        // An empty std::function tests false, so a request made without this action ends quietly
        // here; calling it would throw std::bad_function_call.
        if (Action action = videoCallback) {
            action();
        }
    } else if (result == "0") {
        if (Action action = videoCallbackFailed) {
            action();
        }
    }
}

void HuaweiManager::ShowBanner(int pos) {
    HuaweiLog::Log("HuaweiManagerLog: ShowBanner", {"pos", std::to_string(pos)});
    DravikAdapter::ShowBanner(pos);
}

void HuaweiManager::HideBanner() {
    HuaweiLog::Log("HuaweiManagerLog: HideBanner");
    DravikAdapter::HideBanner();
}

void HuaweiManager::ShowNative(NativeType nativeType, int pos) {
    switch (nativeType) {
        case NativeType::Normal:
            // A plain 0 selects the overload taking an int, because a scoped enum accepts no
            // implicit conversion from int, so this is not a recursion. The numbers passed in this
            // switch, 0, 2 and 3, equal the enum values.
            ShowNative(0, pos);
            HuaweiLog::Log("HuaweiManagerLog ShowNative NativeType.Normal");
            return;
        case NativeType::Inter:
            ShowNativeOrInter();
            HuaweiLog::Log("HuaweiManagerLog ShowNative NativeType.Inter");
            return;
        case NativeType::SBanner:
            ShowNative(2, pos);
            HuaweiLog::Log("HuaweiManagerLog ShowNative NativeType.SBanner");
            return;
        case NativeType::LBanner:
            ShowNative(3, pos);
            HuaweiLog::Log("HuaweiManagerLog ShowNative NativeType.LBanner");
            return;
    }
}

void HuaweiManager::ShowNative(int type, int pos) {
    DravikAdapter::ShowNativeAd(type, pos);
}

void HuaweiManager::ShowNativeOrInter() {
    DravikAdapter::ShowNativeOrInter();
}

void HuaweiManager::ShowNativeReward(Action completed, Action rewardFailed) {
    // Native rewarded adverts share the two slots with ShowReward, so the next report goes to
    // whichever request stored its actions last.
    storeActions(std::move(completed), std::move(rewardFailed));
    ShowNativeReward(1, 4);
}

// Leaves the stored actions alone; a caller that wants its own must use the overload taking them.
void HuaweiManager::ShowNativeReward(int type, int pos) {
    platform::Log::Info("HuaweiManagerLog: ShowNativeReward");
    DravikAdapter::ShowNativeReward(type, pos);
}

void HuaweiManager::HideNative() {
    HuaweiLog::Log("HuaweiManagerLog: HideNative");
    DravikAdapter::HideNativeAd();
}

void HuaweiManager::HideNative(const std::string& nativeId) {
    HuaweiLog::Log("HuaweiManagerLog: HideNative");
    DravikAdapter::HideNativeAd(nativeId);
}

const platform::OperationTable* HuaweiManager::operations() const {
    // Built once, at the first call, and shared by every instance. The text must match the message
    // name the host sends.
    static const platform::OperationTable table{
        {"SuccessReward", &HuaweiManager::SuccessReward},
    };
    return &table;
}

}  // namespace game
