/*
 * Answers host calls by showing adverts as an interface overlay and sending rewarded video results
 * to a scene object. A call is checked against the method table, then changes the state. For a
 * full-screen advert, show pauses the application, advance counts down from a frame hook, and
 * finish, reached by timeout or by the close button, resumes the game and reports. refreshOverlay
 * copies the state into the overlay objects, so it has to follow each change that should be seen.
 */
#include "platform/host/SimulatedHost.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostMethods.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::host {
namespace {

// Above every canvas the game draws.
constexpr int kOverlaySortOrder = 30000;

GameObject& addRect(World& world, const std::string& name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject& object = world.CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return object;
}

ui::Text& addLabel(GameObject& object, float size, Color color) {
    auto& text = object.AddComponent<ui::Text>();
    text.fontSize = size;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.color = color;
    // Labels take no presses, so the one lying over the close button leaves the click to the
    // button.
    text.raycastTarget = false;
    return text;
}

// A missing argument and an integer one both give an empty string, so callers need not check which
// overload was used.
std::string argumentString(const HostArguments& args, std::size_t index) {
    return index < args.size() && std::holds_alternative<std::string>(args[index])
               ? std::get<std::string>(args[index])
               : std::string();
}

}  // namespace

SimulatedHost::SimulatedHost(World& world, SimulatedHostOptions options)
    : world_(world), options_(std::move(options)) {}

SimulatedHost::~SimulatedHost() {
    // The pointer may already name a host installed later, which must stay current.
    if (HostActivity::current() == this) {
        HostActivity::use(nullptr);
    }
}

SimulatedHost& SimulatedHost::install(World& world, SimulatedHostOptions options) {
    auto& host = world.services().emplace<SimulatedHost>(world, std::move(options));
    world.addHook(FramePhase::Animate, [&world] {
        // Finding the service on each run, instead of capturing it, leaves the hook harmless after
        // the service is removed.
        if (auto* current = world.services().find<SimulatedHost>()) {
            current->advance(world.time().unscaledDeltaTime);
        }
    });
    HostActivity::use(&host);
    Log::Info("Host: the simulated desktop host shows the adverts");
    return host;
}

void SimulatedHost::call(std::string_view /*className*/, std::string_view method,
                         const HostArguments& args) {
    // Called for its exception: an unknown name, wrong arguments or a method that returns a string
    // leaves here before anything is logged or changed.
    resolveHostMethod(method, args, false);
    Log::Info("Host: " + std::string(method) + describeArguments(args));
    // Methods that the table accepts but no branch names, such as LoadInterstitial, end with the
    // log line. Showing an advert here needs no load beforehand.
    if (method == "ShowInterstitial" || method == "ShowNativeOrInter") {
        show(Showing::Interstitial);
    } else if (method == "ShowRewardVideoAd" || method == "ShowNativeAdReward") {
        show(Showing::RewardedVideo);
    } else if (method == "ShowBanner") {
        bannerShowing_ = true;
        refreshOverlay();
    } else if (method == "HideBanner") {
        bannerShowing_ = false;
        refreshOverlay();
    } else if (method == "ShowNativeAd" || method == "ShowNativeAdCallback") {
        nativeOn_ = true;
        // ShowNativeAdCallback has its id as first argument, while ShowNativeAd passes two
        // integers and so records an unnamed advert. Native adverts are not drawn; this state
        // serves IsNativeShowing.
        nativeShowing_ = argumentString(args, 0);
    } else if (method == "HideNativeAd") {
        nativeOn_ = false;
    }
}

