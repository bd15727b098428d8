/*
 * Turns the advert plugin's event texts into sound changes and a reward. Two components take the
 * same message and sort it with readAppLovinEvent: one sets the global listener's volume and pays,
 * the other sets its pause flag and does not pay. Both look the listener up afresh for each event
 * and skip the sound change when there is no audio service.
 */
#include "game/ads/Lovin.h"

#include "game/ads/AppLovinEvents.h"
#include "game/stores/InAppsData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {
namespace {

platform::AudioListener* listenerOf(platform::World& world) {
    auto* audio = world.services().find<platform::AudioSystem>();
    // The pointer leads into the audio service itself; it is null without that service, so callers
    // test it before each use.
    return audio ? &audio->listener : nullptr;
}

void logDropped(const std::string& ev) {
    platform::Log::Warning("Advert event dropped (a reward needs an amount and a third field): " +
                           ev);
}

}  // namespace

std::string Lovin::sdkKey;

void Lovin::Start() {
    world().DontDestroyOnLoad(gameObject());
}

void Lovin::onAppLovinEventReceived(const std::string& ev) {
    platform::AudioListener* listener = listenerOf(world());
    switch (readAppLovinEvent(ev)) {
        case AppLovinEvent::Reward:
            if (listener) {
                listener->volume = 1.0f;
            }
            // The payout stands outside the listener test, so a run without audio still pays.
            InAppsData::RewardedAdWatched(world());
            return;
        // A malformed reward pays nothing and leaves the volume as it is, for an Ended event to
        // restore.
        case AppLovinEvent::BadReward:
            logDropped(ev);
            return;
        case AppLovinEvent::Began:
            if (listener) {
                listener->volume = 0.0f;
            }
            return;
        // Reward and Ended set the same volume, so the sound comes back whichever arrives first,
        // and a second one changes nothing more.
        case AppLovinEvent::Ended:
            if (listener) {
                listener->volume = 1.0f;
            }
            return;
        case AppLovinEvent::Accepted:
        // These are listed instead of a default label, so a compiler that warns about unhandled
        // enumerators can point here when a kind is added.
        case AppLovinEvent::Unknown:
            return;
    }
}

const platform::OperationTable* Lovin::operations() const {
    static const platform::OperationTable table{
        {"onAppLovinEventReceived", &Lovin::onAppLovinEventReceived}};
    return &table;
}

void AppLovinAdEventListener::onAppLovinEventReceived(const std::string& ev) {
    platform::AudioListener* listener = listenerOf(world());
    switch (readAppLovinEvent(ev)) {
        // A reward counts here just as the end of the advert. Nothing is paid, so an event that
        // reaches both components is still paid once.
        case AppLovinEvent::Reward:
        case AppLovinEvent::Ended:
            if (listener) {
                listener->pause = false;
            }
            return;
        case AppLovinEvent::BadReward:
            logDropped(ev);
            return;
        case AppLovinEvent::Began:
            if (listener) {
                listener->pause = true;
            }
            return;
        case AppLovinEvent::Accepted:
        case AppLovinEvent::Unknown:
            return;
    }
}

const platform::OperationTable* AppLovinAdEventListener::operations() const {
    static const platform::OperationTable table{
        {"onAppLovinEventReceived", &AppLovinAdEventListener::onAppLovinEventReceived}};
    return &table;
}

void VideoAdsController::ShowRewardedAd(platform::World& world) {
    InAppsData::RewardedAdWatched(world);
}

}  // namespace game
