#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace game {

/// The single point through which the game asks for adverts. It lives on one scene object
/// for the whole run (reached through `Instance`), forwards each request to the host
/// activity through `DravikAdapter`, can delay an interstitial on game time, keeps what to
/// do when a rewarded video ends and receives the host's report on it as the message
/// `SuccessReward`. Every request and report is logged through `HuaweiLog`.
class HuaweiManager final : public platform::Behaviour {
  public:
    /// What to run when a rewarded video ends.
    using Action = std::function<void()>;

    /// Kinds of native advert.
    enum class NativeType : std::int32_t { Normal = 0, Inter = 1, SBanner = 2, LBanner = 3 };

    /// The name of the scene object that carries the manager, to which the host sends its
    /// reports (agreed with the host).
    static constexpr const char* kObjectName = "HuaweiManager";

    /// The one live manager; null until the first has been created.
    static platform::Ref<HuaweiManager> Instance;
    /// Run when the pending rewarded video reports success ("1"); kept after it runs.
    static Action videoCallback;
    /// Run when it reports failure ("0"); kept after it runs.
    static Action videoCallbackFailed;

    void Awake() override;
    void Start() override;

    /// 0: an interstitial now; above 0: one after that many seconds of game time; below 0:
    /// nothing beyond the log line.
    void ShowInterstitial(float waitforseconds);
    /// Replaces the stored actions with these (either may be empty) and asks for a rewarded
    /// video.
    void ShowReward(Action completed, Action rewardFailed);
    /// The host's report on a rewarded video: "1" runs `videoCallback`, "0"
    /// `videoCallbackFailed`, anything else only logs.
    void SuccessReward(const std::string& result);
    void ShowBanner(int pos);
    void HideBanner();
    /// A native advert of the given kind; the position is not passed for `Inter`.
    void ShowNative(NativeType nativeType, int pos);
    void ShowNative(int type, int pos);
    void ShowNativeOrInter();
    /// Stores the actions as `ShowReward` does, then asks for native rewarded type 1 at 4.
    void ShowNativeReward(Action completed, Action rewardFailed);
    void ShowNativeReward(int type, int pos);
    void HideNative();
    void HideNative(const std::string& nativeId);

    const platform::OperationTable* operations() const override;

  private:
    static void storeActions(Action completed, Action rewardFailed);
    platform::Routine DelayedInterstitial(float seconds);
};

}  // namespace game