std::string SimulatedHost::callForString(std::string_view /*className*/, std::string_view method,
                                         const HostArguments& args) {
    resolveHostMethod(method, args, true);
    // The answer for queries without a branch below, such as GetSkipCloseTime.
    std::string answer = "0";
    if (method == "IsNativeShowing") {
        // Both tests are needed, because HideNativeAd clears the flag but leaves the id. After
        // ShowNativeAdCallback("a", 1, 2), asking for "a" gives "1" and for "b" gives "0"; after
        // HideNativeAd, "a" gives "0" too.
        answer = nativeOn_ && nativeShowing_ == argumentString(args, 0) ? "1" : "0";
    } else if (method == "GetIsOpenBanner" || method == "GetIsOpenGameAD") {
        answer = "1";
    }
    Log::Info("Host: " + std::string(method) + describeArguments(args) + " -> " + answer);
    return answer;
}

void SimulatedHost::show(Showing kind) {
    if (showing_ != Showing::Nothing) {
        Log::Info("Host: an advert already shows; this request is turned down");
        // A refused video still reports "0", so each rewarded request gets a result. A refused
        // interstitial has none to send, and the advert on screen keeps its remaining time.
        if (kind == Showing::RewardedVideo) {
            report("0");
        }
        return;
    }
    // The kind and the time are set before refreshOverlay, which reads both for its texts.
    showing_ = kind;
    secondsLeft_ =
        kind == Showing::RewardedVideo ? options_.videoSeconds : options_.interstitialSeconds;
    // On a phone a full-screen advert is an activity of its own: the game under it stands
    // still until it closes.
    world_.setApplicationPause(true);
    refreshOverlay();
}

void SimulatedHost::close() {
    if (showing_ == Showing::Nothing) {
        return;
    }
    // Time left means closed early: a video with 1.2 seconds to go ends unrewarded. One configured
    // with zero seconds counts as watched even if closed before the first advance.
    finish(secondsLeft_ <= 0.0f);
}

void SimulatedHost::advance(float realSeconds) {
    if (showing_ == Showing::Nothing) {
        return;
    }
    secondsLeft_ -= realSeconds;
    // With 0.010 seconds left, a frame of 0.016 gives -0.006, and the advert ends as watched.
    if (secondsLeft_ <= 0.0f) {
        secondsLeft_ = 0.0f;
        finish(true);
        return;
    }
    refreshOverlay();
}

void SimulatedHost::finish(bool watchedToEnd) {
    // The kind is saved because showing_ is cleared before the report goes out. A receiver that
    // asks for another advert while handling the report would otherwise be turned down by show.
    const Showing ended = showing_;
    showing_ = Showing::Nothing;
    secondsLeft_ = 0.0f;
    refreshOverlay();
    // The game runs again before the reward arrives, as the host's report comes to a resumed
    // activity.
    world_.setApplicationPause(false);
    if (ended == Showing::RewardedVideo) {
        Log::Info(watchedToEnd ? "Host: rewarded video watched to the end"
                               : "Host: rewarded video closed early");
        report(watchedToEnd ? "1" : "0");
    } else {
        Log::Info("Host: interstitial closed");
    }
}

void SimulatedHost::report(const char* result) {
    // SendMessage takes a pointer to a string, so the text is held in a local that lasts through
    // the call.
    const std::string argument = result;
    world_.SendMessage(options_.receiverObject, "SuccessReward", &argument);
}

