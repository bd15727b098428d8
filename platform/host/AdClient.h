#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Services.h"

namespace platform {
class World;
}

namespace platform::host {

/// Where the advert library places a banner.
enum class AdPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
/// The advert library's banner sizes.
enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

/// What an advert tells its owner, each event at most once per load or show.
struct AdEvents {
    std::function<void()> loaded;                          ///< the advert arrived
    std::function<void(const std::string&)> failedToLoad;  ///< it did not, and why
    std::function<void()> opened;                          ///< it covers the game
    std::function<void()> closed;                          ///< it has gone
    std::function<void()> leftApplication;                 ///< its link left the game
};

/// One advert of the library: a banner or an interstitial, with its unit identifier.
class AdObject {
  public:
    /// The unit identifier it was made with.
    const std::string& unitId() const { return unitId_; }
    /// Whether its last load arrived.
    bool IsLoaded() const { return loaded_; }
    /// Asks for the advert; the answer comes as an event on a later frame.
    void LoadAd();
    /// Shows it (an interstitial covers the game and closes; a banner shows).
    void Show();
    /// Hides a banner.
    void Hide() { shown_ = false; }
    /// Lets it go; a destroyed advert sends nothing more.
    void Destroy();
    /// Whether a banner shows now.
    bool shown() const { return shown_; }

    AdEvents events;  ///< the owner's handlers
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Bottom;

  private:
    friend class AdClient;
    std::string unitId_;
    bool interstitial_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

/// The desktop stand-in for the mobile advert library: banners and interstitials load on the
/// frame after they are asked for, from a simulated network, or fail with a message when the
/// run has no advert host. Process-wide, like the library it stands for.
class AdClient final : public Service {
  public:
    /// A library whose loads succeed when `network` is true.
    explicit AdClient(bool network) : network_(network) {}
    ~AdClient() override;

    /// Creates the library in `world`, answers loads each frame and makes it current.
    static AdClient& install(World& world, bool network);
    /// The current library, or nullptr.
    static AdClient* current();

    /// A new banner view.
    std::shared_ptr<AdObject> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position);
    /// A new interstitial.
    std::shared_ptr<AdObject> createInterstitial(const std::string& unitId);
    /// Answers every load asked for before this call.
    void advance();

  private:
    bool network_;
    std::vector<std::weak_ptr<AdObject>> made_;
};

}  // namespace platform::host
