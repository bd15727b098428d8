/*
 * Simulates an advert library whose loads are answered by a frame hook instead of by the request
 * itself. Creating an advert hands a shared pointer to the owner and keeps a weak one in the
 * client. LoadAd raises a flag, advance turns that flag into a loaded or a failure event, and Show
 * acts on a loaded advert alone.
 */
#include "platform/host/AdClient.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform::host {
namespace {

AdClient*& currentClient() {
    static AdClient* client = nullptr;
    return client;
}

void fire(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

}  // namespace

void AdObject::LoadAd() {
    if (destroyed_) {
        return;
    }
    loading_ = true;
    loaded_ = false;
}

void AdObject::Show() {
    if (destroyed_ || !loaded_) {
        return;
    }
    if (!interstitial_) {
        shown_ = true;
        return;
    }
    // A simulated interstitial is on and off the screen at once; it can be shown only once.
    loaded_ = false;
    Log::Info("AdClient: interstitial " + unitId_ + " shown");
    // loaded_ is already false here, so a handler that calls Show again returns at once instead of
    // recursing.
    fire(events.opened);
    fire(events.closed);
}

void AdObject::Destroy() {
    destroyed_ = true;
    loading_ = false;
    shown_ = false;
}

AdClient::~AdClient() {
    // Another client may have become current since, and its registration must stay.
    if (currentClient() == this) {
        currentClient() = nullptr;
    }
}

AdClient& AdClient::install(World& world, bool network) {
    auto& client = world.services().emplace<AdClient>(network);
    world.addHook(FramePhase::Input, [&world] {
        // Looked up on each run instead of captured, so the hook does nothing once the service is
        // gone.
        if (auto* c = world.services().find<AdClient>()) {
            c->advance();
        }
    });
    currentClient() = &client;
    return client;
}

AdClient* AdClient::current() {
    return currentClient();
}

std::shared_ptr<AdObject> AdClient::createBanner(const std::string& unitId, AdSize size,
                                                 AdPosition position) {
    auto ad = std::make_shared<AdObject>();
    ad->unitId_ = unitId;
    ad->size = size;
    ad->position = position;
    made_.push_back(ad);
    return ad;
}

std::shared_ptr<AdObject> AdClient::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<AdObject>();
    ad->unitId_ = unitId;
    ad->interstitial_ = true;
    made_.push_back(ad);
    return ad;
}

void AdClient::advance() {
    // Requests are gathered before any handler runs: a handler may create an advert and grow
    // made_, which would invalidate a loop over it. The shared pointers also keep each advert
    // alive through its own handler.
    std::vector<std::shared_ptr<AdObject>> answering;
    for (const auto& weak : made_) {
        if (auto ad = weak.lock(); ad && ad->loading_) {
            answering.push_back(ad);
        }
    }
    std::erase_if(made_, [](const auto& weak) { return weak.expired(); });
    for (const auto& ad : answering) {
        // Cleared before the handler, so a handler that calls LoadAd on this advert leaves a
        // request for the next advance.
        ad->loading_ = false;
        if (network_ && !ad->unitId_.empty()) {
            ad->loaded_ = true;
            Log::Info("AdClient: " + ad->unitId_ + " loaded");
            fire(ad->events.loaded);
        } else if (ad->events.failedToLoad) {
            ad->events.failedToLoad(network_ ? "no advert unit is set"
                                             : "no advert network in this run");
        }
    }
}

}  // namespace platform::host