GameObject& SimulatedHost::overlay() {
    // The objects are built on first use and kept; later refreshes switch them on and off.
    if (overlay_) {
        return *overlay_;
    }
    GameObject& root = world_.CreateGameObject("HostAdvert");
    root.AddComponent<ui::RectTransform>().stretch();
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortOrder = kOverlaySortOrder;
    // A real advert covers the whole app, the crosshair the game draws by hand included.
    canvas.overImmediatePass = true;
    // Keeps the overlay through scene loads, so a running advert and the references to its parts
    // outlast a change of scene.
    world_.DontDestroyOnLoad(root);
    overlay_ = &root;

    GameObject& panel = addRect(world_, "HostAdvertPanel", root.transform(), {0.0f, 0.0f},
                                {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The backdrop takes every press, as a real full-screen advert does.
    panel.AddComponent<ui::Image>().color = {0.05f, 0.06f, 0.1f, 0.92f};
    panel_ = &panel;
    GameObject& title = addRect(world_, "HostAdvertTitle", panel.transform(), {0.0f, 0.5f},
                                {1.0f, 0.5f}, {-80.0f, 90.0f}, {0.0f, 90.0f});
    title_ = &addLabel(title, 56.0f, {1.0f, 0.85f, 0.3f, 1.0f});
    GameObject& countdown = addRect(world_, "HostAdvertCountdown", panel.transform(), {0.0f, 0.5f},
                                    {1.0f, 0.5f}, {-80.0f, 60.0f}, {0.0f, -10.0f});
    countdown_ = &addLabel(countdown, 34.0f, {0.9f, 0.9f, 0.95f, 1.0f});
    // Top left, where games keep readouts rather than buttons: a tap meant for a pause or
    // map button in the top-right corner must not skip the advert, nor a press meant for
    // the close control land on the game the moment the advert goes.
    GameObject& close = addRect(world_, "HostAdvertClose", panel.transform(), {0.0f, 1.0f},
                                {0.0f, 1.0f}, {160.0f, 64.0f}, {110.0f, -60.0f});
    close.AddComponent<ui::Image>().color = {0.85f, 0.85f, 0.9f, 1.0f};
    // The local object named close hides the method, hence the explicit this.
    close.AddComponent<ui::Button>().onClick = [this](const std::string&) { this->close(); };
    GameObject& closeText = world_.CreateGameObject("HostAdvertCloseLabel", &close.transform());
    closeText.AddComponent<ui::RectTransform>().stretch();
    closeLabel_ = &addLabel(closeText, 30.0f, {0.1f, 0.1f, 0.12f, 1.0f});

    GameObject& banner = addRect(world_, "HostAdvertBanner", root.transform(), {0.5f, 0.0f},
                                 {0.5f, 0.0f}, {640.0f, 80.0f}, {0.0f, 40.0f});
    auto& strip = banner.AddComponent<ui::Image>();
    strip.color = {0.2f, 0.45f, 0.85f, 0.95f};
    // Unlike the full-screen backdrop, the strip lets presses through to the game.
    strip.raycastTarget = false;
    GameObject& bannerText = world_.CreateGameObject("HostAdvertBannerLabel", &banner.transform());
    bannerText.AddComponent<ui::RectTransform>().stretch();
    addLabel(bannerText, 28.0f, colors::white).text = "Advert banner (simulated host)";
    banner_ = &banner;
    return root;
}

void SimulatedHost::refreshOverlay() {
    const bool fullScreen = showing_ != Showing::Nothing;
    // With nothing to show and nothing built, as when HideBanner comes first, no overlay is
    // created. Once it exists, the code must go on in order to hide it.
    if (!fullScreen && !bannerShowing_ && !overlay_) {
        return;
    }
    GameObject& root = overlay();
    root.SetActive(fullScreen || bannerShowing_);
    panel_->SetActive(fullScreen);
    // A full-screen advert hides the banner without clearing bannerShowing_, so the refresh in
    // finish brings it back.
    banner_->SetActive(bannerShowing_ && !fullScreen);
    if (!fullScreen) {
        return;
    }
    // Rounded up so that the text does not read 0 while time remains: 4.2 shows as 5 and 0.3 as 1.
    const int seconds = static_cast<int>(std::ceil(secondsLeft_));
    if (showing_ == Showing::RewardedVideo) {
        title_->text = "Rewarded video (simulated host)";
        countdown_->text = "Reward in " + std::to_string(seconds) + " s";
        closeLabel_->text = "Skip";
    } else {
        title_->text = "Advertisement (simulated host)";
        countdown_->text = "Closes in " + std::to_string(seconds) + " s";
        closeLabel_->text = "Close";
    }
}

}  // namespace platform::host
