/*
 * Forwards each advert operation to a method of the Android host activity, called by name.
 * Commands go through CallJavaFunc and expect no answer; queries go through GetJavaValue and have
 * the returned text parsed as an integer. Both obtain the activity anew for each call and turn
 * exceptions into a logged warning, so a failing host never interrupts the game. The method names
 * and the order of arguments are the contract with the host side, and the compiler checks neither.
 */
#include "game/ads/DravikAdapter.h"

#include <exception>

#include "game/ads/HostInteger.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using platform::host::HostArguments;

// The character between "callSdk" and "error:" is a no-break space (U+00A0), which the
// host's log readers look for.
constexpr std::string_view kErrorPrefix = "callSdk\u00A0error:";

// Both call paths log through here so that their failure lines share the same prefix.
void logFailure(std::string_view message) {
    platform::Log::Warning(std::string(kErrorPrefix) + std::string(message));
}

// A failed call yields "", which parses to 0, so callers cannot tell a failure from a host that
// answered 0.
int queryInteger(std::string_view method, const HostArguments& args) {
    return DravikAdapter::ParseHostInteger(DravikAdapter::GetJavaValue(method, args));
}

}  // namespace

// The class handle and the activity handle of the Android side are the bridge's business:
// it obtains both afresh for every call and releases them on every path, so nothing here
// outlives the call.
void DravikAdapter::CallJavaFunc(std::string_view javaFuncName, const HostArguments& args) {
    // Obtaining the activity is inside the try as well, so a run where that throws is handled like
    // a failed call. The catch-all covers exceptions not derived from std::exception.
    try {
        platform::host::HostActivity::obtain().call(JAVA_CLASS_Name, javaFuncName, args);
    } catch (const std::exception& error) {
        logFailure(error.what());
    } catch (...) {
        logFailure("unknown error");
    }
}

std::string DravikAdapter::GetJavaValue(std::string_view javaFuncName, const HostArguments& args) {
    try {
        return platform::host::HostActivity::obtain().callForString(JAVA_CLASS_Name, javaFuncName,
                                                                    args);
    } catch (const std::exception& error) {
        logFailure(error.what());
    } catch (...) {
        logFailure("unknown error");
    }
    // Reached only after an exception was logged; a successful call has already returned its text,
    // which may itself be empty.
    return {};
}

// Strict about the whole text: " 42 " gives 42 and "+7" gives 7, but "true", "1.5" and the too
// large "3000000000" all give 0.
int DravikAdapter::ParseHostInteger(std::string_view text) {
    return parseHostInteger(text);
}

void DravikAdapter::ShowBanner(int pos) {
    CallJavaFunc("ShowBanner", {pos});
}

void DravikAdapter::HideBanner() {
    CallJavaFunc("HideBanner", {});
}

void DravikAdapter::ShowInterstitial() {
    CallJavaFunc("ShowInterstitial", {});
}

void DravikAdapter::LoadInterstitial() {
    CallJavaFunc("LoadInterstitial", {});
}

void DravikAdapter::LoadRewardVideoAd() {
    CallJavaFunc("LoadRewardVideoAd", {});
}

void DravikAdapter::ShowRewardVideoAd() {
    CallJavaFunc("ShowRewardVideoAd", {});
}

void DravikAdapter::ShowNativeAd(int nType, int pos) {
    CallJavaFunc("ShowNativeAd", {nType, pos});
}

void DravikAdapter::ShowNativeOrInter() {
    CallJavaFunc("ShowNativeOrInter", {});
}

void DravikAdapter::ShowNativeReward(int nType, int pos) {
    CallJavaFunc("ShowNativeAdReward", {nType, pos});
}

void DravikAdapter::HideNativeAd() {
    CallJavaFunc("HideNativeAd", {});
}

// Uses the same host method name as the overload without an id; only the argument list tells the
// host which is meant. The two HideBanner overloads and the two ShowBanner overloads work the same
// way.
void DravikAdapter::HideNativeAd(const std::string& nativeId) {
    CallJavaFunc("HideNativeAd", {nativeId});
}

// The host's number is passed on unchanged, not reduced to 0 or 1.
int DravikAdapter::IsNativeShowing(const std::string& nativeId) {
    return queryInteger("IsNativeShowing", {nativeId});
}

int DravikAdapter::GetTiming_trigger() {
    return queryInteger("GetTiming_trigger", {});
}

int DravikAdapter::GetNativeTrigger2() {
    return queryInteger("GetTiming_trigger2", {});
}

int DravikAdapter::GetIsOpenBanner() {
    return queryInteger("GetIsOpenBanner", {});
}

int DravikAdapter::GetIsOpenGameAD() {
    return queryInteger("GetIsOpenGameAD", {});
}

void DravikAdapter::ShowBanner(const std::string& bannerId, int pos) {
    CallJavaFunc("ShowBanner", {bannerId, pos});
}

void DravikAdapter::HideBanner(const std::string& bannerId) {
    CallJavaFunc("HideBanner", {bannerId});
}

int DravikAdapter::GetSkipCloseTime() {
    return queryInteger("GetSkipCloseTime", {});
}

// Arguments are sent in the order written here: id, type, position.
void DravikAdapter::ShowNativeAdCallback(const std::string& nativeId, int nType, int pos) {
    CallJavaFunc("ShowNativeAdCallback", {nativeId, nType, pos});
}

}  // namespace game
