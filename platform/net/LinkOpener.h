#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Services.h"

namespace platform {
class World;
}

namespace platform::net {

/// The address a link opens on the desktop: http and https links as they are, a store
/// details link ("market://details?id=...") as the store's web page for the same
/// application; nullopt for anything else, with the reason in `why`. Links with white space
/// or control characters are refused too.
std::optional<std::string> desktopAddressFor(const std::string& link, std::string* why = nullptr);

/// Opens links in the desktop's browser: the desktop opener is started with the address as
/// its one argument (no shell ever sees it). A run without a window only logs what it
/// would open, so tests and headless runs start nothing.
class LinkOpener final : public Service {
  public:
    /// Whether links start the desktop opener or are only logged.
    enum class Mode { Launch, LogOnly };

    explicit LinkOpener(Mode mode) : mode_(mode) {}
    ~LinkOpener() override;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    /// Creates the service in `world`.
    static LinkOpener& install(World& world, Mode mode);

    /// Opens `link` (see `desktopAddressFor`); false, with a log line, when it is refused or
    /// the opener cannot start.
    bool open(const std::string& link);
    /// Every address opened so far, oldest first (also in log-only mode).
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    void reapFinished();

    Mode mode_;
    std::vector<std::string> opened_;
    std::vector<int> children_;  // opener processes not yet reaped
};

/// Opens `link` through the world's link opener; logs when the world has none.
bool OpenURL(World& world, const std::string& link);

}  // namespace platform::net
