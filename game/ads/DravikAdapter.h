#pragma once

#include <string>
#include <string_view>

#include "platform/host/HostBridge.h"

namespace game {

/// The game's only way to the advertising service of the activity that hosts it: one
/// operation per host method, each packing its arguments and calling the method by name on
/// the running activity. It keeps no state and never fails loudly: a failed call writes one
/// "callSdk error:" line to the debug log and returns as usual (queries give "" or 0).
class DravikAdapter {
  public:
    DravikAdapter() = delete;

    /// The engine's Android player class, whose static field holds the running activity.
    static constexpr std::string_view JAVA_CLASS_Name = "city.kestrel.engine.GamePlayerActivity";

    /// Calls the host method `javaFuncName` with `args`, expecting nothing back.
    static void CallJavaFunc(std::string_view javaFuncName,
                             const platform::host::HostArguments& args);
    /// Calls the host method `javaFuncName` with `args` and returns its string; "" on any
    /// failure.
    static std::string GetJavaValue(std::string_view javaFuncName,
                                    const platform::host::HostArguments& args);
    /// A host answer read as a decimal 32-bit integer (white space around it and a leading
    /// sign allowed); 0 when it is empty or no such number.
    static int ParseHostInteger(std::string_view text);

    static void ShowBanner(int pos);
    static void HideBanner();
    static void ShowInterstitial();
    static void LoadInterstitial();
    static void LoadRewardVideoAd();
    static void ShowRewardVideoAd();
    static void ShowNativeAd(int nType, int pos);
    static void ShowNativeOrInter();
    /// Calls the host method "ShowNativeAdReward".
    static void ShowNativeReward(int nType, int pos);
    static void HideNativeAd();
    static void HideNativeAd(const std::string& nativeId);
    static int IsNativeShowing(const std::string& nativeId);
    static int GetTiming_trigger();
    /// Asks the host method "GetTiming_trigger2".
    static int GetNativeTrigger2();
    static int GetIsOpenBanner();
    static int GetIsOpenGameAD();
    static void ShowBanner(const std::string& bannerId, int pos);
    static void HideBanner(const std::string& bannerId);
    static int GetSkipCloseTime();
    static void ShowNativeAdCallback(const std::string& nativeId, int nType, int pos);
};

}  // namespace game
